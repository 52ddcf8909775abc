/*
 * Checks which stored reminder comes up next, when it is due, what an answer to it writes, and how
 * the loop of due reminders runs. Appointments in termin.dat and special days in days.dat compete
 * for one pending reminder, which NextReminder(true) finds by reading the files and
 * NextReminder(false) returns as last found. Tests that fill the files directly must therefore
 * rescan before they look at the pending one. Time comes from a clock the fixture holds, so a test
 * can step to the minute before and the minute of a reminder. Answers are compared byte by byte
 * with the file before them, which shows that neighbouring records and other fields stay
 * untouched.
 */
#include "calendar/erinnerungen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

CZeit Uhr(int hour, int minute) { return CZeit(hour, minute); }
// A default-built time stands for a reminder without a time of day; on its date it sorts ahead of
// timed ones and is due from 00:00.
const CZeit kKeine;
// The empty date means that a record has no reminder, whatever its time field says: with kLeer and
// 7:00 it is still no candidate.
const CDatum kLeer;

using Source = std::pair<int, int>;  // (kind, slot)

class Erinnerungen : public DataFolderTest {
 public:
  // The tests that never set the clock run at this moment. The last test needs its time of day to
  // lie from 11:00 up to 12:00, as it expects 11:00 to be due and 12:01 not yet.
  Erinnerungen() : clock_(LocalTimeAt(10, 5, 2026)) {}

  // The appointment of 15.05.2026, 10:00-10:30, with this reminder.
  int AddTermin(const CDatum& erinnerung, const CZeit& zeit, const char* text = "Termin", int erledigt = 0) {
    // The leading :: is needed because this method hides the free function of the same name;
    // without it the call would look up the method itself and not compile.
    return ::AddTermin({CDatum(15, 5, 2026), CDatum(15, 5, 2026), text, Uhr(10, 0), Uhr(10, 30), 0, erledigt, 0, -1,
                        erinnerung, zeit});
  }
  // The first date is the occasion, the second the day of the reminder. They are independent here,
  // so a test can store a reminder that doesn't match the occasion.
  int AddDay(const CDatum& datum, const CDatum& erinnerung, const char* name = "Anna") {
    return AddSpezialDay({name, datum, CSpezialDay::kGeburtstag, erinnerung});
  }
  // Cases of one table share a fixture, so each must start from empty files or records of the case
  // before would compete. The pending reminder isn't reset by this: it stays as last found until a
  // rescan.
  void ClearFiles() {
    WriteBytes("termin.dat", {});
    WriteBytes("days.dat", {});
  }
  // Gives kind and slot of the reminder last found, without reading the files again. The kind is
  // needed because both files count their slots separately, so the same number can mean an
  // appointment or a special day. Slot -1 stands for nothing pending.
  static Source Pending() {
    const CErinnerung& e = NextReminder(false);
    return {e.Art, e.IsPending() ? e.Slot : -1};
  }

  platform::ScopedClock clock_;
};

// ---------------------------------------------------------------- finding the pending reminder

