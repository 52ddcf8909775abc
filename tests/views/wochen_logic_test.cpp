// The week page without a window: Monday, week number and header around
// New Year, the days an appointment or a yearly date takes in the week,
// what the seven days show from the files, the day lists glued after a
// resize and the printed places of the days.
#include "views/week/wochen_logic.h"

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

using namespace weekpage;

// The conversions are filled in the order week number, Monday's day and month, then Sunday's day,
// month and year. Only Sunday carries a year.
const char kHeader[] = "Zurück|<center>%d. Lumidarwoche       Montag %d.%d - Sonntag %d.%d.%04d|Weiter";

TEST(WochenLogic, WeekNumbersAroundNewYear) {
  struct Case {
    CDatum monday;
    int week;
  };
  // The expected numbers follow ISO 8601, where a week belongs to the year that holds its
  // Thursday. Monday 29.12.2003 has its Thursday on 1.1.2004 and is week 1, while Monday
  // 27.12.2004 has its Thursday on 30.12.2004 and is still week 53.
  const Case cases[] = {
      {CDatum(29, 3, 2004), 14},  {CDatum(27, 12, 2004), 53}, {CDatum(3, 1, 2005), 1},
      {CDatum(31, 12, 2007), 1},  {CDatum(29, 12, 2003), 1},  {CDatum(5, 1, 2004), 2},
      {CDatum(28, 12, 2026), 53}, {CDatum(4, 1, 2027), 1},    {CDatum(1, 1, 2024), 1},
      {CDatum(25, 12, 2023), 52}, {CDatum(2, 1, 2023), 1},    {CDatum(26, 12, 2022), 52},
      {CDatum(29, 12, 2025), 1},  {CDatum(3, 1, 2011), 1},    {CDatum(27, 12, 2010), 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monday.Format());
    // Weekday 0 is Monday. A mistyped date in the table would make its expected number
    // meaningless, so the test stops here.
    ASSERT_EQ(c.monday.GetWeekday(), 0);
    EXPECT_EQ(WeekNumber(c.monday), c.week);
  }
}

TEST(WochenLogic, MondayHeaderTitlesAndFocus) {
  EXPECT_EQ(MondayOf(CDatum(1, 4, 2004)), CDatum(29, 3, 2004));
  // Sunday is the last day of the week: 4.4.2004 goes back six days and not forward one.
  EXPECT_EQ(MondayOf(CDatum(4, 4, 2004)), CDatum(29, 3, 2004));
  EXPECT_EQ(MondayOf(CDatum(29, 3, 2004)), CDatum(29, 3, 2004));
  // Saturday 1.1.2005 goes back five days, so the Monday may lie in the year before.
  EXPECT_EQ(MondayOf(CDatum(1, 1, 2005)), CDatum(27, 12, 2004));
  EXPECT_TRUE(MondayOf(CDatum()).IsEmpty());

  EXPECT_EQ(HeaderText(CDatum(29, 3, 2004), kHeader),
            "Zurück|<center>14. Lumidarwoche       Montag 29.3 - Sonntag 4.4.2004|Weiter");
  // The year shown is Sunday's: Monday 31.12 belongs to 2007, yet the header ends in 2008.
  EXPECT_EQ(HeaderText(CDatum(31, 12, 2007), kHeader),
            "Zurück|<center>1. Lumidarwoche       Montag 31.12 - Sonntag 6.1.2008|Weiter");
  EXPECT_EQ(DayTitle("Donnerstag", CDatum(1, 4, 2004)), "Donnerstag, 1.4");

  // A click on an arrow moves by seven days, here across New Year. The title and a click beside
  // the zones leave the Monday as it is.
  EXPECT_EQ(MondayAfterHeaderClick(CDatum(29, 12, 2003), kNext), CDatum(5, 1, 2004));
  EXPECT_EQ(MondayAfterHeaderClick(CDatum(5, 1, 2004), kPrevious), CDatum(29, 12, 2003));
  EXPECT_EQ(MondayAfterHeaderClick(CDatum(5, 1, 2004), kTitle), CDatum(5, 1, 2004));
  EXPECT_EQ(MondayAfterHeaderClick(CDatum(5, 1, 2004), kNone), CDatum(5, 1, 2004));

  // The seven day lists have consecutive control ids starting at this one, so the day is the id
  // minus the first id: 1051 - 1048 = 3.
  const int first = 1048;
  EXPECT_EQ(FocusedDay(first, first), 0);
  EXPECT_EQ(FocusedDay(first + 3, first), 3);
  EXPECT_EQ(FocusedDay(first + 6, first), 6);
  // An id outside 1048 to 1054 falls back to 0, so a result of 0 means Monday's list or none of
  // the seven.
  for (int other : {first + 7, first - 1, 1022, 0, -1}) EXPECT_EQ(FocusedDay(other, first), 0) << other;
}

