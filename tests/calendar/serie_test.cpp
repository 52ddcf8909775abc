/*
 * Checks recurring appointments against real data files: how a rule and its exceptions turn into
 * occurrences, and how changes to one, the following or all occurrences are stored. A test stores
 * a series through AddSerie, acts on it through a reference from RefOfNumber and the occurrence's
 * date, and then mostly compares the lines that Shown reads back. The stable number ties these
 * steps together, while the reference also carries the state the record had when it was read. A
 * reference taken before another write is therefore refused, which is why the tests fetch a new
 * one for each further change. The last tests follow the same data into the busy table, the
 * reminders and the cleanup.
 */
#include "calendar/serie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/tages_belegung.h"
#include "platform/clock.h"
#include "storage/record_file.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SerieTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The day and month lists are checked with exact sizes and positions, so no holiday may add an
    // entry of its own, for example on 1 or 6 January.
    ShowHolidays({});
  }
  void TearDown() override {
    // The switch is static and outlives a test. Turning it on here keeps a test that ends early
    // with the filters off from changing how the next one reads.
    CRecordFile::SetSlotFiltersForTesting(true);
    DataFolderTest::TearDown();
  }

  // A series as the dialog stores it: the rule set on the record, then the
  // append. Its stable number.
  int32_t AddSerie(const TerminFields& fields, const std::string& rrule, const CDatum& heute = CDatum(1, 1, 2027)) {
    // The plain appointment is appended first, then read back, given its rule and written over
    // itself. The read supplies the slot and number that the write and the returned value depend
    // on.
    const int slot = AddTermin(fields);
    CTermin t = ReadTermin(slot);
    CSerienRegel regel;
    EXPECT_EQ(RegelAusRRule(rrule, t.Beginn, regel), SerienFehler::kKeiner) << rrule;
    // This may move the start, end and reminder to the first day the rule allows, so the stored
    // dates can differ from those in fields.
    EXPECT_TRUE(SetzeSerie(t, regel, heute)) << rrule;
    EXPECT_TRUE(t.WriteRecord());
    return t.Nummer;
  }

  static CTermin ByNumber(int32_t nummer) {
    CTermin t;
    const int slot = TerminFile().FindNumber(nummer);
    EXPECT_GE(slot, 0) << nummer;
    // A missing number is reported as a failure but does not stop the test; the caller then gets a
    // default record instead of a read from a negative slot.
    if (slot >= 0) {
      EXPECT_TRUE(t.ReadAt(slot));
    }
    return t;
  }

  static CEintragRef RefOfNumber(int32_t nummer) {
    // Slot and state come from the record as it is stored now, so the reference is good until the
    // next write to that record. The date stays empty because the occurrence is passed to the
    // changing calls as an argument of its own.
    const CTermin t = ByNumber(nummer);
    return CEintragRef{nummer, t.Dnr, t.Stand, CDatum()};
  }

  // "dd.mm.yyyy text [done] [#series]" for every appointment shown in the
  // days, read afresh from the files.
  static std::vector<std::string> Shown(const CDatum& first, const CDatum& last) {
    std::vector<std::string> out;
    // The lines come record by record, with the dates ascending within one series, and are not
    // sorted by date across records. Expected lists must follow the order in which the records
    // were added.
    ForEachTerminVorkommen(first, last, [&](const CTermin& t, const CVorkommen& v, uint64_t) {
      std::string s = t.Beginn.Format() + " " + t.GetText();
      // The end is added only when it differs from the start, so a one-day entry has no second
      // date.
      if (t.Ende != t.Beginn) s += "-" + t.Ende.Format();
      if (t.Erledigt) s += " done";
      if (v.Serie()) s += " #" + std::to_string(t.Nummer);
      out.push_back(s);
    });
    return out;
  }
};

