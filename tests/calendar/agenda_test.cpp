/*
 * Checks the day list, the month list and the table of busy days against records that the tests
 * write themselves. Day and Month fetch the entries and turn them into strings, so one expectation
 * covers order, text, colours and record number together. The dnr values follow from the order in
 * which a test adds its records, counted from 0 and separately for appointments and special days.
 * Tests with address book birthdays call RebuildAdressGeburtstage after the last AddPerson and
 * before reading a list. The busy-day tests compare counts with hand-made probes and with a table
 * built record by record.
 */
#include "calendar/agenda.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/adressbuch.h"
#include "calendar/current_date.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/record_fixtures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pads to six digits so that colours line up with the literals in the expectations. Twelve bytes
// also hold the eight digits of a full 32-bit value and the terminator.
std::string Hex(uint32_t v) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(v));
  return buf;
}

// "kind text start-end sym= box= bar= done= dnr="
std::string Describe(const CAgendaEintrag& e) {
  // An entry without times prints "-----": two dashes for each empty time and one as the
  // separator.
  return std::to_string(e.Art) + " " + e.Text + " " + Hm(e.BeginnZeit) + "-" + Hm(e.EndeZeit) +
         " sym=" + std::to_string(e.Symbol) + " box=" + Hex(e.BoxFarbe) + " bar=" + Hex(e.BalkenFarbe) +
         " done=" + std::to_string(e.Erledigt) + " dnr=" + std::to_string(e.Dnr);
}

// "kind text first-last min= farbe= done= dnr="
std::string Describe(const CMonatsEintrag& e) {
  // The start is given in minutes since midnight, so 10:00 becomes 600; -1 stands for an entry
  // without a start time.
  return std::to_string(e.Art) + " " + e.Text + " " + e.Beginn.Format() + "-" + e.Ende.Format() +
         " min=" + std::to_string(e.BeginnMinuten) + " farbe=" + Hex(e.Farbe) + " done=" + std::to_string(e.Erledigt) +
         " dnr=" + std::to_string(e.Dnr);
}

// Keeps the order in which GetTagesEintraege delivers the entries, because the tests compare with
// ElementsAre and so check the order too.
std::vector<std::string> Day(const CDatum& date) {
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(date, entries);
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(Describe(e));
  return out;
}

// An explicit page date by default: asking for the shared one would set it.
std::vector<std::string> Month(int month, int year, const CDatum& pageDate = CDatum(10, 5, 2026)) {
  std::vector<CMonatsEintrag> entries;
  GetMonatsEintraege(month, year, entries, pageDate);
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(Describe(e));
  return out;
}