TEST(WochenLogic, DaysOfRangesAndYearlyDates) {
  struct Range {
    CDatum beginn, ende;
    bool shown;
    int first, last;
  };
  const CDatum monday(29, 12, 2003);
  // The week runs from 29.12.2003 to 4.1.2004, and ranges are cut to it. The range from 3.1 to 5.1
  // starts on day 5 and would end on day 7, so it is cut to day 6. A range with an empty start is
  // not shown.
  const Range ranges[] = {
      {CDatum(27, 12, 2003), CDatum(29, 12, 2003), true, 0, 0},
      {CDatum(3, 1, 2004), CDatum(5, 1, 2004), true, 5, 6},
      {CDatum(1, 12, 2003), CDatum(31, 1, 2004), true, 0, 6},
      {CDatum(1, 1, 2004), CDatum(1, 1, 2004), true, 3, 3},
      {CDatum(5, 1, 2004), CDatum(6, 1, 2004), false, 0, 0},
      {CDatum(20, 12, 2003), CDatum(28, 12, 2003), false, 0, 0},
      {CDatum(), CDatum(1, 1, 2004), false, 0, 0},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.beginn.Format() + "-" + r.ende.Format());
    // Both start at -1, which is no valid day, so a result that is never written fails the
    // comparison below.
    int first = -1, last = -1;
    ASSERT_EQ(DaysOfRange(r.beginn, r.ende, monday, first, last), r.shown);
    // For a range outside the week the table's zeros are only fillers and the two day values are
    // not compared.
    if (!r.shown) continue;
    EXPECT_EQ(first, r.first);
    EXPECT_EQ(last, r.last);
  }

  struct Yearly {
    CDatum date, monday;
    int day;
  };
  // Only day and month count, and the date is tried in the years the week touches. 2 January falls
  // on 2.1.2004, four days after the Monday, and 30 December falls on 30.12.2003, one day after
  // it. In 2026 the leap day moves to 28.2, five days after 23.2. A result of -1 means the week
  // does not hold the date.
  const Yearly yearly[] = {
      {CDatum(2, 1, 1970), CDatum(29, 12, 2003), 4},   // into Sunday's year
      {CDatum(30, 12, 1970), CDatum(29, 12, 2003), 1},
      {CDatum(30, 12, 1970), CDatum(5, 1, 2004), -1},
      {CDatum(29, 2, 2000), CDatum(23, 2, 2026), 5},   // the 28th in other years
      {CDatum(29, 2, 2000), CDatum(26, 2, 2024), 3},
      {CDatum(10, 5, 2030), CDatum(4, 5, 2026), 6},    // a later year shows too
      {CDatum(), CDatum(4, 5, 2026), -1},
  };
  for (const Yearly& y : yearly) {
    SCOPED_TRACE(y.date.Format() + " in " + y.monday.Format());
    EXPECT_EQ(DayOfYearly(y.date, y.monday), y.day);
  }
}

class WochenEntriesTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    // Only these two holidays are switched on, so 25 December 2003 must not appear in the
    // Christmas week below although it lies in it.
    ShowHolidays({CFeiertage::kNeujahr, CFeiertage::kWeihnachten2});
  }
  // Puts each entry into one string of day index and text in the order delivered, so comparing the
  // lists also checks the order.
  static std::vector<std::string> Shown(const std::vector<WeekEntry>& entries) {
    std::vector<std::string> out;
    for (const WeekEntry& w : entries) out.push_back(std::to_string(w.day) + " " + w.entry.Text);
    return out;
  }
};