TEST_F(SerieTest, OccurrencesShowOnTheirDaysBesideOrdinaryAppointments) {
  // Monday 4 January 2027.
  const int32_t serie = AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor", CZeit(19, 0), CZeit(21, 0)},
                                 "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=4");
  AddTermin({CDatum(5, 1, 2027), CDatum(5, 1, 2027), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  const std::string s = " #" + std::to_string(serie);
  // COUNT=4 over Mondays and Wednesdays gives 4, 6, 11 and 13 January. The dentist on the 5th
  // comes last because its record was added after the series.
  EXPECT_THAT(Shown(CDatum(1, 1, 2027), CDatum(31, 1, 2027)),
              ElementsAre("04.01.2027 Chor" + s, "06.01.2027 Chor" + s, "11.01.2027 Chor" + s, "13.01.2027 Chor" + s,
                          "05.01.2027 Zahnarzt"));

  std::vector<CAgendaEintrag> day;
  GetTagesEintraege(CDatum(13, 1, 2027), day);
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day[0].Nummer, serie);
  EXPECT_EQ(day[0].Vorkommen, CDatum(13, 1, 2027));
  EXPECT_EQ(day[0].BeginnZeit, CZeit(19, 0));
  // 18 January is a Monday and fits the rule, but the four occurrences were used up on the 13th.
  GetTagesEintraege(CDatum(18, 1, 2027), day);
  EXPECT_THAT(day, IsEmpty());

  std::vector<CMonatsEintrag> month;
  GetMonatsEintraege(1, 2027, month, CDatum(1, 1, 2027));
  // Four occurrences and one ordinary appointment. The latter is at index 4 although it falls on
  // the 5th, and its empty occurrence date is what tells it from a series entry.
  ASSERT_EQ(month.size(), 5u);
  EXPECT_EQ(month[3].Beginn, CDatum(13, 1, 2027));
  EXPECT_EQ(month[3].Vorkommen, CDatum(13, 1, 2027));
  EXPECT_TRUE(month[4].Vorkommen.IsEmpty());
}

TEST_F(SerieTest, SeveralDayOccurrencesReachIntoTheRangeFromBefore) {
  // Friday to Sunday, every week.
  AddSerie({CDatum(1, 1, 2027), CDatum(3, 1, 2027), "Hütte", CZeit(), CZeit(), 1}, "FREQ=WEEKLY");
  // The occurrence of 8 to 10 January begins before the range and touches it only with its last
  // day; that of 15 to 17 January touches it only with its first. Both must be found and keep
  // their full span.
  EXPECT_THAT(Shown(CDatum(10, 1, 2027), CDatum(15, 1, 2027)),
              ElementsAre(::testing::StartsWith("08.01.2027 Hütte-10.01.2027"),
                          ::testing::StartsWith("15.01.2027 Hütte-17.01.2027")));
}

TEST_F(SerieTest, AStartOutOfStepMovesToTheFirstOccurrence) {
  // A Wednesday start for a Monday rule; the reminder keeps its lead.
  const int32_t serie = AddSerie({CDatum(6, 1, 2027), CDatum(6, 1, 2027), "Sport", CZeit(18, 0), CZeit(19, 0), 0, 0,
                                  0, -1, CDatum(5, 1, 2027), CZeit(8, 0)},
                                 "FREQ=WEEKLY;BYDAY=MO");
  // The first Monday after Wednesday the 6th is the 11th, so everything moves by five days: the
  // reminder goes from the 5th to the 10th and is still one day ahead.
  const CTermin t = ByNumber(serie);
  EXPECT_EQ(t.Beginn, CDatum(11, 1, 2027));
  EXPECT_EQ(t.Ende, CDatum(11, 1, 2027));
  EXPECT_EQ(t.Erinnerung, CDatum(10, 1, 2027));
  CSerienDaten daten;
  ASSERT_TRUE(LeseSerie(t, daten));
  EXPECT_EQ(daten.ErinnerungVorkommen, CDatum(11, 1, 2027));
  // A rule without COUNT or UNTIL still gets a finite end date, so range checks need no special
  // case for an empty one.
  EXPECT_EQ(daten.SerienEnde, CDatum(31, 12, 2100));
}