// Gives every agenda test a folder with an address book, no holidays shown and, at its end, no
// shared current date.
class AgendaTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    // A test that wants holidays has to name them itself, as FillApril2024 does; otherwise they
    // would turn up in lists expected to be empty.
    ShowHolidays({});
  }

  void TearDown() override {
    // The current date is shared state that would outlive the test and decide which special days a
    // later one sees.
    ClearCurrentDate();
    AdressbuchFolderTest::TearDown();
  }

  // A failed ASSERT_TRUE leaves just this helper, not the calling test; the test is still marked
  // as failed.
  static void SetGeburtstagFarbe(uint32_t colour) {
    CGruppenTabelle gruppen;
    gruppen.SetFarbe(CGruppenTabelle::kGeburtstage, colour);
    ASSERT_TRUE(gruppen.Save());
  }

  // Easter Monday 2024 is 1 April: one of everything around that date.
  void FillApril2024() {
    // Easter Sunday falls on 31 March and Easter Monday on 1 April, so the March and the April
    // list get one holiday each.
    ShowHolidays({CFeiertage::kOstersonntag, CFeiertage::kOstermontag});
    SetGeburtstagFarbe(0x123456);
    // The six appointments get the numbers 0 to 5 in this order, Gestern being 0 and Mai 5.
    // Inserting one in between shifts the dnr values in every expectation built on this data.
    AddTermin({CDatum(31, 3, 2024), CDatum(31, 3, 2024), "Gestern", CZeit(9, 0), CZeit(10, 0)});
    // The four numbers after the times are whole-day, done, group and symbol: timed, open, group
    // 1, symbol 3. The group selects the box colour, here C0C0FF.
    AddTermin({CDatum(1, 4, 2024), CDatum(1, 4, 2024), "Zahnarzt", CZeit(10, 0), CZeit(11, 30), 0, 0, 1, 3});
    AddTermin({CDatum(1, 4, 2024), CDatum(1, 4, 2024), "Urlaub", CZeit(), CZeit(), 1, 1, 2});
    // Stored with 10:00 to 11:00 but marked whole-day. The lists must go by the mark and drop the
    // times, giving "-----" and min=-1.
    AddTermin({CDatum(1, 4, 2024), CDatum(1, 4, 2024), "Seminar", CZeit(10, 0), CZeit(11, 0), 1, 0, 3});
    // Starts in March and ends on 2 April, so it has to appear on both tested days and in both
    // months.
    AddTermin({CDatum(28, 3, 2024), CDatum(2, 4, 2024), "Reise", CZeit(), CZeit(), 1, 0, 7});
    AddTermin({CDatum(2, 5, 2024), CDatum(2, 5, 2024), "Mai", CZeit(8, 0), CZeit(9, 0)});
    AddPerson("Anna Weiß", CDatum(1, 4, 1990));
    // A day later than Anna and Carla but added between them, which shows in the month list that
    // birthdays are not sorted by date.
    AddPerson("Bernd", CDatum(2, 4, 1990));
    AddPerson("Carla", CDatum(1, 4, 1985));
    ASSERT_TRUE(RebuildAdressGeburtstage());
    // Special days are numbered apart from the appointments: Bert is 0, Zukunft 1, Eltern 2, Firma
    // 3 and Andere 4.
    AddSpezialDay({"Bert", CDatum(1, 4, 2000)});
    // Dated six years after the shown April, so it must stay out of both lists; its number 1 is
    // therefore skipped in the expectations.
    AddSpezialDay({"Zukunft", CDatum(1, 4, 2030)});
    AddSpezialDay({"Eltern", CDatum(1, 4, 1996), CSpezialDay::kHochzeitstag});
    AddSpezialDay({"Firma", CDatum(1, 4, 2010), CSpezialDay::kAndererAnlass});
    AddSpezialDay({"Andere", CDatum(2, 4, 2000)});
  }
};

// The expected order is holidays, appointments, address book birthdays, special days, with the
// appointments in record order. Ages differ by source. Address book birthdays count up to 2026
// whatever year is shown, so 1990 gives 36. Special days count up to the shown year, so 2000 gives
// 24, and Firma, being another kind of occasion, gets no number. The bar is 8080FF for open
// appointments and 80FF20 for the done one and for everything that is not an appointment.
TEST_F(AgendaTest, DayShowsHolidaysAppointmentsBirthdaysAndSpecialDaysInOrder) {
  FillApril2024();
  EXPECT_THAT(Day(CDatum(1, 4, 2024)),
              ElementsAre("1 Ostermontag ----- sym=-1 box=A0D2D2 bar=80FF20 done=0 dnr=-1",
                          "0 Zahnarzt 10:00-11:30 sym=3 box=C0C0FF bar=8080FF done=0 dnr=1",
                          "0 Urlaub ----- sym=-1 box=CCFFC0 bar=80FF20 done=1 dnr=2",
                          "0 Seminar ----- sym=-1 box=FFCCC0 bar=8080FF done=0 dnr=3",
                          "0 Reise ----- sym=-1 box=FFFFFF bar=8080FF done=0 dnr=4",
                          "1 36. Geburtstag Anna Weiß ----- sym=81 box=123456 bar=80FF20 done=0 dnr=-1",
                          "1 41. Geburtstag Carla ----- sym=81 box=123456 bar=80FF20 done=0 dnr=-1",
                          "2 24. Geburtstag Bert ----- sym=81 box=123456 bar=80FF20 done=0 dnr=0",
                          "2 28. Hochzeitstag Eltern ----- sym=81 box=123456 bar=80FF20 done=0 dnr=2",
                          "2 Firma ----- sym=81 box=123456 bar=80FF20 done=0 dnr=3"));

  // The group table is read again for every refill.
  SetGeburtstagFarbe(0x654321);
  EXPECT_THAT(Day(CDatum(2, 4, 2024)),
              ElementsAre("0 Reise ----- sym=-1 box=FFFFFF bar=8080FF done=0 dnr=4",
                          "1 36. Geburtstag Bernd ----- sym=81 box=654321 bar=80FF20 done=0 dnr=-1",
                          "2 24. Geburtstag Andere ----- sym=81 box=654321 bar=80FF20 done=0 dnr=4"));
  // An empty date has no entries, and neither this nor the calls before may have raised a message
  // to the user.
  EXPECT_THAT(Day(CDatum()), IsEmpty());
  EXPECT_THAT(ui_.messages, IsEmpty());
}