TEST_F(Erinnerungen, EarliestCandidateWinsAndTheFirstOfEqualOnesStays) {
  // kTDone is an appointment with its done flag set, kTFree one that is stored and then freed, and
  // kS a special day, whose zeit is ignored.
  enum Kind { kT, kTDone, kTFree, kS };
  struct Entry {
    Kind kind;
    CDatum datum;
    CZeit zeit;
  };
  // The order is date first, then no time before any time, then the earlier time; on a full tie
  // the one found first stays. Appointments are looked at before special days, so an appointment
  // without time keeps its place against a special day of the same date, while one at 9:00 loses
  // it.
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    int expected;  // index into entries, -1 for nothing pending
  } cases[] = {
      {"no time goes first on one date", {{kT, {10, 5, 2026}, Uhr(9, 0)}, {kT, {10, 5, 2026}, kKeine}}, 1},
      {"no time stays ahead of a later timed one", {{kT, {10, 5, 2026}, kKeine}, {kT, {10, 5, 2026}, Uhr(9, 0)}}, 0},
      {"times in order", {{kT, {10, 5, 2026}, Uhr(9, 0)}, {kT, {10, 5, 2026}, Uhr(8, 59)}}, 1},
      {"equal times keep the first", {{kT, {10, 5, 2026}, Uhr(9, 0)}, {kT, {10, 5, 2026}, Uhr(9, 0)}}, 0},
      {"equal dates without time keep the first", {{kT, {10, 5, 2026}, kKeine}, {kT, {10, 5, 2026}, kKeine}}, 0},
      {"earlier date beats an earlier time", {{kT, {11, 5, 2026}, kKeine}, {kT, {10, 5, 2026}, Uhr(23, 0)}}, 1},
      {"year counts before month", {{kT, {1, 1, 2027}, kKeine}, {kT, {31, 12, 2026}, Uhr(9, 0)}}, 1},
      {"appointment without reminder is no candidate", {{kT, kLeer, Uhr(7, 0)}, {kT, {12, 5, 2026}, kKeine}}, 1},
      {"done appointments still remind", {{kT, {12, 5, 2026}, kKeine}, {kTDone, {11, 5, 2026}, kKeine}}, 1},
      {"deleted appointment is ignored", {{kTFree, {1, 5, 2026}, kKeine}, {kT, {12, 5, 2026}, kKeine}}, 1},
      {"special day before a timed appointment on its date", {{kT, {10, 5, 2026}, Uhr(9, 0)}, {kS, {10, 5, 2026}, kKeine}}, 1},
      {"appointment without time stays ahead of a special day", {{kT, {10, 5, 2026}, kKeine}, {kS, {10, 5, 2026}, kKeine}}, 0},
      {"earlier special day", {{kT, {11, 5, 2026}, kKeine}, {kS, {10, 5, 2026}, kKeine}}, 1},
      {"special days in slot order", {{kS, {10, 5, 2026}, kKeine}, {kS, {10, 5, 2026}, kKeine}}, 0},
      {"nothing with a reminder", {{kT, kLeer, kKeine}, {kS, kLeer, kKeine}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    // Slots are noted in the order of the entries, so that the expected index can be turned into
    // the kind and slot that must be pending.
    std::vector<Source> sources;
    for (const Entry& e : c.entries) {
      if (e.kind == kS) {
        sources.emplace_back(CErinnerung::kSpezialDay, AddDay(CDatum(10, 5, 1980), e.datum));
        continue;
      }
      int slot = AddTermin(e.datum, e.zeit, "Termin", e.kind == kTDone);
      if (e.kind == kTFree) {
        CTermin t = ReadTermin(slot);
        // The record is written normally first and freed afterwards, so its slot still lies in the
        // file with the early date of 01.05. and the scan has to skip it by its Belegt field.
        t.Belegt = 0;
        ASSERT_TRUE(t.WriteRecord());
      }
      sources.emplace_back(CErinnerung::kTermin, slot);
    }
    const CErinnerung& e = NextReminder(true);
    if (c.expected < 0) {
      EXPECT_FALSE(e.IsPending());
      continue;
    }
    const Entry& want = c.entries[static_cast<size_t>(c.expected)];
    EXPECT_EQ(Pending(), sources[static_cast<size_t>(c.expected)]);
    EXPECT_EQ(e.Datum.Format(), want.datum.Format());
    // A special day has no time of its own, so the reminder must come out with an empty one, not
    // with a time left over from an appointment looked at before.
    EXPECT_EQ(e.Zeit.Format(), want.kind == kS ? "" : want.zeit.Format());
  }
}

// ---------------------------------------------------------------- due test

TEST_F(Erinnerungen, DueFromItsMinuteOnAndAtOnceWhenOverdue) {
  // An earlier date is due at any hour, so 09.05. 18:00 is due on 10.05. at 00:00 although 18:00
  // is later than 0:00. On the same date the minute itself counts: 14:29 is too early for 14:30,
  // 14:30 is not. An empty date is never due, although it has no time to wait for.
  struct Case {
    CDatum datum;
    CZeit zeit;
    CDatum today;
    CZeit now;
    bool due;
  } cases[] = {
      {{10, 5, 2026}, Uhr(14, 30), {10, 5, 2026}, Uhr(14, 29), false},
      {{10, 5, 2026}, Uhr(14, 30), {10, 5, 2026}, Uhr(14, 30), true},
      {{10, 5, 2026}, Uhr(14, 30), {10, 5, 2026}, Uhr(14, 31), true},
      {{9, 5, 2026}, Uhr(18, 0), {10, 5, 2026}, Uhr(0, 0), true},
      {{10, 5, 2026}, kKeine, {10, 5, 2026}, Uhr(0, 0), true},
      {{11, 5, 2026}, kKeine, {10, 5, 2026}, Uhr(23, 59), false},
      {{31, 12, 2025}, Uhr(23, 59), {1, 1, 2026}, Uhr(0, 0), true},
      {{1, 1, 2027}, kKeine, {31, 12, 2026}, Uhr(23, 59), false},
      {kLeer, kKeine, {10, 5, 2026}, Uhr(23, 59), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datum.Format() + " " + c.zeit.Format() + " at " + c.today.Format() + " " + c.now.Format());
    // This form of the due test gets date and time as arguments, so neither a stored record nor
    // the fixture's clock plays a part.
    CErinnerung e;
    e.Init();
    e.Datum = c.datum;
    e.Zeit = c.zeit;
    EXPECT_EQ(IsReminderDue(e, c.today, c.now), c.due);
  }
}

TEST_F(Erinnerungen, StoredReminderIsDueAgainstTheClock) {
  clock_.Set(LocalTimeAt(10, 5, 2026, 8, 0));
  int gestern = AddTermin(CDatum(9, 5, 2026), Uhr(18, 0));
  EXPECT_TRUE(IsReminderDue(NextReminder(true)));
  EXPECT_EQ(Pending(), Source(CErinnerung::kTermin, gestern));

  ClearFiles();
  int heute = AddTermin(CDatum(10, 5, 2026), Uhr(14, 30));
  EXPECT_EQ(Pending(), Source(CErinnerung::kTermin, gestern)) << "only a rescan looks at the files";
  NextReminder(true);
  EXPECT_EQ(Pending(), Source(CErinnerung::kTermin, heute));
  clock_.Set(LocalTimeAt(10, 5, 2026, 14, 29));
  // False at 14:29 also proves that the rescan took effect: yesterday's reminder would be overdue
  // at this time. From here on just the clock moves, and the same pending reminder becomes due
  // without another rescan.
  EXPECT_FALSE(IsReminderDue(NextReminder(false)));
  clock_.Set(LocalTimeAt(10, 5, 2026, 14, 30));
  EXPECT_TRUE(IsReminderDue(NextReminder(false)));
}

// ---------------------------------------------------------------- answers of the dialog

// Offsets of the fields an answer may change in a stored appointment.
constexpr size_t kTerminFlags = 107, kTerminEnd = 114;

TEST_F(Erinnerungen, AppointmentAnswerWritesOnlyDoneFlagAndReminder) {
  // The checkbox replaces the done flag instead of adding to it, so an appointment done before and
  // left unchecked ends up not done. Again tomorrow moves the date to 01.01.2027 and keeps 9:00;
  // otherwise date and time are both emptied.
  struct Case {
    const char* name;
    int erledigtVorher;
    bool checkbox, morgen;
    CDatum erinnerung;
    CZeit zeit;
  } cases[] = {
      {"again tomorrow across the year end", 0, false, true, {1, 1, 2027}, Uhr(9, 0)},
      {"again tomorrow and done", 0, true, true, {1, 1, 2027}, Uhr(9, 0)},
      {"no more", 0, false, false, kLeer, kKeine},
      {"done before, box left unchecked", 1, false, false, kLeer, kKeine},
      {"done before and ticked again", 1, true, false, kLeer, kKeine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    clock_.Set(LocalTimeAt(31, 12, 2026, 9, 5));
    // Records before and after the answered one make a write at a wrong offset show up in the byte
    // comparison.
    AddTermin(CDatum(3, 12, 2026), Uhr(8, 0), "davor");
    // The escape ends at the r, which is no hex digit. A letter from a to f right after it would
    // be read as part of the escape.
    int slot = AddTermin(CDatum(31, 12, 2026), Uhr(9, 0), "Zahnarzt \xe4rger", c.erledigtVorher);
    AddTermin(kLeer, kKeine, "danach");
    std::vector<unsigned char> before = ReadBytes("termin.dat");

    // Built by hand with kind and slot alone; date and time stay as Init leaves them, and such a
    // reminder must still be accepted. The comparison with what was shown is tested further down
    // with a real pending reminder.
    CErinnerung e;
    e.Init();
    e.Art = CErinnerung::kTermin;
    e.Slot = slot;
    ASSERT_TRUE(AnswerReminder(e, c.checkbox, c.morgen));

    CTermin t = ReadTermin(slot);
    EXPECT_EQ(t.Erledigt, c.checkbox ? 1 : 0);
    EXPECT_EQ(t.Ganztags, 0);
    EXPECT_EQ(t.Erinnerung.Format(), c.erinnerung.Format());
    EXPECT_EQ(t.ErinnerungZeit.Format(), c.zeit.Format());
    std::vector<unsigned char> after = ReadBytes("termin.dat");
    ASSERT_EQ(after.size(), before.size());
    const size_t base = static_cast<size_t>(slot) * CTermin::kSize;
    // Runs over the whole file and skips just the allowed range of the answered slot, so the other
    // two records are compared in full.
    for (size_t i = 0; i < after.size(); ++i) {
      if (i >= base + kTerminFlags && i < base + kTerminEnd) continue;
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

TEST_F(Erinnerungen, AgainTomorrowIsDueTomorrowAtTheSameTime) {
  clock_.Set(LocalTimeAt(31, 12, 2026, 9, 1));
  int slot = AddTermin(CDatum(31, 12, 2026), Uhr(9, 0));
  ASSERT_TRUE(IsReminderDue(NextReminder(true)));
  ASSERT_TRUE(AnswerReminder(NextReminder(false), false, true));
  // The answer is read back from the file, so the checks below rest on what was stored and not on
  // what was pending before.
  NextReminder(true);
  EXPECT_EQ(Pending(), Source(CErinnerung::kTermin, slot));
  struct {
    platform::LocalTime now;
    bool due;
  } checks[] = {{LocalTimeAt(31, 12, 2026, 23, 59), false}, {LocalTimeAt(1, 1, 2027, 8, 59), false}, {LocalTimeAt(1, 1, 2027, 9, 0), true}};
  for (const auto& check : checks) {
    clock_.Set(check.now);
    EXPECT_EQ(IsReminderDue(NextReminder(false)), check.due) << check.now.day << "." << check.now.month << " "
                                                             << check.now.hour << ":" << check.now.minute;
  }
}

// Unless it is again tomorrow, the new reminder is the first day after today that lies 14 days
// before an occasion. For 05.01. answered on 22.12.2026, that day is today itself, so it becomes
// 22.12.2027; for 10.01. answered on 20.12.2026, 27.12.2026 is still ahead and is taken. In a
// common year 29 February counts as the 28th: 28 - 14 gives 14.02.2027, while the leap year 2028
// gives 15.02.
TEST_F(Erinnerungen, SpecialDayAnswerMovesTheReminderToTomorrowOrBeforeNextYearsOccasion) {
  struct Case {
    const char* name;
    CDatum datum;
    platform::LocalTime today;
    bool morgen;
    CDatum erinnerung;
  } cases[] = {
      {"birthday on 10.05.", {10, 5, 1980}, LocalTimeAt(10, 5, 2026), false, {26, 4, 2027}},
      {"answered before the occasion", {20, 3, 1970}, LocalTimeAt(6, 3, 2005), false, {6, 3, 2006}},
      {"29 February into a common year", {29, 2, 1996}, LocalTimeAt(15, 2, 2026), false, {14, 2, 2027}},
      {"29 February into a leap year", {29, 2, 1996}, LocalTimeAt(15, 2, 2027), false, {15, 2, 2028}},
      {"early January answered on its reminder day", {5, 1, 1990}, LocalTimeAt(22, 12, 2026), false, {22, 12, 2027}},
      {"early January answered after its reminder day", {5, 1, 1990}, LocalTimeAt(28, 12, 2026), false, {22, 12, 2027}},
      {"early January answered before its reminder day", {10, 1, 1990}, LocalTimeAt(20, 12, 2026), false, {27, 12, 2026}},
      {"again tomorrow across the year end", {10, 5, 1980}, LocalTimeAt(31, 12, 2026), true, {1, 1, 2027}},
      {"no date, no further reminder", kLeer, LocalTimeAt(10, 5, 2026), false, kLeer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    clock_.Set(c.today);
    AddDay(CDatum(1, 1, 1950), CDatum(1, 1, 2026), "davor");
    int slot = AddDay(c.datum, CDatum(c.today.day, c.today.month, c.today.year), "J\xfcrgen");
    std::vector<unsigned char> before = ReadBytes("days.dat");

    CErinnerung e;
    e.Init();
    e.Art = CErinnerung::kSpezialDay;
    e.Slot = slot;
    ASSERT_TRUE(AnswerReminder(e, true, c.morgen)) << "the done box means nothing here";

    CSpezialDay d = ReadSpezialDay(slot);
    EXPECT_EQ(d.Erinnerung.Format(), c.erinnerung.Format());
    std::vector<unsigned char> after = ReadBytes("days.dat");
    ASSERT_EQ(after.size(), before.size());
    // Just the four bytes of the reminder date, from 57 to 60 of the record, may change; the
    // occasion, the name and the neighbouring record must stay.
    const size_t erinnerung = static_cast<size_t>(slot) * CSpezialDay::kSize + 57;
    for (size_t i = 0; i < after.size(); ++i) {
      if (i >= erinnerung && i < erinnerung + 4) continue;
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

TEST_F(Erinnerungen, AnswerForARecordThatIsGoneWritesNothing) {
  int kept = AddTermin(CDatum(9, 5, 2026), kKeine);
  int gone = AddTermin(CDatum(9, 5, 2026), kKeine);
  CTermin t = ReadTermin(gone);
  t.Belegt = 0;
  ASSERT_TRUE(t.WriteRecord());
  AddDay(CDatum(10, 5, 1980), CDatum(9, 5, 2026));
  const std::vector<unsigned char> termine = ReadBytes("termin.dat");
  const std::vector<unsigned char> days = ReadBytes("days.dat");

  EXPECT_FALSE(AnswerTerminReminder(gone, true, false));
  // The file holds two appointments, so this slot lies past its end, as slot 3 does below for a
  // single special day. The slot before was freed. Each is refused without a write and without a
  // message to the user.
  EXPECT_FALSE(AnswerTerminReminder(kept + 5, true, false));
  EXPECT_FALSE(AnswerSpezialDayReminder(3, false));
  EXPECT_EQ(ReadBytes("termin.dat"), termine);
  EXPECT_EQ(ReadBytes("days.dat"), days);
  EXPECT_TRUE(ui_.messages.empty());
}

// Another process compacted meanwhile: the shown reminder's slot now holds a
// different record. The answer must not land on it.
TEST_F(Erinnerungen, AnswerForASlotThatNowHoldsAnotherRecordWritesNothing) {
  // Just the reminder's date or time differs from what was shown, so these alone must be enough to
  // notice the exchange; 9:00 against 10:00 on the same date already counts.
  struct Case {
    const char* name;
    int art;
    CDatum otherReminder;
    CZeit otherTime;
  } cases[] = {
      {"appointment: other reminder date", CErinnerung::kTermin, CDatum(20, 5, 2026), Uhr(9, 0)},
      {"appointment: same date, other time", CErinnerung::kTermin, CDatum(9, 5, 2026), Uhr(10, 0)},
      {"appointment: no reminder", CErinnerung::kTermin, kLeer, kKeine},
      {"special day: other reminder date", CErinnerung::kSpezialDay, CDatum(20, 5, 2026), kKeine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    clock_.Set(LocalTimeAt(9, 5, 2026, 12, 0));
    const bool termin = c.art == CErinnerung::kTermin;
    const int slot = termin ? AddTermin(CDatum(9, 5, 2026), Uhr(9, 0), "gezeigt") : AddDay(CDatum(1, 1, 1980), CDatum(9, 5, 2026));
    NextReminder(true);
    // A copy, not a reference: it keeps the date and time the user saw, whatever becomes of the
    // pending reminder afterwards.
    const CErinnerung shown = NextReminder(false);
    ASSERT_EQ(Pending(), Source(c.art, slot));

    // The slot is overwritten with another record, as a compaction elsewhere would.
    if (termin) {
      CTermin other = ReadTermin(slot);
      other.Erinnerung = c.otherReminder;
      other.ErinnerungZeit = c.otherTime;
      ASSERT_TRUE(other.WriteRecord());
    } else {
      CSpezialDay other = ReadSpezialDay(slot);
      other.Erinnerung = c.otherReminder;
      ASSERT_TRUE(other.WriteRecord());
    }
    const char* fileName = termin ? "termin.dat" : "days.dat";
    const std::vector<unsigned char> before = ReadBytes(fileName);
    EXPECT_FALSE(AnswerReminder(shown, true, false));
    EXPECT_EQ(ReadBytes(fileName), before);
  }
}

// ---------------------------------------------------------------- recompute after changes

class ErinnerungenTrigger : public Erinnerungen {
 public:
  // Pending: A. Then an earlier reminder H is slipped into the file without
  // telling anyone, so a recompute shows by making H pending.
  void SetUpFiles(bool dayPending) {
    // A and S are each the first record of their emptied file and so share a slot number. The
    // cases that put one kind into the other's slot depend on this; keep both first when adding
    // records.
    a_ = AddTermin(CDatum(10, 5, 2026), Uhr(9, 0), "A");
    b_ = AddTermin(CDatum(12, 5, 2026), kKeine, "B");
    s_ = AddDay(CDatum(1, 1, 1980), dayPending ? CDatum(9, 5, 2026) : CDatum(11, 5, 2026), "S");
    u_ = AddDay(CDatum(2, 2, 1980), CDatum(20, 5, 2026), "U");
    NextReminder(true);
    ASSERT_EQ(Pending(), dayPending ? Source(CErinnerung::kSpezialDay, s_) : Source(CErinnerung::kTermin, a_));
    // Taken before H is stored, and no rescan may follow: H would then be pending from the start,
    // and a recompute could no longer be told from none.
    original_ = Pending();
    h_ = AddTermin(CDatum(1, 5, 2026), kKeine, "H");
  }
  void ChangeTermin(int slot, const CDatum& erinnerung, const CZeit& zeit) {
    CTermin t = ReadTermin(slot);
    t.Erinnerung = erinnerung;
    t.ErinnerungZeit = zeit;
    // The record is written before the change is reported, since a recompute reads the files and
    // would otherwise still find the old reminder.
    ASSERT_TRUE(t.WriteRecord());
    AfterTerminChanged(t);
  }
  void ChangeTerminText(int slot) {
    CTermin t = ReadTermin(slot);
    t.SetText("neu");
    ASSERT_TRUE(t.WriteRecord());
    AfterTerminChanged(t);
  }
  void ChangeDay(int slot, const CDatum& erinnerung) {
    CSpezialDay d = ReadSpezialDay(slot);
    d.Erinnerung = erinnerung;
    ASSERT_TRUE(d.WriteRecord());
    AfterSpezialDayChanged(d);
  }
  // Frees the record and reports it with its kind, because the slot alone doesn't tell whether the
  // pending reminder was the one deleted.
  void Delete(int slot, int art) {
    if (art == CErinnerung::kTermin) {
      CTermin t = ReadTermin(slot);
      t.Belegt = 0;
      ASSERT_TRUE(t.WriteRecord());
      AfterRecordDeleted(t, art);
    } else {
      CSpezialDay d = ReadSpezialDay(slot);
      d.Belegt = 0;
      ASSERT_TRUE(d.WriteRecord());
      AfterRecordDeleted(d, art);
    }
  }

  // Public, like the helpers, because the table's lambdas reach them through a reference to this
  // class, which protected access would not allow from the derived test class.
  int a_ = 0, b_ = 0, h_ = 0, s_ = 0, u_ = 0;
  Source original_;
};

TEST_F(ErinnerungenTrigger, RecomputesOnlyWhenThePendingReminderMayHaveChanged) {
  using T = ErinnerungenTrigger;
  // A recompute is needed if the pending record's own reminder changed or it was deleted, or if
  // another record now comes before it. With A pending at 9:00, B at 8:59 or without time triggers
  // one, B at exactly 9:00 doesn't, as the first of equals stays. A new text alone changes
  // nothing.
  struct Case {
    const char* name;
    bool dayPending;
    std::function<void(T&)> change;
    bool recomputes;
  } cases[] = {
      {"other appointment moved later", false, [](T& f) { f.ChangeTermin(f.b_, CDatum(11, 5, 2026), kKeine); }, false},
      {"other appointment on the pending date without time", false,
       [](T& f) { f.ChangeTermin(f.b_, CDatum(10, 5, 2026), kKeine); }, true},
      {"other appointment on the pending date, earlier", false,
       [](T& f) { f.ChangeTermin(f.b_, CDatum(10, 5, 2026), Uhr(8, 59)); }, true},
      {"other appointment on the pending date and time", false,
       [](T& f) { f.ChangeTermin(f.b_, CDatum(10, 5, 2026), Uhr(9, 0)); }, false},
      {"other appointment's reminder removed", false, [](T& f) { f.ChangeTermin(f.b_, kLeer, kKeine); }, false},
      {"new appointment earlier", false,
       [](T& f) {
         // Storing a record this way doesn't report it, so the change is reported by hand.
         CTermin t = ReadTermin(f.AddTermin(CDatum(9, 5, 2026), kKeine));
         AfterTerminChanged(t);
       },
       true},
      {"new appointment later", false,
       [](T& f) {
         CTermin t = ReadTermin(f.AddTermin(CDatum(10, 5, 2026), Uhr(9, 1)));
         AfterTerminChanged(t);
       },
       false},
      {"pending appointment later time", false, [](T& f) { f.ChangeTermin(f.a_, CDatum(10, 5, 2026), Uhr(9, 30)); },
       true},
      {"pending appointment later date", false, [](T& f) { f.ChangeTermin(f.a_, CDatum(11, 5, 2026), Uhr(9, 0)); },
       true},
      {"pending appointment's reminder removed", false, [](T& f) { f.ChangeTermin(f.a_, kLeer, kKeine); }, true},
      {"pending appointment, only its text changed", false, [](T& f) { f.ChangeTerminText(f.a_); }, false},
      {"special day on the pending date", false, [](T& f) { f.ChangeDay(f.s_, CDatum(10, 5, 2026)); }, true},
      {"special day still later", false, [](T& f) { f.ChangeDay(f.s_, CDatum(10, 6, 2026)); }, false},
      {"pending special day moved", true, [](T& f) { f.ChangeDay(f.s_, CDatum(9, 6, 2026)); }, true},
      {"pending special day rewritten unchanged", true, [](T& f) { f.ChangeDay(f.s_, CDatum(9, 5, 2026)); }, false},
      {"other special day on the pending date", true, [](T& f) { f.ChangeDay(f.u_, CDatum(9, 5, 2026)); }, false},
      {"other special day earlier", true, [](T& f) { f.ChangeDay(f.u_, CDatum(8, 5, 2026)); }, true},
      {"appointment in the pending special day's slot", true,
       [](T& f) { f.ChangeTermin(f.s_, CDatum(11, 5, 2026), kKeine); }, false},
      {"other appointment deleted", false, [](T& f) { f.Delete(f.b_, CErinnerung::kTermin); }, false},
      {"pending appointment deleted", false, [](T& f) { f.Delete(f.a_, CErinnerung::kTermin); }, true},
      {"special day in the pending appointment's slot deleted", false,
       [](T& f) { f.Delete(f.a_, CErinnerung::kSpezialDay); }, false},
      {"pending special day deleted", true, [](T& f) { f.Delete(f.s_, CErinnerung::kSpezialDay); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    SetUpFiles(c.dayPending);
    c.change(*this);
    // H of 01.05. is earlier than all other reminders in the table, so any rescan ends with it.
    // Without a rescan the old one stays pending although H already lies in the file.
    if (c.recomputes)
      EXPECT_EQ(Pending(), Source(CErinnerung::kTermin, h_));
    else
      EXPECT_EQ(Pending(), original_);
  }
}

// ---------------------------------------------------------------- the loop of due reminders

TEST_F(Erinnerungen, LoopShowsEveryDueReminderInTurn) {
  enum Answer { kNothing, kNichtMehr, kMorgen };
  // At 12:00 three reminders are due, the one at 15:00 is not. An OK goes on to the next; a cancel
  // ends the loop after its answer was stored, which leaves the second pending. An answer that
  // leaves the same reminder pending must end the loop too, or it would show that one forever.
  struct Case {
    const char* name;
    Answer answer;
    bool ok;
    int shown;       // how many of the due ones in their order
    int pendingAfter;  // index into the sources, -1 none
  } cases[] = {
      {"all answered with OK", kNichtMehr, true, 3, 3},
      {"again tomorrow for all", kMorgen, true, 3, 3},
      {"first dialog cancelled", kNichtMehr, false, 1, 1},
      {"answer that changed nothing ends the loop", kNothing, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFiles();
    clock_.Set(LocalTimeAt(10, 5, 2026, 12, 0));
    // Stored out of order on purpose, so that the loop has to go by date and time and not by slot.
    // The records for June and without a reminder must never be shown.
    AddTermin(CDatum(1, 6, 2026), kKeine, "Juni");
    const int heute = AddTermin(CDatum(10, 5, 2026), Uhr(8, 0), "heute");
    const int gestern = AddTermin(CDatum(9, 5, 2026), Uhr(18, 0), "gestern");
    const int spaeter = AddTermin(CDatum(10, 5, 2026), Uhr(15, 0), "sp\xe4ter");
    const int day = AddDay(CDatum(7, 5, 1980), CDatum(7, 5, 2026));
    AddTermin(kLeer, kKeine, "ohne");
    const std::vector<Source> due = {
        {CErinnerung::kSpezialDay, day}, {CErinnerung::kTermin, gestern}, {CErinnerung::kTermin, heute},
        {CErinnerung::kTermin, spaeter}};
    NextReminder(true);

    CErinnerungsSperre sperre;
    std::vector<Source> shown;
    // The result says that the loop was allowed to run, not how it ended, so it is true after a
    // cancel as well.
    EXPECT_TRUE(RunReminderLoop(sperre, [&](const CErinnerung& e) {
      EXPECT_TRUE(sperre.IsSet());
      // Stops a loop that would never end: after five dialogs, one more than there are entries in
      // due, the next call fails the test and cancels.
      if (shown.size() > due.size()) {
        ADD_FAILURE() << "the loop does not stop";
        return false;
      }
      // Noted before the answer, so the list holds what was shown, whatever the answer does to the
      // pending reminder.
      shown.emplace_back(e.Art, e.Slot);
      if (c.answer != kNothing) {
        EXPECT_TRUE(AnswerReminder(e, false, c.answer == kMorgen));
      }
      return c.ok;
    }));
    EXPECT_EQ(shown, std::vector<Source>(due.begin(), due.begin() + c.shown));
    EXPECT_FALSE(sperre.IsSet());
    // With again tomorrow the three answered ones move to 11.05., behind today's 15:00; with no
    // more, the special day moves to 23.04.2027. Either way the 15:00 reminder is next.
    EXPECT_EQ(Pending(), due[static_cast<size_t>(c.pendingAfter)]);
  }
}

TEST_F(Erinnerungen, LoopDoesNotStartTwiceOrWithoutADueReminder) {
  AddTermin(CDatum(10, 5, 2026), Uhr(11, 0));
  NextReminder(true);
  // Shared by the outer and inner call, which is how the inner one finds a loop already running.
  // It must return false and leave the lock set, since the outer dialog is still open.
  CErinnerungsSperre sperre;
  int outer = 0;
  EXPECT_TRUE(RunReminderLoop(sperre, [&](const CErinnerung& e) {
    ++outer;
    // A timer message arriving while the dialog is open.
    EXPECT_FALSE(RunReminderLoop(sperre, [](const CErinnerung&) {
      ADD_FAILURE() << "second loop showed a dialog";
      return true;
    }));
    EXPECT_TRUE(sperre.IsSet());
    return AnswerReminder(e, false, false);
  }));
  EXPECT_EQ(outer, 1);
  EXPECT_FALSE(sperre.IsSet());
  // The only appointment was answered with no more, so nothing is left pending, and this is seen
  // without a rescan.
  EXPECT_FALSE(NextReminder(false).IsPending());

  // Nothing due: no dialog, and the next tick may start again.
  AddTermin(CDatum(10, 5, 2026), Uhr(12, 1));
  // 12:01 is pending now but not due yet. The loop still returns true and releases the lock
  // without showing a dialog.
  NextReminder(true);
  EXPECT_TRUE(RunReminderLoop(sperre, [](const CErinnerung&) {
    ADD_FAILURE() << "showed a reminder that is not due";
    return true;
  }));
  EXPECT_FALSE(sperre.IsSet());
}

}  // namespace