TEST_F(SerieTest, EachExceptionReachesOnlyItsOccurrence) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor", CZeit(19, 0), CZeit(21, 0)}, "FREQ=WEEKLY;COUNT=4");
  const std::string s = " #" + std::to_string(serie);

  // The four Mondays are 4, 11, 18 and 25 January. The 11th is deleted, the 18th done and the 25th
  // moved, which leaves the 4th to show that an untouched occurrence stays as it was.
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(serie), CDatum(11, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(serie), CDatum(18, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  CSerienDaten daten;
  const CTermin stored = ByNumber(serie);
  ASSERT_TRUE(LeseSerie(stored, daten));
  // This yields the series record with the dates of the chosen occurrence. The edits are made on
  // that copy, and the stored series keeps its own start.
  CTermin moved = TerminAmVorkommen(stored, daten, CDatum(25, 1, 2027), nullptr);
  moved.Beginn = moved.Ende = CDatum(26, 1, 2027);
  moved.SetText("Chor (verlegt)");
  CTermin out;
  ASSERT_EQ(AendereVorkommen(RefOfNumber(serie), CDatum(25, 1, 2027), SerienUmfang::kNurDieser, moved, out),
            EintragStatus::kOk);
  // The replacement is an ordinary record with a number of its own, so it is listed without the
  // series mark.
  EXPECT_FALSE(IstSerie(out));
  EXPECT_NE(out.Nummer, serie);

  EXPECT_THAT(Shown(CDatum(1, 1, 2027), CDatum(31, 1, 2027)),
              ElementsAre("04.01.2027 Chor" + s, "18.01.2027 Chor done" + s, "26.01.2027 Chor (verlegt)"));
  // Done is never written onto the series record: an older cleanup keys on it.
  EXPECT_EQ(ByNumber(serie).Erledigt, 0);

  // Done again for a single occurrence can be taken back.
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(serie), CDatum(18, 1, 2027), SerienUmfang::kNurDieser, false),
            EintragStatus::kOk);
  // Marking the whole series done reaches the occurrences of the 4th and 18th, but not the
  // replacement on the 26th, which has its own done flag.
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(serie), CDatum(4, 1, 2027), SerienUmfang::kAlle), EintragStatus::kOk);
  EXPECT_THAT(Shown(CDatum(1, 1, 2027), CDatum(31, 1, 2027)),
              ElementsAre("04.01.2027 Chor done" + s, "18.01.2027 Chor done" + s, "26.01.2027 Chor (verlegt)"));
}

TEST_F(SerieTest, ThisAndTheFollowingSplitTheSeriesAndCountOn) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Kurs", CZeit(10, 0), CZeit(11, 0)}, "FREQ=WEEKLY;COUNT=6");
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(serie), CDatum(25, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);

  CSerienDaten daten;
  const CTermin stored = ByNumber(serie);
  ASSERT_TRUE(LeseSerie(stored, daten));
  CTermin neu = TerminAmVorkommen(stored, daten, CDatum(18, 1, 2027), nullptr);
  neu.BeginnZeit = CZeit(14, 0);
  neu.EndeZeit = CZeit(15, 0);
  neu.SetText("Kurs neu");
  CTermin out;
  // Six Mondays run from 4 January to 8 February. Two stay with the old series, so the new one
  // takes over a count of four: 18 and 25 January, 1 and 8 February. Starting again at six would
  // run on to 22 February, which the range up to the end of March would reveal.
  ASSERT_EQ(AendereVorkommen(RefOfNumber(serie), CDatum(18, 1, 2027), SerienUmfang::kDieserUndFolgende, neu, out),
            EintragStatus::kOk);
  const int32_t zweite = out.Nummer;
  ASSERT_NE(zweite, serie);

  std::vector<std::string> shown;
  // Shown leaves out the time of day, and the time is what differs between the two halves here, so
  // the lines are built separately.
  ForEachTerminVorkommen(CDatum(1, 1, 2027), CDatum(31, 3, 2027), [&](const CTermin& t, const CVorkommen&, uint64_t) {
    shown.push_back(t.Beginn.Format() + " " + t.BeginnZeit.Format() + " " + t.GetText());
  });
  // 25 January stays deleted: its exception went with the new series.
  EXPECT_THAT(shown, ElementsAre("04.01.2027 10:00 Uhr Kurs", "11.01.2027 10:00 Uhr Kurs", "18.01.2027 14:00 Uhr Kurs neu",
                                 "01.02.2027 14:00 Uhr Kurs neu", "08.02.2027 14:00 Uhr Kurs neu"));
  CSerienDaten alt;
  ASSERT_TRUE(LeseSerie(ByNumber(serie), alt));
  // The old rule now ends the day before the split, while the stored end of the series is the day
  // of its last real occurrence, the 11th.
  EXPECT_EQ(alt.Regel.Bis, CDatum(17, 1, 2027));
  EXPECT_EQ(alt.SerienEnde, CDatum(11, 1, 2027));
}