// The month list has the order of the day list but covers several dates, and within a kind the
// entries are not sorted by day: Bernd on 2 April stands before Carla on 1 April. Each entry
// carries its first and last day in place of the symbol and bar.
TEST_F(AgendaTest, MonthShowsRangesStartMinutesAndColours) {
  FillApril2024();
  EXPECT_THAT(Month(4, 2024, CDatum(1, 4, 2024)),
              ElementsAre("1 Ostermontag 01.04.2024-01.04.2024 min=-1 farbe=A0D2D2 done=0 dnr=-1",
                          "0 Zahnarzt 01.04.2024-01.04.2024 min=600 farbe=C0C0FF done=0 dnr=1",
                          "0 Urlaub 01.04.2024-01.04.2024 min=-1 farbe=CCFFC0 done=1 dnr=2",
                          "0 Seminar 01.04.2024-01.04.2024 min=-1 farbe=FFCCC0 done=0 dnr=3",
                          "0 Reise 28.03.2024-02.04.2024 min=-1 farbe=FFFFFF done=0 dnr=4",
                          "1 36. Geburtstag Anna Weiß 01.04.2024-01.04.2024 min=-1 farbe=123456 done=0 dnr=-1",
                          "1 36. Geburtstag Bernd 02.04.2024-02.04.2024 min=-1 farbe=123456 done=0 dnr=-1",
                          "1 41. Geburtstag Carla 01.04.2024-01.04.2024 min=-1 farbe=123456 done=0 dnr=-1",
                          "2 24. Geburtstag Bert 01.04.2024-01.04.2024 min=-1 farbe=123456 done=0 dnr=0",
                          "2 28. Hochzeitstag Eltern 01.04.2024-01.04.2024 min=-1 farbe=123456 done=0 dnr=2",
                          "2 Firma 01.04.2024-01.04.2024 min=-1 farbe=123456 done=0 dnr=3",
                          "2 24. Geburtstag Andere 02.04.2024-02.04.2024 min=-1 farbe=123456 done=0 dnr=4"));
  // Reise keeps its full range up to 02.04.2024 here; ranges are not cut at the month's edge.
  // Gestern starts at 9:00, hence min=540.
  EXPECT_THAT(Month(3, 2024, CDatum(1, 4, 2024)),
              ElementsAre("1 Ostersonntag 31.03.2024-31.03.2024 min=-1 farbe=A0D2D2 done=0 dnr=-1",
                          "0 Gestern 31.03.2024-31.03.2024 min=540 farbe=FFFFFF done=0 dnr=0",
                          "0 Reise 28.03.2024-02.04.2024 min=-1 farbe=FFFFFF done=0 dnr=4"));
  // A month outside 1 to 12 gives an empty list.
  EXPECT_THAT(Month(13, 2024), IsEmpty());
}

