// The month page's computations without a window: the header bar, the
// months reached through it (day number kept), which items a month shows,
// the date of a new appointment and what a double click on the grid opens.
#include "views/month/monats_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using monthpage::GridOpen;

// Builds the date from its packed form, day in the low byte, month in the next, year above, so the
// stored day number can exceed the month's length: Stored(31, 4, 2023) keeps 31 in April. The
// check inside is an EXPECT because gtest's ASSERT macros need a function returning void.
CDatum Stored(int day, int month, int year) {
  CDatum d;
  EXPECT_TRUE(d.Unpack(static_cast<uint32_t>(day) | static_cast<uint32_t>(month) << 8 |
                       static_cast<uint32_t>(year) << 16));
  return d;
}

// The three header parts are separated by '|'. The year has to turn with the neighbour month:
// January 2024 names Dezember 2023 on its left, December 2023 names Januar 2024 on its right. An
// empty date gives an empty header, not one with blank parts.
TEST(MonatsLogic, HeaderNamesTheMonthsAroundThePageMonth) {
  struct Case {
    CDatum date;
    const char* header;
  };
  const Case cases[] = {
      {CDatum(15, 3, 2024), "< Februar 2024|<center>März 2024|April 2024 >"},
      {CDatum(1, 1, 2024), "< Dezember 2023|<center>Januar 2024|Februar 2024 >"},
      {CDatum(31, 12, 2023), "< November 2023|<center>Dezember 2023|Januar 2024 >"},
      {CDatum(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.Format());
    EXPECT_EQ(monthpage::HeaderText(c.date), c.header);
  }
}

TEST(MonatsLogic, HeaderClickMovesOneMonthKeepingTheDayNumber) {
  // 31 January: February shows its last day, March the 31st again.
  CDatum date(31, 1, 2024);
  // The returned date carries two day numbers: the stored 31 and the 29 that leap-year February
  // can show. It still equals CDatum(29, 2, 2024), so equality goes by the shown day and ignores
  // the stored one.
  date = monthpage::DateAfterHeaderClick(date, monthpage::kHeaderNext);
  EXPECT_EQ(date.GetMonth(), 2);
  EXPECT_EQ(date.GetStoredDay(), 31);
  EXPECT_EQ(date.GetDay(), 29);
  EXPECT_EQ(date, CDatum(29, 2, 2024));
  EXPECT_EQ(monthpage::HeaderText(date), "< Januar 2024|<center>Februar 2024|März 2024 >");
  // Starts from the result of the first click. Had that click kept only the shown day, this would
  // give 29 March instead of the 31st.
  date = monthpage::DateAfterHeaderClick(date, monthpage::kHeaderNext);
  EXPECT_EQ(date, CDatum(31, 3, 2024));

  struct Case {
    CDatum from;
    int part;
    CDatum to;
  };
  // Only the previous and next parts move the page; the title and -1, which is no part at all,
  // return the date as it came.
  const Case cases[] = {
      {CDatum(15, 1, 2024), monthpage::kHeaderPrevious, CDatum(15, 12, 2023)},
      {CDatum(15, 12, 2023), monthpage::kHeaderNext, CDatum(15, 1, 2024)},
      {CDatum(15, 6, 2024), monthpage::kHeaderTitle, CDatum(15, 6, 2024)},
      {CDatum(15, 6, 2024), -1, CDatum(15, 6, 2024)},
      {CDatum(31, 5, 2023), monthpage::kHeaderPrevious, Stored(31, 4, 2023)},
      // The calendar ends with 2100: the page stays.
      {CDatum(10, 12, 2100), monthpage::kHeaderNext, CDatum(10, 12, 2100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.Format() + " part " + std::to_string(c.part));
    const CDatum to = monthpage::DateAfterHeaderClick(c.from, c.part);
    EXPECT_EQ(to, c.to);
    // Needed besides the comparison above: 30 April and a stored 31 April compare equal, so a lost
    // day number would pass unnoticed.
    EXPECT_EQ(to.GetStoredDay(), c.to.GetStoredDay());
  }
  EXPECT_TRUE(monthpage::DateAfterHeaderClick(CDatum(), monthpage::kHeaderNext).IsEmpty());
}

TEST(MonatsLogic, ItemsCoveringTheMonthAndSpecialDaysUpToThePageDate) {
  const CDatum page(10, 1, 2025);
  struct Case {
    CDatum beginn, ende;
    bool covers;
  };
  // An item covers the month when it begins no later than 31 January and ends no earlier than the
  // 1st. The page's own day plays no part: the item from 28 January counts although the page date
  // is the 10th. If either date is empty the item is left out, even when the other lies in the
  // month.
  const Case cases[] = {
      {CDatum(30, 12, 2024), CDatum(2, 1, 2025), true},  // into the month
      {CDatum(28, 1, 2025), CDatum(3, 2, 2025), true},   // out of it
      {CDatum(1, 12, 2024), CDatum(1, 3, 2025), true},   // across it
      {CDatum(31, 1, 2025), CDatum(31, 1, 2025), true},
      {CDatum(1, 12, 2024), CDatum(31, 12, 2024), false},
      {CDatum(1, 2, 2025), CDatum(1, 2, 2025), false},
      {CDatum(10, 1, 2024), CDatum(10, 1, 2024), false},  // same month, other year
      {CDatum(), CDatum(10, 1, 2025), false},
      {CDatum(10, 1, 2025), CDatum(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beginn.Format() + " - " + c.ende.Format());
    EXPECT_EQ(monthpage::CoversMonth(c.beginn, c.ende, page), c.covers);
  }

  // A special day returns every year, so 1990 still shows in January 2025. Two conditions must
  // hold: the same month as the page, and a full date not after the page date, which itself still
  // counts.
  EXPECT_TRUE(monthpage::SpezialDayShown(CDatum(5, 1, 1990), page));
  EXPECT_TRUE(monthpage::SpezialDayShown(CDatum(10, 1, 2025), page));
  // Dated after the page date: not yet, even in its month.
  EXPECT_FALSE(monthpage::SpezialDayShown(CDatum(11, 1, 2025), page));
  EXPECT_FALSE(monthpage::SpezialDayShown(CDatum(5, 1, 2030), page));
  EXPECT_FALSE(monthpage::SpezialDayShown(CDatum(5, 2, 1990), page));
  EXPECT_FALSE(monthpage::SpezialDayShown(CDatum(), page));
}

TEST(MonatsLogic, NewAppointmentOnTheSelectedDateOrTheFirstOfTheMonth) {
  EXPECT_EQ(monthpage::NewAppointmentDate(CDatum(17, 3, 2024), CDatum(5, 3, 2024)), CDatum(17, 3, 2024));
  // A selected day of a neighbour month stays that day.
  EXPECT_EQ(monthpage::NewAppointmentDate(CDatum(26, 2, 2024), CDatum(5, 3, 2024)), CDatum(26, 2, 2024));
  // With nothing selected, only month and year come from the page date. The next case has a stored
  // day of 31 in February and still gives the 1st.
  EXPECT_EQ(monthpage::NewAppointmentDate(CDatum(), CDatum(5, 3, 2024)), CDatum(1, 3, 2024));
  EXPECT_EQ(monthpage::NewAppointmentDate(CDatum(), Stored(31, 2, 2024)), CDatum(1, 2, 2024));
}

TEST(MonatsLogic, DoubleClickOpensByWhatTheSelectedLineHolds) {
  // The mark's value is handed to the function, so the test can use any number that is not an
  // entry index in the table.
  constexpr int kMark = 500;
  struct Case {
    const char* what;
    int entry, datum;
    bool band;
    GridOpen open;
  };
  // The entry alone doesn't decide. Entry 0 opens the change dialog with datum 0 but the day list
  // with datum -1, so 0 is a valid index in both and -1 means none. The mark also comes with datum
  // -1 and has to be told from a holiday by its entry value. With no entry, the band flag chooses
  // between the day's list and a new appointment.
  const Case cases[] = {
      {"appointment", 3, 7, false, GridOpen::kChange},
      {"record 0", 0, 0, false, GridOpen::kChange},
      {"holiday", 0, -1, false, GridOpen::kDayList},
      {"overflow mark", kMark, -1, false, GridOpen::kDayListOfDate},
      {"free part of a day", -1, -1, false, GridOpen::kNew},
      {"day-number band", -1, -1, true, GridOpen::kDayListOfDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monthpage::DoubleClickAction(c.entry, kMark, c.datum, c.band), c.open);
  }
}

}  // namespace