TEST_F(SerieTest, DeletingTheWholeSeriesTakesItsExceptionsAndReplacements) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor", CZeit(19, 0), CZeit(21, 0)}, "FREQ=WEEKLY");
  AddTermin({CDatum(5, 1, 2027), CDatum(5, 1, 2027), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  CSerienDaten daten;
  const CTermin stored = ByNumber(serie);
  ASSERT_TRUE(LeseSerie(stored, daten));
  CTermin moved = TerminAmVorkommen(stored, daten, CDatum(11, 1, 2027), nullptr);
  moved.Beginn = moved.Ende = CDatum(12, 1, 2027);
  CTermin out;
  ASSERT_EQ(AendereVorkommen(RefOfNumber(serie), CDatum(11, 1, 2027), SerienUmfang::kNurDieser, moved, out),
            EintragStatus::kOk);

  // "This and the following" on the first occurrence is the whole series.
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(serie), CDatum(4, 1, 2027), SerienUmfang::kDieserUndFolgende),
            EintragStatus::kOk);
  // The replacement on 12 January is a separate record and yet goes with its series; the unrelated
  // appointment of the 5th must survive.
  EXPECT_THAT(Shown(CDatum(1, 1, 2027), CDatum(31, 12, 2027)), ElementsAre("05.01.2027 Zahnarzt"));
  CAusnahmen ausnahmen;
  ASSERT_TRUE(ausnahmen.Load());
  EXPECT_FALSE(ausnahmen.HasSerie(serie));
}

TEST_F(SerieTest, AChangeOfAnotherProgramMeanwhileIsRefusedAndWritesNothing) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor", CZeit(19, 0), CZeit(21, 0)}, "FREQ=DAILY;COUNT=5");
  // Taken before the other write on purpose: the text change below makes this reference out of
  // date.
  const CEintragRef shown = RefOfNumber(serie);
  CTermin other = ByNumber(serie);
  other.SetText("Chor (anders)");
  ASSERT_TRUE(other.WriteRecord());

  EXPECT_EQ(LoescheVorkommen(shown, CDatum(5, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kGeaendert);
  EXPECT_EQ(ErledigeVorkommen(shown, CDatum(5, 1, 2027), SerienUmfang::kAlle), EintragStatus::kGeaendert);
  // No exception was stored before, so a missing file proves that the refused calls stopped before
  // writing one. Had the deletion been carried out, the count below would be four instead of five.
  EXPECT_FALSE(platform::FileExists(AusnahmenFile().GetFilePath()));
  EXPECT_EQ(Shown(CDatum(1, 1, 2027), CDatum(31, 1, 2027)).size(), 5u);
}

TEST_F(SerieTest, AnOlderReaderSeesTheFirstOccurrenceAndKeepsTheRule) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor", CZeit(19, 0), CZeit(21, 0)}, "FREQ=MONTHLY;BYDAY=1MO");
  const std::vector<unsigned char> before = ReadBytes("termin.dat");
  // A program that knows nothing of rules reads the record, changes its
  // text and writes it back: the reserved bytes travel along.
  CTermin t = ByNumber(serie);
  EXPECT_EQ(t.Beginn, CDatum(4, 1, 2027));
  EXPECT_EQ(t.Ende, CDatum(4, 1, 2027));
  t.SetText("Chor!");
  ASSERT_TRUE(t.WriteRecord());
  const std::vector<unsigned char> after = ReadBytes("termin.dat");
  ASSERT_EQ(before.size(), after.size());
  // Records lie one after another at a fixed size, so the slot times that size, plus the offset
  // within the record, finds the reserved bytes. Only this span is compared, since the text is
  // meant to differ.
  const size_t at = static_cast<size_t>(t.Dnr) * CTermin::kSize + CTermin::kReservedOffset;
  EXPECT_TRUE(std::equal(before.begin() + at, before.begin() + at + CTermin::kReservedSize, after.begin() + at));
  // The rule must still work after the rewrite, not just keep its bytes: the first Monday of
  // February 2027 is the 1st.
  EXPECT_THAT(Shown(CDatum(1, 2, 2027), CDatum(28, 2, 2027)), ElementsAre("01.02.2027 Chor! #" + std::to_string(serie)));
}