// Both end days belong to the appointment, and the change of year must not cut it in any of the
// three views: day list, month list and busy-day table.
TEST_F(AgendaTest, AppointmentAcrossTheTurnOfTheYear) {
  AddTermin({CDatum(30, 12, 2024), CDatum(2, 1, 2025), "Silvester", CZeit(), CZeit(), 1});
  const std::string entry = "0 Silvester ----- sym=-1 box=FFFFFF bar=8080FF done=0 dnr=0";
  struct DayCase {
    CDatum date;
    bool shown;
  };
  // The day before and the day after are included to catch a range that is one day too long at
  // either end.
  const DayCase days[] = {{CDatum(29, 12, 2024), false}, {CDatum(30, 12, 2024), true}, {CDatum(31, 12, 2024), true},
                          {CDatum(1, 1, 2025), true},    {CDatum(2, 1, 2025), true},   {CDatum(3, 1, 2025), false}};
  for (const DayCase& c : days) {
    SCOPED_TRACE(c.date.Format());
    if (c.shown)
      EXPECT_THAT(Day(c.date), ElementsAre(entry));
    else
      EXPECT_THAT(Day(c.date), IsEmpty());
  }

  // One string serves December and January, as both months list the same whole range.
  const std::string monthEntry = "0 Silvester 30.12.2024-02.01.2025 min=-1 farbe=FFFFFF done=0 dnr=0";
  EXPECT_THAT(Month(11, 2024), IsEmpty());
  EXPECT_THAT(Month(12, 2024), ElementsAre(monthEntry));
  EXPECT_THAT(Month(1, 2025), ElementsAre(monthEntry));
  EXPECT_THAT(Month(2, 2025), IsEmpty());

  // The table holds a single year and is asked by day and month alone. After Fill(2024), 1.1.
  // means 1 January 2024 and is free; after Fill(2025), the same question finds the appointment,
  // while 31.12. now means the end of 2025.
  CTagesBelegung belegung;
  belegung.Fill(2024);
  EXPECT_EQ(belegung.GetYear(), 2024);
  EXPECT_EQ(belegung.GetCount(29, 12), 0);
  EXPECT_EQ(belegung.GetCount(30, 12), 1);
  EXPECT_EQ(belegung.GetCount(31, 12), 1);
  EXPECT_EQ(belegung.GetCount(1, 1), 0);
  belegung.Fill(2025);
  EXPECT_EQ(belegung.GetCount(1, 1), 1);
  EXPECT_EQ(belegung.GetCount(2, 1), 1);
  EXPECT_EQ(belegung.GetCount(3, 1), 0);
  EXPECT_EQ(belegung.GetCount(31, 12), 0);
}

