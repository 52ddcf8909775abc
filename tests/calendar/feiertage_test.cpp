/*
 * Checks the yearly holiday dates of CFeiertage against dates worked out here by separate
 * arithmetic, and its on/off flags against a stored setting. The helpers turn a date into a day
 * number and back, so offsets from Easter become plain additions, and both sides are compared as
 * text. A CFeiertage takes its flags from the key "Feiertage" when it is constructed, so a test
 * that needs a certain setting has to store it first. Later flag changes stay in the object until
 * SaveFlags writes them; ComputeDates replaces the dates and leaves the flags alone.
 */
#include "calendar/feiertage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "storage/ini_profile.h"
#include "tests/support/test_support.h"

namespace {

// Independent Gregorian arithmetic for the expectations: day numbers after
// Howard Hinnant's days-from-civil, Easter after the anonymous algorithm
// (Meeus/Jones/Butcher).
struct Ymd {
  // Filled in the order year, month, day, the reverse of the day, month, year that CDatum takes.
  int y, m, d;
};

// Counts in years that begin on 1 March, so a leap day is the last day of its year and shifts no
// month start. 1970-01-01 becomes year 1969 with era 4 and yoe 369, which gives 584388 + 135080 -
// 719468 = 0.
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down and
  // keep yoe within 0..399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // March counts as month 0 and February as 11; the 153/5 slope reproduces the 31/30 day pattern.
  // 1 January is month 10: (1530 + 2) / 5 + 0 = 306 days after 1 March.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: the same shift to 1 March of year 0, then era, year, day of year and
// month are peeled off in turn.
Ymd CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would already give 400.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the year before, so they get one year added back.
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// 0 Monday .. 6 Sunday; day 0 (1970-01-01) was a Thursday.
int Weekday(long days) { return static_cast<int>(((days % 7) + 7 + 3) % 7); }

// For 2024: a = 10, h = 4, l = 5 and m = 0, so h + l - 7 * m + 114 = 123; 123 / 31 = 3 is the
// month and 123 % 31 + 1 = 31 the day, 31 March.
Ymd Easter(int y) {
  int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  int f = (b + 8) / 25, g = (b - f + 1) / 3;
  int h = (19 * a + b - d - g + 15) % 30;
  int i = c / 4, k = c % 4;
  int l = (32 + 2 * e + 2 * i - h - k) % 7;
  int m = (a + 11 * h + 22 * l) / 451;
  int month = (h + l - 7 * m + 114) / 31;
  int day = (h + l - 7 * m + 114) % 31 + 1;
  return {y, month, day};
}

// The 20 dates of a year. Every holiday lies outside January and February or
// on a fixed January day, so the calendar's leap rule (no century exception)
// gives the same dates as the Gregorian one even in 1900 and 2100.
std::vector<Ymd> ExpectedDates(int y) {
  // The movable feasts hang on this one day number. With Easter on 31 March 2024, + 39 gives 9 May
  // and + 60 gives 30 May, without any month arithmetic.
  const long easter = DaysFromCivil(y, Easter(y).m, Easter(y).d);
  // The first Wednesday from 16 November on, hence 16 to 22 November. If the 16th is a Thursday,
  // as in 2023, the loop runs six days to the 22nd.
  long buss = DaysFromCivil(y, 11, 16);
  while (Weekday(buss) != 2) ++buss;
  // The position in this list is the holiday index of CFeiertage, so the order must match the
  // order of GetName and GetDate.
  return {{y, 1, 1},   {y, 5, 1},   {y, 10, 3},  {y, 12, 25},  {y, 12, 26},
          {y, 1, 6},   {y, 8, 15},  {y, 10, 31}, {y, 11, 1},   CivilFromDays(buss),
          CivilFromDays(easter - 2),  CivilFromDays(easter),    CivilFromDays(easter + 1),
          CivilFromDays(easter + 39), CivilFromDays(easter + 49), CivilFromDays(easter + 50),
          CivilFromDays(easter + 60), {y, 10, 26}, {y, 12, 8},  {y, 8, 1}};
}

std::string Text(const CDatum& d) { return d.Format(); }

// Same layout as CDatum::Format, so that both overloads can be compared as strings and a failure
// prints readable dates.
std::string Text(const Ymd& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.d, d.m, d.y);
  return buf;
}

// Gathers the flags into a vector, so one comparison covers the whole table and a failure prints
// both lists.
std::vector<int> Flags(const CFeiertage& f) {
  std::vector<int> flags;
  for (int i = 0; i < CFeiertage::kCount; ++i) flags.push_back(f.GetFlag(i));
  return flags;
}

// In index order. The same list must come out of RegionPreset for region 0, which
// DefaultsShowTheUsualHolidays checks.
const std::vector<int> kDefaultFlags = {1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};