TEST_F(SerieTest, TheSlotFilterLetsThroughWhatAFullPassShows) {
  AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Offen", CZeit(19, 0), CZeit(21, 0)}, "FREQ=WEEKLY");
  AddSerie({CDatum(1, 1, 2027), CDatum(3, 1, 2027), "Bis Juni", CZeit(), CZeit(), 1},
           "FREQ=MONTHLY;UNTIL=20270601");
  AddSerie({CDatum(31, 1, 2027), CDatum(31, 1, 2027), "Letzter", CZeit(), CZeit(), 1}, "FREQ=MONTHLY;BYMONTHDAY=-1");
  AddTermin({CDatum(5, 1, 2027), CDatum(5, 1, 2027), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  const struct {
    // The ranges sit at the edges where a filter could skip too much: the first day of a series,
    // the tail of an occurrence past UNTIL, a short month, the last days before the stored end in
    // 2100, a year before all entries, and a change of month.
    CDatum first, last;
  } ranges[] = {{CDatum(1, 1, 2027), CDatum(1, 1, 2027)},   {CDatum(2, 6, 2027), CDatum(3, 6, 2027)},
                {CDatum(1, 2, 2027), CDatum(28, 2, 2027)},  {CDatum(28, 12, 2100), CDatum(31, 12, 2100)},
                {CDatum(1, 1, 2026), CDatum(31, 12, 2026)}, {CDatum(30, 4, 2027), CDatum(2, 5, 2027)}};
  for (const auto& r : ranges) {
    // The same range is read with the filter on and then off. The unfiltered pass is the measure,
    // so a slot wrongly skipped shows up as a missing line.
    CRecordFile::SetSlotFiltersForTesting(true);
    const std::vector<std::string> filtered = Shown(r.first, r.last);
    CRecordFile::SetSlotFiltersForTesting(false);
    EXPECT_EQ(filtered, Shown(r.first, r.last)) << r.first.Format() << "-" << r.last.Format();
  }
  CRecordFile::SetSlotFiltersForTesting(true);
  // The June occurrence of the until-June series reaches into the 2nd.
  EXPECT_THAT(Shown(CDatum(2, 6, 2027), CDatum(30, 6, 2027)),
              ElementsAre(::testing::StartsWith("07.06.2027 Offen"), ::testing::StartsWith("14.06.2027 Offen"),
                          ::testing::StartsWith("21.06.2027 Offen"), ::testing::StartsWith("28.06.2027 Offen"),
                          ::testing::StartsWith("01.06.2027 Bis Juni-03.06.2027"),
                          ::testing::StartsWith("30.06.2027 Letzter")));
}

TEST_F(SerieTest, TheBusyTableCountsTheOccurrencesThatShow) {
  const int32_t serie =
      AddSerie({CDatum(4, 1, 2027), CDatum(5, 1, 2027), "Messe", CZeit(), CZeit(), 1}, "FREQ=MONTHLY;COUNT=3");
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(serie), CDatum(4, 2, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  CTagesBelegung table;
  table.Fill(2027);
  const struct {
    // The deleted February occurrence still uses up one of the three, so March is the last and 4
    // April counts zero. Both days of an occurrence count, and both vanish when it is deleted.
    int day, month, count;
  } cases[] = {{4, 1, 1}, {5, 1, 1}, {6, 1, 0}, {4, 2, 0}, {5, 2, 0}, {4, 3, 1}, {5, 3, 1}, {4, 4, 0}};
  for (const auto& c : cases) EXPECT_EQ(table.GetCount(c.day, c.month), c.count) << c.day << "." << c.month;
}

TEST_F(SerieTest, EachOccurrenceRemindsInTurn) {
  // At 09:00 the reminder set for 08:00 the same day is already due but unanswered, and it must
  // still be offered.
  platform::ScopedClock clock(LocalTimeAt(10, 1, 2027, 9, 0));
  // Daily from the 11th, reminder the day before at 08:00.
  const int32_t serie = AddSerie({CDatum(11, 1, 2027), CDatum(11, 1, 2027), "Tabletten", CZeit(9, 0), CZeit(9, 30), 0,
                                  0, 0, -1, CDatum(10, 1, 2027), CZeit(8, 0)},
                                 "FREQ=DAILY;COUNT=3", CDatum(10, 1, 2027));
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(serie), CDatum(12, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);

  CErinnerung r = NextReminder(true);
  EXPECT_EQ(r.Datum, CDatum(10, 1, 2027));
  EXPECT_EQ(r.Zeit, CZeit(8, 0));
  EXPECT_EQ(r.Nummer, serie);
  CTermin source;
  ASSERT_TRUE(ReadReminderSource(r, source));
  EXPECT_EQ(source.Beginn, CDatum(11, 1, 2027));

  // Done answers that occurrence only; the deleted 12th is skipped.
  ASSERT_TRUE(AnswerReminder(r, true, false));
  r = NextReminder(true);
  EXPECT_EQ(r.Datum, CDatum(12, 1, 2027));
  ASSERT_TRUE(ReadReminderSource(r, source));
  // The stored series starts on the 11th, so this date shows that the source is read for the
  // occurrence the reminder belongs to. Its reminder falls on the 12th, one day ahead.
  EXPECT_EQ(source.Beginn, CDatum(13, 1, 2027));
  EXPECT_THAT(Shown(CDatum(11, 1, 2027), CDatum(13, 1, 2027)),
              ElementsAre(::testing::HasSubstr("11.01.2027 Tabletten done"),
                          ::testing::HasSubstr("13.01.2027 Tabletten #")));

  // The 13th was the last of the three, so answering it, this time without marking it done, leaves
  // nothing pending.
  ASSERT_TRUE(AnswerReminder(r, false, false));
  EXPECT_FALSE(NextReminder(true).IsPending());
}

TEST_F(SerieTest, TheCleanupTakesASeriesOnlyWhenEveryOccurrenceIsDoneAndPast) {
  platform::ScopedClock clock(LocalTimeAt(1, 6, 2027));
  const int32_t fertig =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Fertig", CZeit(9, 0), CZeit(10, 0)}, "FREQ=WEEKLY;COUNT=3");
  const int32_t offen =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Offen", CZeit(9, 0), CZeit(10, 0)}, "FREQ=WEEKLY;COUNT=3");
  const int32_t endlos =
      AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Endlos", CZeit(9, 0), CZeit(10, 0)}, "FREQ=WEEKLY");
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(fertig), CDatum(4, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  // A deleted occurrence counts as settled: with the 4th and 18th done and the 11th gone, nothing
  // in this series is open.
  ASSERT_EQ(LoescheVorkommen(RefOfNumber(fertig), CDatum(11, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(fertig), CDatum(18, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(offen), CDatum(4, 1, 2027), SerienUmfang::kNurDieser), EintragStatus::kOk);
  // Done as a whole, but the rule has no end, so occurrences still lie ahead of the clock and the
  // series has to stay.
  ASSERT_EQ(ErledigeVorkommen(RefOfNumber(endlos), CDatum(4, 1, 2027), SerienUmfang::kAlle), EintragStatus::kOk);

  // All three January dates are well over 30 days before 1 June, so age alone does not separate
  // the two finite series; the open 11th and 18th keep the second one.
  EXPECT_EQ(Aufraeumen(30), 1);
  EXPECT_LT(TerminFile().FindNumber(fertig), 0);
  EXPECT_GE(TerminFile().FindNumber(offen), 0);
  EXPECT_GE(TerminFile().FindNumber(endlos), 0);
  CAusnahmen ausnahmen;
  ASSERT_TRUE(ausnahmen.Load());
  // The exceptions go with the series they belong to, while those of the remaining series stay, or
  // its 4 January would appear undone again.
  EXPECT_FALSE(ausnahmen.HasSerie(fertig));
  EXPECT_TRUE(ausnahmen.HasSerie(offen));
}

}  // namespace
