// The day list's computations without a window: the date it lists, its
// title, the holiday colour, the times of a new appointment and the double
// click.
#include "dialogs/day_list_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/agenda.h"

namespace {

// Gives a time as HH:MM, and "--" for an unset one, so that a missing time shows up as a plain
// mismatch and cannot pass for 00:00.
std::string Hm(const CZeit& z) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", z.GetHour(), z.GetMinute());
  return z.IsNone() ? "--" : buf;
}

// The current date is passed in rather than read from the clock, so the result does not depend on
// the day the test runs.
TEST(DayListLogic, ListsTheGivenDateOrTodayUnderItsWeekday) {
  const CDatum today(10, 5, 2026);
  EXPECT_EQ(daylist::ListDate(CDatum(1, 5, 2026), today), CDatum(1, 5, 2026));
  // The year page without a selected day.
  EXPECT_EQ(daylist::ListDate(CDatum(), today), today);

  const daylist::WeekdayNames names = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                          "Freitag", "Samstag",  "Sonntag"};
  EXPECT_EQ(daylist::Title(CDatum(1, 5, 2026), names), "Freitag 01.05.2026");
  // The names start with Monday, so a Sunday must pick the last of the seven, index 6. An empty
  // date has no weekday and gives an empty title.
  EXPECT_EQ(daylist::Title(CDatum(7, 1, 2024), names), "Sonntag 07.01.2024");
  EXPECT_EQ(daylist::Title(CDatum(), names), "");
}

TEST(DayListLogic, HolidaysAreRedAndBirthdaysKeepTheirGroupColour) {
  CAgendaEintrag holiday;
  holiday.Art = agenda::kAutomatisch;
  holiday.Symbol = agenda::kKeinSymbol;
  holiday.BoxFarbe = agenda::kFeiertagFarbe;
  // Colours have red in the lowest byte, as in a Windows COLORREF, so 0x0000FF is pure red.
  EXPECT_EQ(daylist::BoxColour(holiday), 0x0000FFu);

  // Copied from the holiday, so it is still an automatic entry. With just the symbol and the
  // colour changed it must keep its own colour: being automatic is not enough to be red.
  CAgendaEintrag birthday = holiday;
  birthday.Symbol = agenda::kSymbolGeburtstag;
  birthday.BoxFarbe = 0x123456;
  EXPECT_EQ(daylist::BoxColour(birthday), 0x123456u);

  CAgendaEintrag termin;
  termin.Art = agenda::kTermin;
  termin.BoxFarbe = 0xABCDEF;
  EXPECT_EQ(daylist::BoxColour(termin), 0xABCDEFu);
}

TEST(DayListLogic, NewAppointmentStartsAtTheSettingForHalfAnHour) {
  struct Case {
    int minutes;
    const char* start;
    const char* end;
  };
  // The setting counts minutes since midnight: 615 is 10 hours and 15 minutes, and 30 more give
  // 10:45. From 23:30 the end would be 24:00, which is held at 23:59 so that the appointment stays
  // on its day. Valid settings run from 0 to 1439.
  const Case cases[] = {
      {480, "08:00", "08:30"},  // the default
      {615, "10:15", "10:45"},
      {0, "00:00", "00:30"},
      {23 * 60 + 30, "23:30", "23:59"},  // never past midnight
      {23 * 60 + 45, "23:45", "23:59"},
      {-1, "08:00", "08:30"},  // out of range: the default
      {1440, "08:00", "08:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    const daylist::NewTimes t = daylist::NewAppointmentTimes(c.minutes);
    EXPECT_EQ(Hm(t.start), c.start);
    EXPECT_EQ(Hm(t.end), c.end);
  }
}

TEST(DayListLogic, DoubleClickChangesTheSelectedEntryOrStartsANewOne) {
  EXPECT_EQ(daylist::DoubleClickAction(-1), daylist::ListOpen::kNew);
  // Index 0 is the first entry and counts as a selection; -1 stands for none.
  EXPECT_EQ(daylist::DoubleClickAction(0), daylist::ListOpen::kChange);
  EXPECT_EQ(daylist::DoubleClickAction(4), daylist::ListOpen::kChange);
}

}  // namespace