class FeiertageTest : public DataFolderTest {
 protected:
  // Call it before constructing the CFeiertage under test, which reads the setting at that moment.
  // A failing ASSERT returns from this helper, not from the calling test.
  void StoreFlags(const char* text) {
    CIniProfile ini;
    ASSERT_TRUE(ini.SetString("Feiertage", text));
  }
};

TEST_F(FeiertageTest, DatesOfEveryYearFrom1900To2100) {
  // One object serves all years and starts at 2000, so the first step goes back to 1900; dates
  // left over from an earlier year would show up as mismatches.
  CFeiertage f(2000);
  for (int year = 1900; year <= 2100; ++year) {
    f.ComputeDates(year);
    ASSERT_EQ(f.GetYear(), year);
    std::vector<Ymd> expected = ExpectedDates(year);
    for (int i = 0; i < CFeiertage::kCount; ++i) {
      EXPECT_EQ(Text(f.GetDate(i)), Text(expected[i])) << CFeiertage::GetName(i) << " " << year;
    }
    // Ties the weekday numbering of CDatum to the one used here, where 2 is Wednesday.
    EXPECT_EQ(f.GetDate(CFeiertage::kBussUndBettag).GetWeekday(), 2) << year;
  }
}

// Literal dates, independent of the arithmetic above, so an error shared by ExpectedDates and the
// calendar would still show.
TEST_F(FeiertageTest, KnownDates) {
  struct {
    int year;
    int index;
    const char* date;
  } cases[] = {
      {2024, CFeiertage::kOstersonntag, "31.03.2024"},
      {2024, CFeiertage::kKarfreitag, "29.03.2024"},
      {2024, CFeiertage::kChristiHimmelfahrt, "09.05.2024"},
      {2024, CFeiertage::kPfingstmontag, "20.05.2024"},
      {2024, CFeiertage::kFronleichnam, "30.05.2024"},
      {2023, CFeiertage::kBussUndBettag, "22.11.2023"},
      {2024, CFeiertage::kBussUndBettag, "20.11.2024"},
      {2017, CFeiertage::kBussUndBettag, "22.11.2017"},  // 16 November a Thursday
      {2028, CFeiertage::kBussUndBettag, "22.11.2028"},
      {2034, CFeiertage::kBussUndBettag, "22.11.2034"},
      {2016, CFeiertage::kBussUndBettag, "16.11.2016"},  // 16 November itself a Wednesday
      {2008, CFeiertage::kChristiHimmelfahrt, "01.05.2008"},
      {2038, CFeiertage::kOstersonntag, "25.04.2038"},  // latest possible
      {2008, CFeiertage::kOstersonntag, "23.03.2008"},
      {1913, CFeiertage::kOstersonntag, "23.03.1913"},
  };
  for (const auto& c : cases) {
    CFeiertage f(c.year);
    EXPECT_EQ(f.GetDate(c.index).Format(), c.date) << CFeiertage::GetName(c.index);
  }
}

TEST_F(FeiertageTest, IndexOutsideTheTableGivesEmptyDateNameAndFlag) {
  CFeiertage f(2024);
  // 20 is the first index past the table, as 18 is the first past the regions below.
  for (int index : {-1, 20, 1000}) {
    EXPECT_TRUE(f.GetDate(index).IsEmpty());
    EXPECT_EQ(CFeiertage::GetName(index), "");
    EXPECT_EQ(f.GetFlag(index), 0);
  }
  EXPECT_EQ(CFeiertage::GetRegionName(-1), "");
  EXPECT_EQ(CFeiertage::GetRegionName(18), "");
}

TEST_F(FeiertageTest, NamesInIndexOrder) {
  const char* names[] = {"Neujahr", "Maifeiertag", "Tag der deutschen Einheit", "1. Weihnachtsfeiertag",
                         "2. Weihnachtsfeiertag", "Heilige Dreikönige", "Mariä Himmelfahrt",
                         "Reformationstag", "Allerheiligen", "Buss- und Bettag", "Karfreitag",
                         "Ostersonntag", "Ostermontag", "Christi Himmelfahrt", "Pfingstsonntag",
                         "Pfingstmontag", "Fronleichnam", "Nationalfeiertag Österreich",
                         "Mariä Empfängnis", "Schweizer Nationalfeiertag"};
  // Both arrays are indexed up to the class's own counts, so a new holiday or region needs its
  // name added here, or the loop reads past the end.
  for (int i = 0; i < CFeiertage::kCount; ++i) EXPECT_EQ(CFeiertage::GetName(i), names[i]) << i;
  const char* regions[] = {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg",
                           "Hessen", "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen",
                           "Rheinland-Pfalz", "Saarland", "Sachsen", "Sachsen-Anhalt",
                           "Schleswig-Holstein", "Thüringen", "Österreich", "Schweiz"};
  for (int r = 0; r < CFeiertage::kRegionCount; ++r) EXPECT_EQ(CFeiertage::GetRegionName(r), regions[r]) << r;
}