TEST_F(WochenEntriesTest, AWeekAcrossNewYearTakesMondaysHolidaysAndSundaysBirthdays) {
  // One record that covers two days of the week gives two entries, on days 5 and 6. The final 2 is
  // the group whose colour is compared below.
  const int reise = AddTermin({CDatum(3, 1, 2004), CDatum(5, 1, 2004), "Reise", CZeit(9, 0), CZeit(10, 0), 0, 0, 2});
  AddTermin({CDatum(6, 1, 2004), CDatum(6, 1, 2004), "Später", CZeit(9, 0), CZeit(10, 0)});
  // The age is counted to the year of the day shown and not to Monday's year: 2004 - 1974 = 30.
  const int bert = AddSpezialDay({"Bert", CDatum(2, 1, 1974)});
  // A birth year after the week would give 2003 - 2030 = -27; the text shows 0 instead.
  AddSpezialDay({"Zukunft", CDatum(30, 12, 2030)});
  AddPerson("Anna", CDatum(2, 1, 1980));
  // The rebuild has to follow AddPerson, since it derives the birthdays from the address book as
  // it stands.
  ASSERT_TRUE(RebuildAdressGeburtstage());

  // The entries come by source and not by day: appointments first, then address book birthdays,
  // then yearly dates. That is why day 5 stands before day 4.
  const std::vector<WeekEntry> week = WeekEntries(CDatum(29, 12, 2003));
  // Neujahr 2004 is not a holiday of Monday's year 2003; 26 December 2003 lies
  // before the week.
  ASSERT_EQ(Shown(week), (std::vector<std::string>{"5 Reise", "6 Reise", "4 " + week[2].entry.Text,
                                                   "4 30. Geburtstag Bert", "1 0. Geburtstag Zukunft"}));
  // The expected list above takes this text from the result itself, so only this line ties the
  // entry to Anna.
  EXPECT_NE(week[2].entry.Text.find("Anna"), std::string::npos);
  EXPECT_EQ(week[2].entry.Art, agenda::kAutomatisch);
  // Automatic entries have no record to open and carry -1, while the appointment and the yearly
  // date carry the numbers of their records.
  EXPECT_EQ(week[2].entry.Dnr, -1);
  EXPECT_EQ(week[0].entry.Dnr, reise);
  EXPECT_EQ(week[0].entry.Art, agenda::kTermin);
  EXPECT_EQ(week[0].entry.BeginnZeit, CZeit(9, 0));
  CGruppenTabelle gruppen;
  gruppen.Load();
  EXPECT_EQ(week[0].entry.BoxFarbe, gruppen.GetFarbe(2));
  EXPECT_EQ(week[3].entry.Dnr, bert);
  EXPECT_EQ(week[3].entry.Art, agenda::kSpezialDay);
  EXPECT_EQ(week[3].entry.BoxFarbe, gruppen.GetFarbe(CGruppenTabelle::kGeburtstage));

  // The week after: Saturday to Monday shows on Monday.
  const std::vector<WeekEntry> next = WeekEntries(CDatum(5, 1, 2004));
  EXPECT_EQ(Shown(next), (std::vector<std::string>{"0 Reise", "1 Später"}));

  // A week inside one year shows its shown holidays in the holiday colour.
  const std::vector<WeekEntry> christmas = WeekEntries(CDatum(22, 12, 2003));
  ASSERT_EQ(Shown(christmas), (std::vector<std::string>{"4 " + CFeiertage::GetName(CFeiertage::kWeihnachten2)}));
  EXPECT_EQ(christmas[0].entry.BoxFarbe, agenda::kFeiertagFarbe);
  EXPECT_EQ(christmas[0].entry.Art, agenda::kAutomatisch);
  // A holiday has no start time, which marks it as lasting all day.
  EXPECT_TRUE(christmas[0].entry.BeginnZeit.IsNone());
}

