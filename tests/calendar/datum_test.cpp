/*
 * Checks dates, times of day, date ranges and the reading of dialog fields, largely with tables of
 * cases run in a loop. A date has a stored day, which may exceed its month, and an effective day
 * lowered to the last one; comparison, output and day counting use the effective day. Refused
 * input must leave the old value, so the loops start from a known date or time and compare its
 * text afterwards. Tests that need the current date or time install a fixed clock before calling
 * the code that reads it.
 */
#include "calendar/datum.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace {

// A date as written to disk, bypassing Set's lowering of the day.
CDatum Stored(int day, int month, int year) {
  // The day sits in the lowest byte, the month in the next and the year above them. 31 February
  // 2024 becomes 0x07E8021F, a value that Unpack accepts although Set would lower the day to 29.
  CDatum d;
  // EXPECT_TRUE is used because ASSERT_TRUE needs a function without a return value.
  EXPECT_TRUE(d.Unpack(static_cast<uint32_t>(day) | static_cast<uint32_t>(month) << 8 |
                       static_cast<uint32_t>(year) << 16));
  return d;
}

// ---------------------------------------------------------------- months and names

TEST(Calendar, MonthLengthsFollowTheEveryFourthYearRule) {
  // The calendar treats every fourth year as a leap year without the century exception, so
  // February has 29 days in 1900 and 2100. Months 0 and 13 give 30 instead of failing.
  struct Case {
    int month, year, days;
  } cases[] = {
      {2, 2100, 29}, {2, 2023, 28}, {2, 1900, 29}, {2, 2024, 29}, {2, 2000, 29}, {1, 2023, 31},
      {4, 2024, 30}, {6, 2024, 30}, {7, 2024, 31}, {8, 2024, 31}, {9, 2024, 30}, {11, 2024, 30},
      {12, 2024, 31}, {0, 2024, 30}, {13, 2024, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days);
  }
  EXPECT_TRUE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2023));
  // An empty date has month 0 and so gets the same 30 as an invalid month.
  EXPECT_EQ(CDatum().DaysInMonth(), 30);
  EXPECT_EQ(CDatum(10, 2, 2023).DaysInMonth(), 28);
}

// Months count from 1 and weekdays from 0 for Monday. An index outside the range gives an empty
// string rather than a null pointer, so callers can print the result directly.
TEST(Calendar, GermanNames) {
  EXPECT_STREQ(MonthName(1), "Januar");
  // The two escapes are the UTF-8 bytes of the umlaut. The r that follows is not a hex digit and
  // so ends the second escape.
  EXPECT_STREQ(MonthName(3), "M\xC3\xA4rz");
  EXPECT_STREQ(MonthName(12), "Dezember");
  EXPECT_STREQ(MonthName(0), "");
  EXPECT_STREQ(MonthName(13), "");
  EXPECT_STREQ(WeekdayName(0), "Montag");
  EXPECT_STREQ(WeekdayName(3), "Donnerstag");
  EXPECT_STREQ(WeekdayName(6), "Sonntag");
  EXPECT_STREQ(WeekdayName(-1), "");
  EXPECT_STREQ(WeekdayName(7), "");
}

// ---------------------------------------------------------------- setting and storing

TEST(CDatumSet, LowersTheDayChecksRangesAndMapsTwoDigitYears) {
  // Years 0 to 20 mean 2000 to 2020, 21 to 99 mean 1921 to 1999, and from 100 on they are taken as
  // written, up to 2100. A day that is too high is lowered, but one below 1 is refused. Lowering
  // does not rescue a bad month: 40.13. fails.
  struct Case {
    int day, month, year;
    const char* expected;  // nullptr: Set fails
  } cases[] = {
      {31, 2, 2024, "29.02.2024"}, {29, 2, 2023, "28.02.2023"}, {32, 1, 20, "31.01.2020"},
      {INT_MAX, 1, 2024, "31.01.2024"}, {31, 4, 2024, "30.04.2024"},
      {1, 1, 0, "01.01.2000"},     {1, 1, 20, "01.01.2020"},    {1, 1, 21, "01.01.1921"},
      {29, 2, 4, "29.02.2004"},    {1, 1, 99, "01.01.1999"},    {1, 1, 100, "01.01.0100"},
      {31, 12, 2100, "31.12.2100"},
      {1, 1, 2101, nullptr},       {1, 1, -1, nullptr},         {0, 1, 2024, nullptr},
      {-5, 1, 2024, nullptr},      {INT_MIN, 1, 2024, nullptr}, {1, 0, 2024, nullptr},
      {1, 13, 2024, nullptr},      {40, 13, 2024, nullptr},     {1, 1, INT_MAX, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                 std::to_string(c.year));
    // The start date makes a failed Set visible: the text must still be 07.08.2009.
    CDatum d(7, 8, 2009);
    EXPECT_EQ(d.Set(c.day, c.month, c.year), c.expected != nullptr);
    EXPECT_EQ(d.Format(), c.expected ? c.expected : "07.08.2009");
    // The constructor takes the same values but has no earlier date to keep, so refused input
    // gives an empty date.
    EXPECT_EQ(CDatum(c.day, c.month, c.year).IsEmpty(), c.expected == nullptr);
  }
}