// Born in 2000 and 1980, the two people show as 26 and 46 in 2023 as well as in 2024, since the
// age counts up to 2026 and not up to the shown year. No colour is saved here, so the birthdays
// come in 92EFF1.
TEST_F(AgendaTest, BirthdayOn29FebruaryAndAgeOfToday) {
  AddPerson("Schaltjahr", CDatum(29, 2, 2000));
  AddPerson("Anna", CDatum(12, 2, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());

  // In a year without 29 February the month list puts the birthday on the 28th. Entries keep the
  // order of the people, so the 28th comes before the 12th.
  EXPECT_THAT(Month(2, 2023),
              ElementsAre("1 26. Geburtstag Schaltjahr 28.02.2023-28.02.2023 min=-1 farbe=92EFF1 done=0 dnr=-1",
                          "1 46. Geburtstag Anna 12.02.2023-12.02.2023 min=-1 farbe=92EFF1 done=0 dnr=-1"));
  EXPECT_THAT(Month(2, 2024),
              ElementsAre("1 26. Geburtstag Schaltjahr 29.02.2024-29.02.2024 min=-1 farbe=92EFF1 done=0 dnr=-1",
                          "1 46. Geburtstag Anna 12.02.2024-12.02.2024 min=-1 farbe=92EFF1 done=0 dnr=-1"));
  // The day list goes differently from the month list here: in 2023 the birthday appears neither
  // on 28 February nor on 1 March, and it returns on the 29th in 2024.
  EXPECT_THAT(Day(CDatum(28, 2, 2023)), IsEmpty());
  EXPECT_THAT(Day(CDatum(1, 3, 2023)), IsEmpty());
  EXPECT_THAT(Day(CDatum(29, 2, 2024)),
              ElementsAre("1 26. Geburtstag Schaltjahr ----- sym=81 box=92EFF1 bar=80FF20 done=0 dnr=-1"));
  EXPECT_THAT(Month(3, 2023), IsEmpty());
}

// A special day appears from its own date on. The day list measures that against the shown day,
// the month list against the page date.
TEST_F(AgendaTest, SpecialDaysCountFromTheirDateOn) {
  AddSpezialDay({"Bert", CDatum(10, 5, 2000)});
  AddSpezialDay({"Zukunft", CDatum(10, 5, 2030)});
  AddSpezialDay({"Später", CDatum(20, 5, 2026), CSpezialDay::kAndererAnlass});
  AddSpezialDay({"Eltern", CDatum(3, 5, 1996), CSpezialDay::kHochzeitstag});
  AddSpezialDay({"Juni", CDatum(10, 6, 2000)});

  EXPECT_THAT(Day(CDatum(10, 5, 2026)),
              ElementsAre("2 26. Geburtstag Bert ----- sym=81 box=92EFF1 bar=80FF20 done=0 dnr=0"));
  // On its very first date an entry already counts, with the number 0: 2030 - 2030 for Zukunft
  // beside 2030 - 2000 = 30 for Bert.
  EXPECT_THAT(Day(CDatum(10, 5, 2030)),
              ElementsAre("2 30. Geburtstag Bert ----- sym=81 box=92EFF1 bar=80FF20 done=0 dnr=0",
                          "2 0. Geburtstag Zukunft ----- sym=81 box=92EFF1 bar=80FF20 done=0 dnr=1"));

  const std::string bert = "2 26. Geburtstag Bert 10.05.2026-10.05.2026 min=-1 farbe=92EFF1 done=0 dnr=0";
  const std::string spaeter = "2 Später 20.05.2026-20.05.2026 min=-1 farbe=92EFF1 done=0 dnr=2";
  const std::string eltern = "2 30. Hochzeitstag Eltern 03.05.2026-03.05.2026 min=-1 farbe=92EFF1 done=0 dnr=3";
  // Später is dated 20 May 2026, so it is hidden with the page on the 10th and shown with the page
  // on the 25th. Record order puts it between Bert and Eltern.
  EXPECT_THAT(Month(5, 2026, CDatum(10, 5, 2026)), ElementsAre(bert, eltern));
  EXPECT_THAT(Month(5, 2026, CDatum(25, 5, 2026)), ElementsAre(bert, spaeter, eltern));
  // Without a page date the shared current date decides.
  CurrentDate(CDatum(25, 5, 2026));
  // An empty page date makes GetMonatsEintraege use the shared date set in the line above, which
  // gives the same list as passing the 25th.
  EXPECT_THAT(Month(5, 2026, CDatum()), ElementsAre(bert, spaeter, eltern));
  ClearCurrentDate();
  // The page date, not the shown year, limits them.
  EXPECT_THAT(Month(5, 2020, CDatum(10, 5, 2026)),
              ElementsAre("2 20. Geburtstag Bert 10.05.2020-10.05.2020 min=-1 farbe=92EFF1 done=0 dnr=0",
                          "2 24. Hochzeitstag Eltern 03.05.2020-03.05.2020 min=-1 farbe=92EFF1 done=0 dnr=3"));
}

// An appointment needs both dates. With either one empty it is in no list and not in the table,
// not even on the one day that it does name.
TEST_F(AgendaTest, AppointmentsWithoutDatesShowNowhere) {
  AddTermin({CDatum(10, 5, 2026), CDatum(), "Ohne Ende"});
  AddTermin({CDatum(), CDatum(10, 5, 2026), "Ohne Beginn"});
  AddTermin({CDatum(), CDatum(), "Ohne alles"});
  EXPECT_THAT(Day(CDatum(10, 5, 2026)), IsEmpty());
  EXPECT_THAT(Day(CDatum(11, 5, 2026)), IsEmpty());
  EXPECT_THAT(Month(5, 2026), IsEmpty());
  CTagesBelegung belegung;
  belegung.Fill(2026);
  EXPECT_EQ(belegung.GetCount(10, 5), 0);
}

// DatumImJahr keeps day and month and exchanges the year. 29 February becomes the 28th where the
// year has none, and the result is empty for an empty date as well as for the year 2101.
TEST(DatumImJahrTest, PlacesTheDayInTheYear) {
  struct Case {
    CDatum date;
    int year;
    CDatum expected;
  };
  const Case cases[] = {
      {CDatum(29, 2, 2000), 2023, CDatum(28, 2, 2023)},
      {CDatum(29, 2, 2000), 2024, CDatum(29, 2, 2024)},
      {CDatum(31, 12, 1980), 2026, CDatum(31, 12, 2026)},
      {CDatum(10, 5, 2000), 2101, CDatum()},
      {CDatum(), 2026, CDatum()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.Format() + " in " + std::to_string(c.year));
    // Compared as text, so that a failure prints readable dates and two empty dates count as
    // equal.
    EXPECT_EQ(DatumImJahr(c.date, c.year).Format(), c.expected.Format());
  }
}

// Busy-day table.

struct Probe {
  // A day of the table's year and the count expected for it, so {31, 12, 1} means one entry on 31
  // December.
  int day, month, count;
};

// Uses EXPECT, so one wrong day does not hide the others; the trace names the day, such as
// "31.12".
void ExpectCounts(const CTagesBelegung& table, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.day) + "." + std::to_string(p.month));
    EXPECT_EQ(table.GetCount(p.day, p.month), p.count);
  }
}