TEST(WochenLogic, DayListsAreGluedToEachOtherAndTheHeader) {
  // As a page base might leave them after scaling: gaps and overlaps.
  DayRects scaled = {{
      {100, 30, 290, 200},  // Monday
      {292, 31, 480, 200},
      {483, 29, 670, 201},
      {100, 203, 291, 380},  // Thursday
      {290, 202, 481, 380},
      {484, 204, 668, 290},  // Saturday
      {484, 292, 669, 380},
  }};
  // The header's bottom and right edges are the fixed lines: the first row's tops move to 28, and
  // the right edges of Wednesday and Sunday move to 672.
  const geo::Rect header{100, 10, 672, 28};
  const DayRects r = GlueDays(scaled, header);
  for (int i : {0, 1, 2}) EXPECT_EQ(r[static_cast<size_t>(i)].top, header.bottom) << i;
  // Where neighbours disagree, the left one's right edge wins: Tuesday's left goes from 292 to
  // 290.
  EXPECT_EQ(r[1].left, r[0].right);
  EXPECT_EQ(r[2].left, r[1].right);
  EXPECT_EQ(r[2].right, header.right);
  // Monday's bottom, 200, sets the top of the whole second row, even below Wednesday, whose own
  // bottom is 201.
  for (int i : {3, 4, 5}) EXPECT_EQ(r[static_cast<size_t>(i)].top, r[0].bottom) << i;
  EXPECT_EQ(r[4].left, r[3].right);
  EXPECT_EQ(r[5].left, r[4].right);
  // Saturday and Sunday are stacked in the third column, so both start at Friday's right edge.
  EXPECT_EQ(r[6].left, r[4].right);
  EXPECT_EQ(r[6].top, r[5].bottom);
  EXPECT_EQ(r[6].right, header.right);
  // The other edges stay.
  EXPECT_EQ(r[0], (geo::Rect{100, 28, 290, 200}));
  EXPECT_EQ(r[3], (geo::Rect{100, 200, 291, 380}));
  EXPECT_EQ(r[5].right, 668);
  EXPECT_EQ(r[5].bottom, 290);
  EXPECT_EQ(r[6].bottom, 380);
}

TEST(WochenLogic, PrintedDaysShareTheLandscapePage) {
  // Each column is a third of the width, 400, and each row half the height, 400. Saturday and
  // Sunday share the last cell with 200 each.
  const DayRects r = PrintRects(geo::Rect{50, 40, 1250, 840});  // W 1200, H 800
  const DayRects expected = {{
      {50, 40, 450, 440},
      {450, 40, 850, 440},
      {850, 40, 1250, 440},
      {50, 440, 450, 840},
      {450, 440, 850, 840},
      {850, 440, 1250, 640},
      {850, 640, 1250, 840},
  }};
  for (int i = 0; i < kDays; ++i) EXPECT_EQ(r[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << i;
}

// The printed week says which week it is: number, dates and year; across a
// new year both dates carry theirs.
TEST(WochenLogic, ThePrintedWeekHasAHeadingWithNumberDatesAndYear) {
  // The first %s gets Monday's date without its year when both days lie in the same year, as in
  // 14.12., and with it otherwise, as in 28.12.2026. Days and months have two digits here, unlike
  // in the page header.
  const std::string format = "%d. Lumidarwoche – Montag, %s bis Sonntag, %s";
  struct Case {
    CDatum monday;
    const char* expected;
  } cases[] = {
      {CDatum(14, 12, 2026), "51. Lumidarwoche – Montag, 14.12. bis Sonntag, 20.12.2026"},
      {CDatum(11, 5, 2026), "20. Lumidarwoche – Montag, 11.05. bis Sonntag, 17.05.2026"},
      {CDatum(28, 12, 2026), "53. Lumidarwoche – Montag, 28.12.2026 bis Sonntag, 03.01.2027"},
      {CDatum(29, 12, 2025), "1. Lumidarwoche – Montag, 29.12.2025 bis Sonntag, 04.01.2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monday.Format());
    EXPECT_EQ(PrintHeading(c.monday, format), c.expected);
  }
  // An empty Monday gives no heading at all instead of a format filled with zeros.
  EXPECT_EQ(PrintHeading(CDatum(), format), "");

  // The heading band on top, the days below it as before.
  const PrintedWeek week = PrintLayout(geo::Rect{50, 40, 1250, 880}, 40);
  EXPECT_EQ(week.heading, (geo::Rect{50, 40, 1250, 80}));
  const DayRects days = PrintRects(geo::Rect{50, 80, 1250, 880});
  for (int i = 0; i < kDays; ++i) EXPECT_EQ(week.days[static_cast<size_t>(i)], days[static_cast<size_t>(i)]) << i;
  // Never more than a quarter of the page.
  EXPECT_EQ(PrintLayout(geo::Rect{0, 0, 400, 100}, 60).heading.Height(), 25);
}

}  // namespace
