// The year page without a window: its header, the days an appointment marks
// across months and years, the marks of a year from the files with their
// colours, the shown holidays and the printed months' places.
#include "views/year/jahres_logic.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/record_fixtures.h"

namespace {

using namespace yearpage;

// Writes each mark as day.month without leading zeros and in the order of the vector, so comparing
// lists checks the order too. The colour is dropped and needs its own check.
std::vector<std::string> Days(const std::vector<DayMark>& marks) {
  std::vector<std::string> out;
  for (const DayMark& m : marks) out.push_back(std::to_string(m.day) + "." + std::to_string(m.month));
  return out;
}

TEST(JahresLogic, HeaderAndYearSteps) {
  EXPECT_EQ(HeaderText(2004, "<< %04d|<center>Vizoriraduvaz %04d|%04d >>"),
            "<< 2003|<center>Vizoriraduvaz 2004|2005 >>");
  EXPECT_EQ(YearAfterHeaderClick(2004, kPrevious), 2003);
  EXPECT_EQ(YearAfterHeaderClick(2004, kNext), 2005);
  EXPECT_EQ(YearAfterHeaderClick(2004, kTitle), 2004);
  EXPECT_EQ(YearAfterHeaderClick(2004, kNone), 2004);
}

TEST(JahresLogic, RangesMarkTheirDaysInTheYearOnly) {
  struct Case {
    CDatum beginn, ende;
    int year;
    std::vector<std::string> days;
  };
  // Both ends count: 27 February to 2 March 2023 gives four days, as 2023 has no 29 February. A
  // range is cut at the edges of the year, and one that ends before it begins or has no start
  // marks nothing.
  const Case cases[] = {
      {CDatum(30, 12, 2024), CDatum(2, 1, 2025), 2024, {"30.12", "31.12"}},
      {CDatum(30, 12, 2024), CDatum(2, 1, 2025), 2025, {"1.1", "2.1"}},
      {CDatum(30, 12, 2024), CDatum(2, 1, 2025), 2026, {}},
      {CDatum(27, 2, 2023), CDatum(2, 3, 2023), 2023, {"27.2", "28.2", "1.3", "2.3"}},
      {CDatum(5, 6, 2023), CDatum(5, 6, 2023), 2023, {"5.6"}},
      {CDatum(5, 6, 2023), CDatum(4, 6, 2023), 2023, {}},
      {CDatum(), CDatum(4, 6, 2023), 2023, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beginn.Format() + "-" + c.ende.Format() + " in " + std::to_string(c.year));
    std::vector<DayMark> marks;
    AddRangeMarks(c.beginn, c.ende, c.year, 0x123456, marks);
    EXPECT_EQ(Days(marks), c.days);
    for (const DayMark& m : marks) EXPECT_EQ(m.colour, 0x123456u);
  }
  // A span over whole years marks every day of the year between, each
  // month cut to its length.
  std::vector<DayMark> year;
  AddRangeMarks(CDatum(1, 7, 2023), CDatum(1, 1, 2025), 2024, 1, year);
  EXPECT_EQ(year.size(), 366u);
  // The 31 days of January take indexes 0 to 30, so 29 February stands at 31 + 28 = 59.
  EXPECT_EQ(Days(year)[59], "29.2");
  EXPECT_EQ(Days(year).back(), "31.12");
}

TEST(JahresLogic, PrintedMonthsInThreeRowsOfFour) {
  const geo::Rect area{40, 30, 1240, 930};  // columns of 300, rows of 300
  EXPECT_EQ(PrintMonthRect(area, 10, 0), (geo::Rect{50, 30, 330, 330}));
  EXPECT_EQ(PrintMonthRect(area, 10, 3), (geo::Rect{950, 30, 1230, 330}));
  // Month 5 is row 1, column 1, so its cell starts at 40 + 300 and 30 + 300. The gap of 10 comes
  // off the left and right only: 350 to 630 across, the full 330 to 630 down.
  EXPECT_EQ(PrintMonthRect(area, 10, 5), (geo::Rect{350, 330, 630, 630}));
  EXPECT_EQ(PrintMonthRect(area, 10, 11), (geo::Rect{950, 630, 1230, 930}));
}

class JahresMarksTest : public AdressbuchFolderTest {};

TEST_F(JahresMarksTest, MarksComeFromEverySourceInTheirColours) {
  // The last value is the group whose colour the marks must carry, 1 here and 2 for the next
  // appointment.
  AddTermin({CDatum(20, 12, 2025), CDatum(10, 1, 2026), "T", CZeit(), CZeit(), 0, 0, 1});
  AddTermin({CDatum(3, 3, 2026), CDatum(3, 3, 2026), "T", CZeit(), CZeit(), 0, 0, 2});
  AddPerson("Anna", CDatum(29, 2, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  AddSpezialDay({"Bert", CDatum(7, 7, 2000)});
  AddSpezialDay({"Zukunft", CDatum(8, 8, 2027)});
  CGruppenTabelle gruppen;
  gruppen.Load();

  // Marks come by source, not by date: appointments, then the address birthday, then the special
  // day. After the ten January days, 3.3 is at index 10, 28.2 at 11 and 7.7 at 12. Anna's leap day
  // falls on 28 February in 2026.
  const std::vector<DayMark> marks = YearMarks(2026);
  std::vector<std::string> expected;
  for (int d = 1; d <= 10; ++d) expected.push_back(std::to_string(d) + ".1");
  expected.insert(expected.end(), {"3.3", "28.2", "7.7"});
  EXPECT_EQ(Days(marks), expected);
  EXPECT_EQ(marks[0].colour, gruppen.GetFarbe(1));
  EXPECT_EQ(marks[10].colour, gruppen.GetFarbe(2));
  EXPECT_EQ(marks[11].colour, gruppen.GetFarbe(CGruppenTabelle::kGeburtstage));
  EXPECT_EQ(marks[12].colour, gruppen.GetFarbe(CGruppenTabelle::kGeburtstage));

  // The start of the journey in its own year, the leap day in a leap year,
  // the special day of 2027 from then on.
  const std::vector<DayMark> before = YearMarks(2025);
  // Twelve days from 20 to 31 December, one birthday and one special day.
  EXPECT_EQ(Days(before).size(), 12u + 1u + 1u);
  EXPECT_EQ(Days(before)[0], "20.12");
  EXPECT_EQ(Days(YearMarks(2028)), (std::vector<std::string>{"29.2", "7.7", "8.8"}));
}

TEST_F(JahresMarksTest, OnlyShownHolidaysOfTheYear) {
  int flags[CFeiertage::kCount] = {};
  flags[CFeiertage::kNeujahr] = 1;
  flags[CFeiertage::kOstermontag] = 1;
  CIniProfile ini;
  // YearHolidays is given only the year, so the flags must be written before the call. The second
  // write checks that a changed flag shows in the next call.
  ASSERT_TRUE(CFeiertage::WriteFlags(ini, flags));
  EXPECT_EQ(Days(YearHolidays(2024)), (std::vector<std::string>{"1.1", "1.4"}));
  flags[CFeiertage::kNeujahr] = 0;
  ASSERT_TRUE(CFeiertage::WriteFlags(ini, flags));
  EXPECT_EQ(Days(YearHolidays(2024)), std::vector<std::string>{"1.4"});
}

}  // namespace