// A list with at least one field replaces the defaults entirely, and positions it does not reach
// become 0. Empty fields are skipped without taking up a position: ",1,,0,,1" reads as 1, 0, 1.
// Text such as "abc" counts as 0, ",," has no field and leaves the defaults, and numbers after the
// twentieth are ignored.
TEST_F(FeiertageTest, FlagsLoadedFromTheSetting) {
  struct {
    const char* stored;  // nullptr: missing
    std::vector<int> flags;
  } cases[] = {
      {nullptr, kDefaultFlags},
      {"", kDefaultFlags},
      {",,", kDefaultFlags},
      {"0", std::vector<int>(20, 0)},
      {"abc", std::vector<int>(20, 0)},
      {"1,1,0", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {",1,,0,,1", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    CIniProfile ini;
    // Without the key the file still exists.
    ASSERT_TRUE(ini.SetString(c.stored ? "Feiertage" : "Andere", c.stored ? c.stored : "1"));
    CFeiertage f(2024);
    EXPECT_EQ(Flags(f), c.flags) << (c.stored ? c.stored : "missing");
    int sheet[CFeiertage::kCount];
    // The static reader must agree with the constructor, as both interpret the same setting.
    CFeiertage::ReadFlags(ini, sheet);
    EXPECT_EQ(std::vector<int>(sheet, sheet + CFeiertage::kCount), c.flags) << "the sheet loads alike";
    // Keeps the key written by this case out of the next one.
    std::filesystem::remove(std::filesystem::u8path(DataFile("data.ini")));
  }
}

TEST_F(FeiertageTest, DefaultsShowTheUsualHolidays) {
  CFeiertage f(2024);
  // The braces make a list with one element; with parentheses the index would be taken as the
  // vector's length.
  EXPECT_EQ(f.ShownOn(CDatum(1, 1, 2024)), std::vector<int>{CFeiertage::kNeujahr});
  EXPECT_EQ(f.ShownOn(CDatum(6, 1, 2024)), std::vector<int>{CFeiertage::kHeiligeDreikoenige});
  EXPECT_EQ(f.ShownOn(CDatum(1, 11, 2024)), std::vector<int>{CFeiertage::kAllerheiligen});
  EXPECT_EQ(f.ShownOn(CDatum(30, 5, 2024)), std::vector<int>{CFeiertage::kFronleichnam});
  EXPECT_TRUE(f.ShownOn(CDatum(31, 10, 2024)).empty()) << "Reformationstag is off by default";
  EXPECT_TRUE(f.ShownOn(CDatum(2, 1, 2024)).empty());
  EXPECT_TRUE(f.ShownOn(CDatum()).empty());

  for (int i = 0; i < CFeiertage::kCount; ++i)
    EXPECT_EQ(kDefaultFlags[i] == 1, CFeiertage::RegionPreset(i, 0)) << "defaults are the preset of region 0";
}

TEST_F(FeiertageTest, SingleZeroHidesEverything) {
  StoreFlags("0");
  CFeiertage f(2024);
  // Asks for each holiday's own date, so a flag still on would be found.
  for (int i = 0; i < CFeiertage::kCount; ++i) EXPECT_TRUE(f.ShownOn(f.GetDate(i)).empty()) << i;
}

TEST_F(FeiertageTest, SeveralHolidaysOnOneDateInIndexOrder) {
  // Easter fell on 23 March in 2008, and 39 days later is 1 May, so two holidays share the date.
  CFeiertage f(2008);
  EXPECT_EQ(f.ShownOn(CDatum(1, 5, 2008)),
            (std::vector<int>{CFeiertage::kMaifeiertag, CFeiertage::kChristiHimmelfahrt}));
  f.SetFlag(CFeiertage::kMaifeiertag, 0);
  EXPECT_EQ(f.ShownOn(CDatum(1, 5, 2008)), std::vector<int>{CFeiertage::kChristiHimmelfahrt});
}

// ShownOn looks up the year of the date it is given with the object's current flags, and must
// leave the object's own year and dates as they were.
TEST_F(FeiertageTest, ADateOfAnotherYearUsesThatYearsDates) {
  CFeiertage f(2024);
  f.SetFlag(CFeiertage::kReformationstag, 1);
  EXPECT_EQ(f.ShownOn(CDatum(20, 4, 2025)), std::vector<int>{CFeiertage::kOstersonntag});
  EXPECT_EQ(f.ShownOn(CDatum(31, 10, 2030)), std::vector<int>{CFeiertage::kReformationstag});
  EXPECT_EQ(f.GetYear(), 2024);
  EXPECT_EQ(f.GetDate(CFeiertage::kOstersonntag).Format(), "31.03.2024");
}

TEST_F(FeiertageTest, ComputingAnotherYearKeepsTheFlags) {
  StoreFlags("1,0,1");
  CFeiertage f(2024);
  // Set in memory and never saved: it survives ComputeDates but is lost when Build reads the
  // stored "1,0,1" again.
  f.SetFlag(CFeiertage::kSchweizerNationalfeiertag, 1);
  f.ComputeDates(2025);
  EXPECT_EQ(f.GetYear(), 2025);
  EXPECT_EQ(f.GetDate(CFeiertage::kOstermontag).Format(), "21.04.2025");
  EXPECT_EQ(Flags(f), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // Build reloads from the setting.
  f.Build(2026);
  EXPECT_EQ(f.GetFlag(CFeiertage::kSchweizerNationalfeiertag), 0);
}

TEST_F(FeiertageTest, YearMinusOneIsTheCurrentYear) {
  platform::ScopedClock clock({2024, 6, 15, 10, 0, 0});
  CFeiertage f(-1);
  EXPECT_EQ(f.GetYear(), 2024);
  EXPECT_EQ(f.GetDate(CFeiertage::kOstersonntag).Format(), "31.03.2024");
  clock.Set({2031, 1, 1, 0, 0, 0});
  // -1 is resolved at each call, so moving the clock changes the next computation.
  f.ComputeDates(-1);
  EXPECT_EQ(f.GetDate(CFeiertage::kNeujahr).Format(), "01.01.2031");
}

TEST_F(FeiertageTest, SavedFlagsAreTwentyNumbersAndLoadBack) {
  CFeiertage f(2024);
  ASSERT_TRUE(f.SaveFlags());
  CIniProfile ini;
  EXPECT_EQ(ini.GetString("Feiertage", ""), "1,1,1,1,1,1,0,0,1,0,1,1,1,1,1,1,1,0,0,0");

  f.ApplyRegionPreset(17);
  ASSERT_TRUE(f.SaveFlags());
  // Read through the profile object created before the second save, which must still see the new
  // value.
  EXPECT_EQ(ini.GetString("Feiertage", ""), "1,0,0,1,1,0,0,0,0,0,1,1,1,1,1,1,0,0,0,1");
  EXPECT_EQ(Flags(CFeiertage(2030)), Flags(f));
}

TEST_F(FeiertageTest, RegionPresetsMatchTheRegionTable) {
  const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const std::set<int> germany = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::set<int> notSwiss = germany;
  notSwiss.insert(16);
  // One set per holiday index, holding the regions that preset it. 0 to 15 are the German states,
  // 16 is Österreich and 17 Schweiz; holiday 9, Buss- und Bettag, has region 12, Sachsen, alone.
  const std::vector<std::set<int>> regions = {
      all,        notSwiss,    germany,  all, all, {0, 1, 13, 16}, {1, 11, 16}, {3, 7, 12, 13, 15},
      {0, 1, 9, 10, 11, 16}, {12}, all, all, all, all, all, all, {0, 1, 6, 9, 10, 11, 12, 15, 16},
      {16},       {16},        {17}};
  for (int h = 0; h < CFeiertage::kCount; ++h) {
    for (int r = 0; r < CFeiertage::kRegionCount; ++r) {
      EXPECT_EQ(CFeiertage::RegionPreset(h, r), regions[h].count(r) == 1)
          << CFeiertage::GetName(h) << " / " << CFeiertage::GetRegionName(r);
    }
    EXPECT_FALSE(CFeiertage::RegionPreset(h, -1));
    EXPECT_FALSE(CFeiertage::RegionPreset(h, 18));
  }
  EXPECT_FALSE(CFeiertage::RegionPreset(-1, 0));
  EXPECT_FALSE(CFeiertage::RegionPreset(20, 0));
}

TEST_F(FeiertageTest, SwissPresetShowsTheSwissHolidays) {
  CFeiertage f(2024);
  f.ApplyRegionPreset(17);
  for (int shown : {0, 3, 4, 10, 11, 12, 13, 14, 15, 19}) EXPECT_TRUE(f.IsShown(shown)) << shown;
  EXPECT_FALSE(f.IsShown(CFeiertage::kMaifeiertag));
  EXPECT_TRUE(f.ShownOn(CDatum(1, 5, 2024)).empty());
  EXPECT_EQ(f.ShownOn(CDatum(1, 8, 2024)), std::vector<int>{CFeiertage::kSchweizerNationalfeiertag});
}

}  // namespace