// Every case runs against a cleared table for 2024. A range is cut to that year, so 30.12.2024 to
// 02.01.2025 marks two days in December and leaves 1 January 2024 at 0. A range that runs
// backwards or has no end marks nothing.
TEST(TagesBelegungTest, AddRangeCountsOnlyDaysOfTheYear) {
  struct Case {
    const char* what;
    CDatum first, last;
    // The probe lists live as long as the cases array that they initialise; a Case copied out of
    // this function would point to lists that are gone.
    std::initializer_list<Probe> probes;
  };
  const Case cases[] = {
      {"into the next year", CDatum(30, 12, 2024), CDatum(2, 1, 2025), {{29, 12, 0}, {30, 12, 1}, {31, 12, 1}, {1, 1, 0}}},
      {"from the year before", CDatum(30, 12, 2023), CDatum(2, 1, 2024), {{1, 1, 1}, {2, 1, 1}, {3, 1, 0}, {30, 12, 0}}},
      {"over the whole year", CDatum(1, 1, 2023), CDatum(31, 12, 2025), {{1, 1, 1}, {29, 2, 1}, {31, 12, 1}}},
      {"inside a month", CDatum(28, 2, 2024), CDatum(1, 3, 2024), {{27, 2, 0}, {28, 2, 1}, {29, 2, 1}, {1, 3, 1}, {2, 3, 0}}},
      {"another year", CDatum(1, 1, 2023), CDatum(31, 12, 2023), {{1, 1, 0}, {31, 12, 0}}},
      {"backwards", CDatum(5, 3, 2024), CDatum(1, 3, 2024), {{1, 3, 0}, {3, 3, 0}, {5, 3, 0}}},
      {"empty end", CDatum(5, 3, 2024), CDatum(), {{5, 3, 0}, {31, 12, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTagesBelegung table;
    table.Clear(2024);
    table.AddRange(c.first, c.last);
    ExpectCounts(table, c.probes);
  }
}

// Removing from a day that is already at 0 must leave it there. If counts could turn negative, the
// four removals of 1 March would take it to -4, and the later AddRange would give -3 instead of 1.
TEST(TagesBelegungTest, RemoveRangeStopsAtZeroAndClearResets) {
  CTagesBelegung table;
  table.Clear(2024);
  table.RemoveRange(CDatum(1, 3, 2024), CDatum(2, 3, 2024));
  ExpectCounts(table, {{1, 3, 0}, {2, 3, 0}});

  table.AddRange(CDatum(2, 3, 2024), CDatum(2, 3, 2024));
  table.AddRange(CDatum(2, 3, 2024), CDatum(3, 3, 2024));
  // Before this call 2 March stands at 2 and 3 March at 1; one removal takes one off each, leaving
  // 1 and 0.
  table.RemoveRange(CDatum(1, 3, 2024), CDatum(3, 3, 2024));
  ExpectCounts(table, {{1, 3, 0}, {2, 3, 1}, {3, 3, 0}});
  table.RemoveRange(CDatum(1, 3, 2024), CDatum(3, 3, 2024));
  table.RemoveRange(CDatum(1, 3, 2024), CDatum(3, 3, 2024));
  table.AddRange(CDatum(1, 3, 2024), CDatum(3, 3, 2024));
  // The last two probes ask for day 0 and month 13, which read as 0 and not as a neighbouring
  // cell.
  ExpectCounts(table, {{1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {0, 3, 0}, {1, 13, 0}});

  table.Clear(2025);
  EXPECT_EQ(table.GetYear(), 2025);
  ExpectCounts(table, {{1, 3, 0}, {2, 3, 0}});
}

// Holidays and address book birthdays are present but must not be counted: 1 May and 15 June stay
// at 0, and New Year's Day has 1 from Lang alone.
TEST_F(AgendaTest, FillCountsAppointmentsAndSpecialDaysOnly) {
  ShowHolidays({CFeiertage::kNeujahr, CFeiertage::kMaifeiertag});
  AddTermin({CDatum(10, 3, 2024), CDatum(10, 3, 2024), "Früh", CZeit(8, 0), CZeit(9, 0)});
  AddTermin({CDatum(10, 3, 2024), CDatum(10, 3, 2024), "Ganztags", CZeit(), CZeit(), 1, 1});
  AddTermin({CDatum(28, 2, 2023), CDatum(2, 3, 2024), "Lang", CZeit(), CZeit(), 1});
  AddSpezialDay({"Schaltjahr", CDatum(29, 2, 2000)});
  AddSpezialDay({"Zukunft", CDatum(10, 5, 2030)});
  AddSpezialDay({"Ohne Datum", CDatum()});
  AddPerson("Anna", CDatum(15, 6, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());

  CTagesBelegung table;
  table.Clear(2024);
  table.AddRange(CDatum(20, 7, 2024), CDatum(20, 7, 2024));  // gone after the fill
  table.Fill(2024);
  // The 2 on 10 March comes from Früh and Ganztags, the 2 on 29 February from Lang and Schaltjahr.
  // Lang ends on 2 March, so the 3rd is free.
  ExpectCounts(table, {{10, 3, 2}, {1, 1, 1}, {29, 2, 2}, {2, 3, 1}, {3, 3, 0}, {1, 5, 0}, {15, 6, 0}, {10, 5, 0}, {20, 7, 0}});
  table.Fill(2023);
  // In 2023 the 29 February entry counts on the 28th, the day on which Lang begins, which makes 2
  // there.
  ExpectCounts(table, {{27, 2, 0}, {28, 2, 2}, {10, 3, 1}, {31, 12, 1}});
  table.Fill(2030);
  // Zukunft counts from 2030 on, so 10 May has 1 here but 0 in 2024 and 2026.
  ExpectCounts(table, {{10, 5, 1}, {28, 2, 1}});
  table.Fill(2026);
  ExpectCounts(table, {{10, 5, 0}, {28, 2, 1}});
}

// The page keeps the table up to date record by record; each record must
// count exactly as the fill counts it, or marks drift after a few changes.
TEST_F(AgendaTest, OneRecordAddedOrRemovedCountsAsTheFillCountsIt) {
  // The records cover the cases in which a single add could differ from the fill: a range over the
  // year's end, empty dates, another year, 29 February and a special day that starts later.
  AddTermin({CDatum(10, 3, 2024), CDatum(10, 3, 2024), "Früh", CZeit(8, 0), CZeit(9, 0)});
  AddTermin({CDatum(28, 12, 2023), CDatum(2, 1, 2024), "Jahreswechsel", CZeit(), CZeit(), 1});
  AddTermin({CDatum(), CDatum(), "Ohne Datum"});
  AddTermin({CDatum(5, 5, 2025), CDatum(5, 5, 2025), "Nächstes Jahr"});
  AddSpezialDay({"Schaltjahr", CDatum(29, 2, 2000)});
  AddSpezialDay({"Zukunft", CDatum(10, 5, 2030)});
  AddSpezialDay({"Ohne Datum", CDatum()});

  // Reads 12 * 31 cells, including days that do not exist such as 31 February, so a count put
  // there by mistake is noticed too.
  auto counts = [](const CTagesBelegung& t) {
    std::vector<int> all;
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) all.push_back(t.GetCount(d, m));
    return all;
  };
  for (int year : {2023, 2024, 2030}) {
    SCOPED_TRACE(year);
    CTagesBelegung filled;
    filled.Fill(year);
    CTagesBelegung built;
    built.Clear(year);
    // The same termin and tag run through their files a second time below. That relies on
    // NextRecord starting from the front again once it has returned false.
    CTermin termin;
    while (termin.NextRecord()) built.AddTermin(termin);
    CSpezialDay tag;
    while (tag.NextRecord()) built.AddSpezialDay(tag);
    EXPECT_EQ(counts(built), counts(filled));

    while (termin.NextRecord()) filled.RemoveTermin(termin);
    while (tag.NextRecord()) filled.RemoveSpezialDay(tag);
    // Taking every record out again must empty the table completely, or removal and fill disagree
    // about some record.
    EXPECT_EQ(counts(filled), std::vector<int>(12 * 31, 0));
  }
}

// What one record shows on a date is what the day's list shows for it.
TEST_F(AgendaTest, OneRecordShowsAsInTheDaysList) {
  FillApril2024();
  const CDatum date(1, 4, 2024);
  std::vector<CAgendaEintrag> day;
  GetTagesEintraege(date, day);
  CGruppenTabelle gruppen;
  // Loaded after FillApril2024 has saved the birthday colour, so that single entries get the same
  // 123456 as the list.
  gruppen.Load();
  std::vector<std::string> single;
  // Appointments and special days are read again by their number and built singly, with the shown
  // year passed for the anniversary. The predicates must agree that the record belongs to the day.
  for (const CAgendaEintrag& e : day) {
    if (e.Art == agenda::kTermin) {
      CTermin termin;
      ASSERT_TRUE(termin.ReadAt(e.Dnr));
      EXPECT_TRUE(TerminAmTag(termin, date));
      single.push_back(Describe(TerminEintrag(termin, gruppen)));
    } else if (e.Art == agenda::kSpezialDay) {
      CSpezialDay tag;
      ASSERT_TRUE(tag.ReadAt(e.Dnr));
      EXPECT_TRUE(SpezialDayAmTag(tag, date));
      single.push_back(Describe(SpezialDayEintrag(tag, 2024, gruppen)));
    } else {
      // Holidays and address book birthdays have dnr=-1 and so no record to read back; they are
      // taken over to keep both lists the same length.
      single.push_back(Describe(e));
    }
  }
  std::vector<std::string> listed;
  for (const CAgendaEintrag& e : day) listed.push_back(Describe(e));
  EXPECT_EQ(single, listed);
  // Keeps the comparison from passing on two lists that are empty or nearly so.
  ASSERT_GE(listed.size(), 4u);

  // The predicates work on records that were never stored. These two check the negative side,
  // which the loop above cannot reach.
  CTermin gestern;
  gestern.Init();
  gestern.Beginn = gestern.Ende = CDatum(31, 3, 2024);
  EXPECT_FALSE(TerminAmTag(gestern, date));
  CSpezialDay spaeter;
  spaeter.Init();
  spaeter.Datum = CDatum(1, 4, 2025);
  EXPECT_FALSE(SpezialDayAmTag(spaeter, date));
  EXPECT_TRUE(SpezialDayAmTag(spaeter, CDatum(1, 4, 2025)));
}

}  // namespace