TEST(CDatumSet, EmptyDateAndToday) {
  CDatum d;
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(d.Format(), "");
  // Zero is the packed form of the empty date, and its weekday is -1 because 0 already means
  // Monday.
  EXPECT_EQ(d.Pack(), 0u);
  EXPECT_EQ(d.GetWeekday(), -1);

  platform::ScopedClock clock(LocalTimeAt(15, 12, 2026));
  d.SetToday();
  EXPECT_EQ(d, CDatum(15, 12, 2026));
  d.Clear();
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(d.GetMonth(), 0);
  EXPECT_EQ(d.GetYear(), 0);
}

// Unlike Set, SetDay moves a day below 1 up to the first instead of refusing it: 0 and -7 both
// give 1, and 40 gives 29 in February 2024.
TEST(CDatumSet, SetDayClampsIntoTheMonthAndLeavesEmptyAlone) {
  CDatum d(10, 2, 2024);
  d.SetDay(40);
  EXPECT_EQ(d.Format(), "29.02.2024");
  d.SetDay(0);
  EXPECT_EQ(d.Format(), "01.02.2024");
  d.SetDay(-7);
  EXPECT_EQ(d.GetStoredDay(), 1);
  CDatum empty;
  // Without a month there is nothing to clamp into, so the call has no effect.
  empty.SetDay(5);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(CDatumPack, LayoutAndRoundTrip) {
  // 0x07EA is 2026, 0x0C is 12 and 0x0F is 15. Existing files depend on this layout.
  EXPECT_EQ(CDatum(15, 12, 2026).Pack(), 0x07EA0C0Fu);
  CDatum d(1, 1, 2000);
  ASSERT_TRUE(d.Unpack(0x07EA0C0Fu));
  EXPECT_EQ(d.Format(), "15.12.2026");

  // A stored 31 February is kept as stored and written back unchanged.
  CDatum feb = Stored(31, 2, 2024);
  EXPECT_EQ(feb.GetStoredDay(), 31);
  // GetDay lowers the value only on reading; the object itself keeps 31.
  EXPECT_EQ(feb.GetDay(), 29);
  // The last byte is still 0x1F, which is 31, so reading and writing a record does not alter it.
  EXPECT_EQ(feb.Pack(), 0x07E8021Fu);

  // Zero is accepted and replaces the date held before; it is not treated as an invalid value.
  EXPECT_TRUE(d.Unpack(0));
  EXPECT_TRUE(d.IsEmpty());
}

TEST(CDatumPack, RejectsOutOfRangeValuesAndKeepsTheDate) {
  // Each value breaks at least one range. The first is close to the empty date, but a day of 0 is
  // allowed only when month and year are 0 as well.
  const uint32_t bad[] = {
      0x07E80C00u,  // day 0 with month and year
      0x07E80C20u,  // day 32
      0x07E80001u,  // month 0
      0x07E80D01u,  // month 13
      0x08350101u,  // year 2101
      0xFFFFFFFFu,
      0x000000FFu,
  };
  for (uint32_t packed : bad) {
    SCOPED_TRACE(packed);
    CDatum d(7, 8, 2009);
    EXPECT_FALSE(d.Unpack(packed));
    EXPECT_EQ(d.Format(), "07.08.2009");
  }
}

TEST(CDatumPack, ArbitraryValuesEitherFailOrGiveAValidDate) {
  // A fixed seed gives the same values on each run, and unsigned overflow is defined to wrap. Half
  // of the values are masked to a day up to 63, a month up to 15 and a year up to 4095, because
  // unmasked ones would seldom come close to a valid date.
  uint32_t x = 12345;
  for (int i = 0; i < 50000; ++i) {
    x = x * 1664525u + 1013904223u;
    // Mix in values whose parts are near the valid ranges.
    uint32_t packed = (i & 1) ? x : (x & 0x0FFF0F3Fu);
    CDatum d;
    if (!d.Unpack(packed)) {
      EXPECT_TRUE(d.IsEmpty());
      continue;
    }
    ASSERT_FALSE(d.IsEmpty()) << packed;
    ASSERT_GE(d.GetMonth(), 1);
    ASSERT_LE(d.GetMonth(), 12);
    ASSERT_LE(d.GetDay(), d.DaysInMonth());
    ASSERT_GE(d.GetYear(), 100);
    ASSERT_LE(d.GetYear(), 2100);
    // A stored year below 100 is mapped like typed input, so 99 becomes 1999 and packs
    // differently. From 100 on, the same bits have to come back, even with a stored day beyond the
    // month.
    if ((packed >> 16) >= 100) {
      ASSERT_EQ(d.Pack(), packed);
    }
  }
}

// ---------------------------------------------------------------- effective day, order, weekday

TEST(CDatumCompare, StoredDayBeyondTheMonthReadsAsTheLastDay) {
  // April has 30 days, so the stored 31 is read as 30. Equality, order and weekday must agree with
  // the real 30 April, or one day would sort and compare as two.
  CDatum april = Stored(31, 4, 2024);
  CDatum last(30, 4, 2024);
  EXPECT_EQ(april.GetStoredDay(), 31);
  EXPECT_EQ(april.GetDay(), 30);
  EXPECT_EQ(april.Format(), "30.04.2024");
  EXPECT_TRUE(april == last);
  EXPECT_FALSE(april != last);
  EXPECT_FALSE(april < last);
  EXPECT_FALSE(april > last);
  EXPECT_EQ(april.GetWeekday(), last.GetWeekday());
  EXPECT_TRUE(april < CDatum(1, 5, 2024));
}

TEST(CDatumCompare, OrderByYearMonthDay) {
  // The list rises strictly, so the indexes alone give the expected result of each comparison. 1
  // February after 2 January shows that the month outranks the day.
  const CDatum ordered[] = {CDatum(31, 12, 1999), CDatum(1, 1, 2000), CDatum(2, 1, 2000),
                            CDatum(1, 2, 2000), CDatum(28, 2, 2000)};
  for (size_t i = 0; i < 5; ++i) {
    for (size_t j = 0; j < 5; ++j) {
      SCOPED_TRACE(ordered[i].Format() + " vs " + ordered[j].Format());
      EXPECT_EQ(ordered[i] < ordered[j], i < j);
      EXPECT_EQ(ordered[i] > ordered[j], i > j);
      EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
      EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
      EXPECT_EQ(ordered[i] == ordered[j], i == j);
    }
  }
}

// An empty date on the left is neither less nor greater, hence both <= and >= hold. On the right
// it counts as smaller than a real date. So d > empty is true while empty < d is false, and a
// caller that needs a fixed place for empty dates must ask IsEmpty.
TEST(CDatumCompare, EmptyLeftSideIsNeitherLessNorGreater) {
  const CDatum empty;
  const CDatum d(1, 1, 2024);
  EXPECT_FALSE(empty < d);
  EXPECT_FALSE(empty > d);
  EXPECT_TRUE(empty <= d);
  EXPECT_TRUE(empty >= d);
  EXPECT_TRUE(d > empty);
  EXPECT_FALSE(d < empty);
  EXPECT_FALSE(d <= empty);
  EXPECT_TRUE(d >= empty);
  EXPECT_TRUE(empty == CDatum());
  EXPECT_TRUE(empty != d);
}

// Weekdays follow the Gregorian calendar, also before its introduction in 1582. 28 February 2100
// is a Sunday and 1 March a Monday, although the month lengths here put a 29 February between
// them.
TEST(CDatumWeekday, KnownDates) {
  struct Case {
    CDatum date;
    int weekday;
  } cases[] = {
      {CDatum(1, 1, 2000), 5},    {CDatum(15, 12, 2026), 1},  {CDatum(1, 1, 1900), 0},
      {CDatum(28, 2, 2100), 6},   {CDatum(1, 3, 2100), 0},    {CDatum(4, 10, 1582), 0},
      {CDatum(1, 1, 100), 4},     {CDatum(29, 2, 2024), 3},   {Stored(31, 4, 2024), 1},
      {CDatum(31, 12, 2100), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.Format());
    EXPECT_EQ(c.date.GetWeekday(), c.weekday);
  }
}

TEST(CDatumWeekday, AdvancesByOneEachDayWhereTheLeapRulesAgree) {
  // The span begins after 29 February 1900 and ends before 29 February 2100, the two days that the
  // Gregorian calendar lacks. Within it each added day must move the weekday by exactly one.
  CDatum d(1, 3, 1900);
  int weekday = d.GetWeekday();
  while (d < CDatum(28, 2, 2100)) {
    d.AddDays(1);
    weekday = (weekday + 1) % 7;
    ASSERT_EQ(d.GetWeekday(), weekday) << d.Format();
  }
}

// ---------------------------------------------------------------- day arithmetic

TEST(CDatumArithmetic, AddAndSubtractDays) {
  // 36525 is 100 * 365 plus the 25 leap days from 2000 to 2096. Similarly 1 January 2032 is 8 *
  // 365 + 2 = 2922 days after 1 January 2024, so 2921 days lead to 31 December 2031.
  struct Case {
    CDatum start;
    int n;  // positive adds, negative subtracts
    const char* expected;
  } cases[] = {
      {CDatum(31, 12, 2024), 1, "01.01.2025"},    {CDatum(1, 3, 2024), -1, "29.02.2024"},
      {CDatum(1, 3, 2023), -1, "28.02.2023"},     {CDatum(1, 3, 2100), -1, "29.02.2100"},
      {Stored(31, 2, 2024), 1, "01.03.2024"},     {Stored(31, 2, 2024), -1, "28.02.2024"},
      {CDatum(1, 1, 2024), 366, "01.01.2025"},    {CDatum(1, 1, 2000), 36525, "01.01.2100"},
      {CDatum(1, 1, 2100), -36525, "01.01.2000"}, {CDatum(1, 1, 2025), -1, "31.12.2024"},
      {CDatum(15, 6, 2024), 0, "15.06.2024"},     {CDatum(31, 1, 2024), 31, "02.03.2024"},
      {CDatum(1, 1, 2024), 2921, "31.12.2031"},   {CDatum(1, 1, 2032), -2922, "01.01.2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.Format() + " " + std::to_string(c.n));
    CDatum viaAdd = c.start;
    CDatum viaSubtract = c.start;
    viaAdd.AddDays(c.n);
    // Subtracting a negative count must equal adding the positive one, so each case tests both
    // methods.
    viaSubtract.SubtractDays(-c.n);
    EXPECT_EQ(viaAdd.Format(), c.expected);
    EXPECT_EQ(viaSubtract.Format(), c.expected);
    // Day arithmetic starts from the effective day and leaves a real one: a stored 31.02.2024
    // minus one day is the 28th, not the 30th.
    EXPECT_EQ(viaAdd.GetStoredDay(), viaAdd.GetDay());
  }
}

TEST(CDatumArithmetic, RoundTripsAndDaysSinceAgree) {
  // 1461 is the length of four years with one leap day, and its neighbours catch errors at the
  // edge of that cycle. A million days is over 2700 years, so results also lie far beyond the
  // years a record can hold.
  const int steps[] = {1, 27, 59, 365, 1460, 1461, 1462, 10000, 123456, 1000000};
  const CDatum starts[] = {CDatum(29, 2, 2024), CDatum(31, 12, 1999), CDatum(1, 1, 100),
                           CDatum(31, 12, 2100)};
  for (const CDatum& start : starts) {
    for (int n : steps) {
      SCOPED_TRACE(start.Format() + " " + std::to_string(n));
      CDatum later = start;
      later.AddDays(n);
      EXPECT_EQ(later.DaysSince(start), n);
      // The difference is signed, so swapping the two dates only changes the sign.
      EXPECT_EQ(start.DaysSince(later), -n);
      CDatum back = later;
      back.SubtractDays(n);
      EXPECT_EQ(back, start);
      CDatum earlier = start;
      earlier.SubtractDays(n);
      EXPECT_EQ(start.DaysSince(earlier), n);
    }
  }
}

TEST(CDatumArithmetic, ExtremeCountsStayDefined) {
  const CDatum start(15, 6, 2024);
  CDatum d = start;
  // The largest count must arrive exactly and lead back to the start, without overflow on the way.
  d.AddDays(INT_MAX);
  EXPECT_EQ(d.DaysSince(start), INT_MAX);
  d.SubtractDays(INT_MAX);
  EXPECT_EQ(d, start);

  // This moves one day further than an int can count, so DaysSince stops at INT_MAX. The date
  // itself is exact, as the way back with AddDays(INT_MIN) shows.
  d.SubtractDays(INT_MIN);  // 2^31 days forward
  EXPECT_EQ(d.DaysSince(start), INT_MAX);  // saturated
  d.AddDays(INT_MIN);
  EXPECT_EQ(d, start);

  // A period that leads outside what the date can hold is dropped as a whole instead of giving a
  // partial result.
  d.AddPeriod(0, 0, INT_MAX);  // too far to hold: unchanged
  EXPECT_EQ(d, start);
  d.SubtractPeriod(0, INT_MIN, INT_MIN);
  EXPECT_EQ(d, start);
  // Which date comes out is left open; it only has to be one with a valid month and day.
  d.AddPeriod(INT_MAX, INT_MAX, 0);
  EXPECT_FALSE(d.IsEmpty());
  EXPECT_GE(d.GetMonth(), 1);
  EXPECT_LE(d.GetMonth(), 12);
  EXPECT_LE(d.GetDay(), d.DaysInMonth());
}

// What arithmetic produces may lie beyond the years a record holds; the
// check says exactly which dates come back from the file unchanged.
TEST(CDatumArithmetic, StorableMeansTheRecordGivesTheSameDateBack) {
  // 17 December 2100 plus 15 days is 1 January 2101, the first date above the limit. The empty
  // date stays empty under AddDays and counts as storable.
  const struct {
    CDatum start;
    int days;
    bool storable;
  } cases[] = {
      {CDatum(30, 12, 2100), 1, true},
      {CDatum(31, 12, 2100), 0, true},
      {CDatum(31, 12, 2100), 1, false},
      {CDatum(17, 12, 2100), 15, false},
      {CDatum(1, 1, 2026), 365 * 80, false},
      {CDatum(1, 1, 100), 0, true},
      {CDatum(1, 1, 100), -1, false},  // 31.12.0099 would come back as 1999
      {CDatum(), 1, true},
  };
  for (const auto& c : cases) {
    CDatum d = c.start;
    d.AddDays(c.days);
    SCOPED_TRACE(d.Format());
    EXPECT_EQ(d.IsStorable(), c.storable);
    CDatum back;
    // The result of Unpack is not needed: when it fails, back stays empty and the comparison below
    // is false.
    back.Unpack(d.Pack());
    EXPECT_EQ(back == d && back.IsEmpty() == d.IsEmpty(), c.storable);
  }
}

TEST(CDatumArithmetic, EmptyDateStaysEmpty) {
  CDatum d;
  d.AddDays(5);
  d.SubtractDays(5);
  d.AddPeriod(1, 1, 1);
  d.SubtractPeriod(1, 1, 1);
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(d.Pack(), 0u);
  // A difference involving an empty date is 0, the same as for equal dates. Callers that must tell
  // the two apart have to check IsEmpty first.
  EXPECT_EQ(d.DaysSince(CDatum(1, 1, 2024)), 0);
  EXPECT_EQ(CDatum(1, 1, 2024).DaysSince(d), 0);
}

TEST(CDatumArithmetic, Periods) {
  // Months and years are applied before days: 10.05.2024 minus 45 days, one month and one year
  // goes first to 10.04.2023 and then to 24.02.2023. Negative days have no effect, whereas
  // negative months do move the date.
  struct Case {
    CDatum start;
    bool subtract;
    int days, months, years;
    const char* expected;
    // Moving by months keeps the stored day, so 31 January plus one month shows 29.02.2024 but
    // still holds 31. Once days are applied, the stored day is the real one.
    int storedDay;
  } cases[] = {
      {CDatum(31, 3, 2023), true, 0, 1, 0, "28.02.2023", 31},
      {CDatum(30, 3, 2023), true, 30, 0, 0, "28.02.2023", 28},
      {CDatum(31, 1, 2024), false, 0, 1, 0, "29.02.2024", 31},
      {CDatum(31, 1, 2024), false, 0, 2, 0, "31.03.2024", 31},
      {CDatum(31, 1, 2023), false, 1, 1, 0, "01.03.2023", 1},
      {CDatum(29, 2, 2024), false, 0, 0, 1, "28.02.2025", 29},
      {CDatum(29, 2, 2024), true, 0, 0, 1, "28.02.2023", 29},
      {CDatum(15, 2, 2024), false, 0, 11, 0, "15.01.2025", 15},
      {CDatum(15, 12, 2024), false, 0, 25, 0, "15.01.2027", 15},
      {CDatum(15, 12, 2024), false, 0, 12, 0, "15.12.2025", 15},
      {CDatum(15, 1, 2024), true, 0, 1, 0, "15.12.2023", 15},
      {CDatum(15, 1, 2024), true, 0, 13, 0, "15.12.2022", 15},
      {CDatum(15, 1, 2024), true, 0, 12, 0, "15.01.2023", 15},
      {CDatum(1, 1, 2024), true, 1, 0, 0, "31.12.2023", 31},
      {CDatum(10, 5, 2024), false, 30, 1, 1, "10.07.2025", 10},
      {CDatum(10, 5, 2024), true, 45, 1, 1, "24.02.2023", 24},
      {CDatum(31, 1, 2024), false, -5, 0, 0, "31.01.2024", 31},
      {CDatum(31, 1, 2024), true, -5, 0, 0, "31.01.2024", 31},
      {CDatum(15, 1, 2024), false, 0, -1, 0, "15.12.2023", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.Format() + (c.subtract ? " - " : " + ") + std::to_string(c.days) + "/" +
                 std::to_string(c.months) + "/" + std::to_string(c.years));
    CDatum d = c.start;
    if (c.subtract)
      d.SubtractPeriod(c.days, c.months, c.years);
    else
      d.AddPeriod(c.days, c.months, c.years);
    EXPECT_EQ(d.Format(), c.expected);
    EXPECT_EQ(d.GetStoredDay(), c.storedDay);
  }
}

// 2100 counts with 29 days in February, in line with the month lengths. Stored days beyond the
// month enter as the last day, so 1 March 2023 is one day after a stored 31 February.
TEST(CDatumArithmetic, DaysSince) {
  struct Case {
    CDatum later, earlier;
    int days;
  } cases[] = {
      {CDatum(1, 1, 2025), CDatum(31, 12, 2024), 1},
      {CDatum(1, 3, 2024), CDatum(1, 2, 2024), 29},
      {CDatum(1, 3, 2023), CDatum(1, 2, 2023), 28},
      {CDatum(1, 3, 2100), CDatum(1, 2, 2100), 29},
      {CDatum(15, 12, 2026), CDatum(1, 1, 2000), 9845},
      {CDatum(20, 5, 2024), CDatum(20, 5, 2024), 0},
      {CDatum(1, 3, 2023), Stored(31, 2, 2023), 1},
      {Stored(31, 4, 2024), CDatum(29, 4, 2024), 1},
      {CDatum(31, 12, 2024), CDatum(1, 1, 2025), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later.Format() + " since " + c.earlier.Format());
    EXPECT_EQ(c.later.DaysSince(c.earlier), c.days);
  }
}

// ---------------------------------------------------------------- parsing a date

TEST(CDatumParse, Texts) {
  // Supplies the year 2026 for texts that name only day and month.
  platform::ScopedClock clock(LocalTimeAt(15, 6, 2026));
  // Points and commas separate the parts, and at least day and month are required. The long texts
  // fit a reader that stops after ten characters: 01.02.20245 gives 2024, while 1.1.999999 is
  // exactly ten long and fails on its year.
  struct Case {
    const char* text;
    const char* expected;  // nullptr: fails
  } cases[] = {
      {"1.2.", "01.02.2026"},       {"15.12", "15.12.2026"},       {"1.2. ", "01.02.2026"},
      {"31.2.2024", "29.02.2024"},  {"32.1.2024", "31.01.2024"},     {"5 .3.2024", "05.03.2024"},
      {"1,2,2024", "01.02.2024"},   {"1.2,20", "01.02.2020"},      {"1.1.99", "01.01.1999"},
      {"1.1.20", "01.01.2020"},     {"1.1.21", "01.01.1921"},      {"1.1.0", "01.01.2000"},
      {"1.2.3.4", "01.02.2003"},    {"01.02.2024xyz", "01.02.2024"},
      {"01.02.20245", "01.02.2024"}, {"99999.1.24", "31.01.1924"}, {" 7.8.2009", "07.08.2009"},
      {"1", nullptr},               {"", nullptr},                 {".", nullptr},
      {".2.2024", nullptr},         {"1..2024", nullptr},          {"0.1.2024", nullptr},
      {"1.0.2024", nullptr},        {"1.13.2024", nullptr},        {"-1.2.2024", nullptr},
      {"1.2.2101", nullptr},        {"1.2.-5", nullptr},           {"1.1.999999", nullptr},
      {"a.b.c", nullptr},           {"1.2.x", nullptr},            {"1234567890.1.1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    CDatum d(7, 7, 2007);
    EXPECT_EQ(d.Parse(c.text), c.expected != nullptr);
    EXPECT_EQ(d.Format(), c.expected ? c.expected : "07.07.2007");
  }
}

TEST(CDatumParse, MissingYearComesFromTheClockAndLongInputIsHarmless) {
  platform::ScopedClock clock(LocalTimeAt(1, 1, 2031));
  CDatum d;
  ASSERT_TRUE(d.Parse("24.12."));
  EXPECT_EQ(d.Format(), "24.12.2031");
  // A number with 100000 digits must fail without overflowing, and the same tail behind a complete
  // date must not disturb it.
  EXPECT_FALSE(d.Parse(std::string(100000, '9')));
  EXPECT_TRUE(d.Parse("03.04.2025" + std::string(100000, '9')));
  EXPECT_EQ(d.Format(), "03.04.2025");
}

// ---------------------------------------------------------------- Easter

TEST(CDatumEaster, KnownYears) {
  // The years 1954, 1981, 2049 and 2076 are the exceptions where the plain Gauss formula lands one
  // week too late. 2008 and 2038 stand for a very early date and the latest possible one.
  struct Case {
    int year;
    const char* expected;
  } cases[] = {
      {1924, "20.04.1924"}, {1954, "18.04.1954"}, {1981, "19.04.1981"}, {1992, "19.04.1992"},
      {2024, "31.03.2024"}, {2049, "18.04.2049"}, {2076, "19.04.2076"}, {2008, "23.03.2008"},
      {2019, "21.04.2019"}, {2038, "25.04.2038"}, {2000, "23.04.2000"}, {2100, "28.03.2100"},
      {1666, "25.04.1666"}, {827, "25.04.0827"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(CDatum::EasterSunday(c.year).Format(), c.expected);
  }
  // Here 99 is not mapped to 1999: outside 100 to 2100 the result is an empty date.
  EXPECT_TRUE(CDatum::EasterSunday(99).IsEmpty());
  EXPECT_TRUE(CDatum::EasterSunday(2101).IsEmpty());
  EXPECT_TRUE(CDatum::EasterSunday(INT_MIN).IsEmpty());
}

TEST(CDatumEaster, AlwaysASundayBetweenMarch22AndApril25) {
  // Runs through the whole supported range. GetWeekday serves as an independent check, so an error
  // in either calculation shows up here.
  for (int year = 100; year <= 2100; ++year) {
    CDatum easter = CDatum::EasterSunday(year);
    ASSERT_EQ(easter.GetWeekday(), 6) << year;
    ASSERT_EQ(easter.GetYear(), year);
    ASSERT_TRUE(CDatum(22, 3, year) <= easter && easter <= CDatum(25, 4, year)) << year;
  }
}

// ---------------------------------------------------------------- CZeit

TEST(CZeitSet, RangesAndNone) {
  // Hour -1 with minute 0 is the one accepted pair outside the day and means no time, which is
  // printed as an empty string. With any other minute, -1 is refused.
  struct Case {
    int hour, minute;
    bool ok;
    const char* expected;
  } cases[] = {
      {0, 0, true, "00:00 Uhr"},  {23, 59, true, "23:59 Uhr"}, {9, 5, true, "09:05 Uhr"},
      {-1, 0, true, ""},          {24, 0, false, nullptr},     {12, 60, false, nullptr},
      {-1, 5, false, nullptr},    {-2, 0, false, nullptr},     {12, -1, false, nullptr},
      {INT_MIN, INT_MIN, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    CZeit t(7, 30);
    EXPECT_EQ(t.Set(c.hour, c.minute), c.ok);
    EXPECT_EQ(t.Format(), c.ok ? c.expected : "07:30 Uhr");
  }
  EXPECT_TRUE(CZeit().IsNone());
  // A constructor given 24:00 has no earlier value to keep and ends up as no time.
  EXPECT_TRUE(CZeit(24, 0).IsNone());
  // No time reads as -1 minutes, so it cannot be confused with midnight, which is 0. A real time
  // is hour * 60 + minute: 10 * 60 + 15 = 615.
  EXPECT_EQ(CZeit().GetMinutes(), -1);
  EXPECT_EQ(CZeit(10, 15).GetMinutes(), 615);
}

TEST(CZeitSet, SetMinutesAcceptsOnlyTimesOfTheDay) {
  CZeit t;
  EXPECT_TRUE(t.SetMinutes(0));
  EXPECT_EQ(t.Format(), "00:00 Uhr");
  EXPECT_TRUE(t.SetMinutes(1439));
  EXPECT_EQ(t.Format(), "23:59 Uhr");
  // -60 is the tricky value, since dividing by 60 gives hour -1 and minute 0, the pair that Set
  // accepts as no time. -1 is refused as well, so GetMinutes and SetMinutes do not carry an absent
  // time across.
  for (int bad : {1440, -1, -60, -30, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(t.SetMinutes(bad));
    EXPECT_EQ(t.Format(), "23:59 Uhr");
  }
}

TEST(CZeitSet, NowComesFromTheClock) {
  platform::ScopedClock clock(LocalTimeAt(4, 3, 2026, 17, 42));
  CZeit t;
  t.SetNow();
  EXPECT_EQ(t.Format(), "17:42 Uhr");
}

TEST(CZeitArithmetic, WrapsWithinTheDay) {
  // INT_MAX is 1491308 whole days and 127 minutes, so midnight becomes 02:07. Subtracting INT_MIN
  // goes forward 128 minutes past whole days, from 00:10 to 02:18; negating the count in an int
  // would overflow.
  struct Case {
    int hour, minute;
    bool subtract;
    int n;
    const char* expected;
  } cases[] = {
      {23, 0, false, 90, "00:30 Uhr"},         {0, 10, true, 30, "23:40 Uhr"},
      {0, 10, false, -30, "23:40 Uhr"},        {12, 0, true, -60, "13:00 Uhr"},
      {12, 0, false, 1440 * 3, "12:00 Uhr"},   {12, 0, true, 1440 * 5 + 1, "11:59 Uhr"},
      {0, 0, false, INT_MAX, "02:07 Uhr"},     {0, 10, true, INT_MIN, "02:18 Uhr"},
      {0, 0, false, INT_MIN, "21:52 Uhr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) +
                 (c.subtract ? " - " : " + ") + std::to_string(c.n));
    CZeit t(c.hour, c.minute);
    if (c.subtract)
      t.SubtractMinutes(c.n);
    else
      t.AddMinutes(c.n);
    EXPECT_EQ(t.Format(), c.expected);
  }
  // An absent time has nothing to count from and stays absent instead of starting at midnight.
  CZeit none;
  none.AddMinutes(30);
  none.SubtractMinutes(30);
  EXPECT_TRUE(none.IsNone());
}

TEST(CZeitPack, EveryPackedValueEitherRoundTripsOrIsRejected) {
  // The hour is the low byte and the minute the high one: 0x09 and 0x1E are 9 and 30. No time is
  // stored as hour 0xFF with minute 0.
  EXPECT_EQ(CZeit(9, 30).Pack(), 0x1E09);
  EXPECT_EQ(CZeit().Pack(), 0x00FF);
  // The counter is wider than 16 bits, because a uint16_t would wrap to 0 after 0xFFFF and the
  // loop would not end.
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    const int hour = v & 0xFF;
    const int minute = v >> 8;
    // 24 * 60 times and the single value for no time are valid. The other values must be refused
    // and leave 07:30 in place.
    const bool valid = (hour <= 23 && minute <= 59) || (hour == 0xFF && minute == 0);
    CZeit t(7, 30);
    ASSERT_EQ(t.Unpack(static_cast<uint16_t>(v)), valid) << v;
    if (valid) {
      ASSERT_EQ(t.Pack(), v);
      ASSERT_EQ(t.IsNone(), hour == 0xFF);
    } else {
      ASSERT_EQ(t.Format(), "07:30 Uhr");
    }
  }
}

TEST(CZeitCompare, NoneComesBeforeEveryTime) {
  const CZeit none;
  // An absent time has a fixed place here, before midnight, and equals itself. Lists can therefore
  // be sorted with these operators, unlike dates, where an empty one has no place.
  const CZeit ordered[] = {CZeit(), CZeit(0, 0), CZeit(0, 59), CZeit(1, 0), CZeit(23, 59)};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
      // Compare has to return exactly -1, 0 or 1 and not just a value of the right sign.
      EXPECT_EQ(ordered[i].Compare(ordered[j]), i < j ? -1 : (i > j ? 1 : 0));
      EXPECT_EQ(ordered[i] < ordered[j], i < j);
      EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
      EXPECT_EQ(ordered[i] > ordered[j], i > j);
      EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
      EXPECT_EQ(ordered[i] == ordered[j], i == j);
      EXPECT_EQ(ordered[i] != ordered[j], i != j);
    }
  }
  EXPECT_EQ(none.Compare(CZeit()), 0);
}

TEST(CZeitParse, Texts) {
  // This reader is lenient: a missing minute counts as 0, text after the minutes is ignored, and
  // :30 gives 00:00 because without an hour the minutes are not used. An empty text succeeds and
  // means no time.
  struct Case {
    const char* text;
    bool ok;
    const char* expected;
  } cases[] = {
      {"", true, ""},
      {"9:30 Uhr", true, "09:30 Uhr"},
      {"14", true, "14:00 Uhr"},
      {"10:", true, "10:00 Uhr"},
      {":30", true, "00:00 Uhr"},
      {"7:5", true, "07:05 Uhr"},
      {" 8: 15", true, "08:15 Uhr"},
      {"23:59", true, "23:59 Uhr"},
      {"12:30:45", true, "12:30 Uhr"},
      {"24", false, nullptr},
      {"25:00", false, nullptr},
      {"12:60", false, nullptr},
      {"-5", false, nullptr},
      {"99999999999999999999", false, nullptr},
      {"1:99999999999999999999", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    CZeit t(7, 30);
    EXPECT_EQ(t.Parse(c.text), c.ok);
    EXPECT_EQ(t.Format(), c.ok ? c.expected : "07:30 Uhr");
  }
}

// ---------------------------------------------------------------- ranges

TEST(CDatumBereich, Contains) {
  // Both end days belong to the range, so the 10th and the 16th are inside while the 9th and the
  // 17th are not.
  const CDatumBereich week(CDatum(10, 6, 2024), CDatum(16, 6, 2024));
  EXPECT_TRUE(week.Contains(CDatum(10, 6, 2024)));
  EXPECT_TRUE(week.Contains(CDatum(13, 6, 2024)));
  EXPECT_TRUE(week.Contains(CDatum(16, 6, 2024)));
  EXPECT_FALSE(week.Contains(CDatum(9, 6, 2024)));
  EXPECT_FALSE(week.Contains(CDatum(17, 6, 2024)));
  EXPECT_FALSE(week.Contains(CDatum()));
  // An empty bound does not mean open-ended: a range that lacks either end contains no date.
  EXPECT_FALSE(CDatumBereich(CDatum(), CDatum(16, 6, 2024)).Contains(CDatum(13, 6, 2024)));
  EXPECT_FALSE(CDatumBereich(CDatum(10, 6, 2024), CDatum()).Contains(CDatum(13, 6, 2024)));
  EXPECT_FALSE(CDatumBereich().Contains(CDatum(13, 6, 2024)));
  // A stored 31 April is the 30th, inside a range ending on 30 April.
  EXPECT_TRUE(CDatumBereich(CDatum(1, 4, 2024), CDatum(30, 4, 2024)).Contains(Stored(31, 4, 2024)));
}

TEST(CDatumBereich, Overlaps) {
  const CDatumBereich week(CDatum(10, 6, 2024), CDatum(16, 6, 2024));
  // One common day is enough: a range ending on the 10th overlaps a week starting on the 10th, but
  // one ending on the 9th does not.
  struct Case {
    CDatum first, last;
    bool overlaps;
  } cases[] = {
      {CDatum(1, 6, 2024), CDatum(9, 6, 2024), false},
      {CDatum(1, 6, 2024), CDatum(10, 6, 2024), true},
      {CDatum(12, 6, 2024), CDatum(13, 6, 2024), true},
      {CDatum(1, 6, 2024), CDatum(30, 6, 2024), true},
      {CDatum(16, 6, 2024), CDatum(20, 6, 2024), true},
      {CDatum(17, 6, 2024), CDatum(20, 6, 2024), false},
      {CDatum(), CDatum(12, 6, 2024), false},
      {CDatum(12, 6, 2024), CDatum(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.Format() + "-" + c.last.Format());
    EXPECT_EQ(week.Overlaps(CDatumBereich(c.first, c.last)), c.overlaps);
    // Overlap must not depend on which range is asked. The check is limited to complete ranges;
    // those lacking an end overlap nothing.
    if (!c.first.IsEmpty() && !c.last.IsEmpty()) {
      EXPECT_EQ(CDatumBereich(c.first, c.last).Overlaps(week), c.overlaps);
    }
  }
  EXPECT_FALSE(CDatumBereich(CDatum(), CDatum(16, 6, 2024)).Overlaps(week));
}

// ---------------------------------------------------------------- dialog fields

TEST(DialogFields, DateField) {
  platform::ScopedClock clock(LocalTimeAt(15, 6, 2026));
  CDatum d(7, 7, 2007);
  // An emptied field is valid input and clears the date. A single blank, by contrast, is refused
  // and leaves the value as it was.
  EXPECT_TRUE(ParseDateField("", d));
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_TRUE(ParseDateField("3.4.", d));
  EXPECT_EQ(d.Format(), "03.04.2026");
  EXPECT_FALSE(ParseDateField("morgen", d));
  EXPECT_EQ(d.Format(), "03.04.2026");
  EXPECT_FALSE(ParseDateField(" ", d));
  // A day its month does not have is refused, not lowered to the last one.
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"31.02.2027", nullptr}, {"29.2.2027", nullptr}, {"30,2,2028", nullptr}, {"31.4.", nullptr},
      {"31.6.99", nullptr},    {"29.2.2028", "29.02.2028"}, {"28.2.27", "28.02.1927"}, {"31.12.", "31.12.2026"},
      {"30.4.2027", "30.04.2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDatum field(7, 7, 2007);
    EXPECT_EQ(ParseDateField(c.text, field), c.expected != nullptr);
    EXPECT_EQ(field.Format(), c.expected ? c.expected : "07.07.2007");
  }
}

TEST(DialogFields, TimeFieldReadsTheUsualFormsAndRefusesTheRest) {
  // Digits without a separator are split by length: up to two are an hour, and with three or four
  // the last two are minutes. So 930 is 09:30, 975 fails on minute 75 and 2400 on hour 24. The
  // forms 9: and :30, which CZeit::Parse accepts, are refused here.
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused, the value stays
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"9:30", "09:30 Uhr"},
      {"9.30", "09:30 Uhr"},
      {"9,30", "09:30 Uhr"},
      {"930", "09:30 Uhr"},
      {"0930", "09:30 Uhr"},
      {"1430", "14:30 Uhr"},
      {"18", "18:00 Uhr"},
      {"0", "00:00 Uhr"},
      {"7:5", "07:05 Uhr"},
      {" 9:30 ", "09:30 Uhr"},
      {"09:30 Uhr", "09:30 Uhr"},
      {"23:59uhr", "23:59 Uhr"},
      {"25:00", nullptr},
      {"9:75", nullptr},
      {"24", nullptr},
      {"975", nullptr},
      {"2400", nullptr},
      {"12345", nullptr},
      {"9:", nullptr},
      {":30", nullptr},
      {"9:300", nullptr},
      {"9 30", nullptr},
      {"9-30", nullptr},
      {"-5", nullptr},
      {"neun", nullptr},
      {"Uhr", nullptr},
      {"12:30:45", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // 07:45 does not occur in the table, so it can only appear when the old value was kept.
    CZeit t(7, 45);
    EXPECT_EQ(ParseTimeField(c.text, t), c.expected != nullptr);
    EXPECT_EQ(t.Format(), c.expected ? c.expected : "07:45 Uhr");
  }
}

TEST(DialogFields, NumberField) {
  // Reads a leading number with an optional sign and ignores the unit behind it. Text without a
  // number gives 0, so it cannot be told apart from a typed 0. Values beyond the range of int stop
  // at INT_MAX or INT_MIN.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"15 Tage", 15}, {"", 0}, {"Tage", 0}, {" -3", -3}, {"+7x", 7},
               {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseNumberField(c.text), c.value);
  }
  // The output form is one that ParseNumberField reads back, as the first case above shows for 15
  // Tage.
  EXPECT_EQ(FormatNumberField(15, "Tage"), "15 Tage");
  EXPECT_EQ(FormatNumberField(-2, "Minuten"), "-2 Minuten");
}

}  // namespace
