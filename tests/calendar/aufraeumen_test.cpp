/*
 * Checks the cleanup that deletes done appointments whose last day lies at least a given number of
 * days back, and compacts the file when many slots are free. The tests write termin.dat through
 * the record helpers, run Aufraeumen under a fixed clock and compare the raw bytes of the
 * surviving records before and after. Further tests cover the progress calls, the pending
 * reminder, whose slot may be freed or moved, and the start-up variant that takes its period from
 * the settings.
 */
#include "calendar/aufraeumen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "storage/ini_profile.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Notes the calls in place of a progress window. The range starts at -1, -1, so a range that was
// never set cannot pass for a real one.
class RecordingAufraeumenProgress : public IAufraeumenProgress {
 public:
  void Show() override { shown = true; }
  void SetRange(int lower, int upper) override { range = {lower, upper}; }
  void SetPosition(int position) override { positions.push_back(position); }
  bool shown = false;
  std::pair<int, int> range{-1, -1};
  std::vector<int> positions;
};

// Sets the clock to 1 April 2026, from which the cut-off dates in the tests are reckoned, and
// offers views of the file that ignore where a record is stored.
class AufraeumenTest : public DataFolderTest {
 public:
  AufraeumenTest() : clock_(LocalTimeAt(1, 4, 2026, 7)) {}

  // A span of days is stored whole-day, a single day from 10 to 11.
  int Add(const CDatum& beginn, const CDatum& ende, int erledigt, const std::string& text = "Termin") {
    const bool span = ende > beginn;
    return AddTermin({beginn, ende, text, span ? CZeit() : CZeit(10, 0), span ? CZeit() : CZeit(11, 0), span ? 1 : 0,
                      erledigt});
  }
  int AddDone(const CDatum& ende) { return Add(ende, ende, 1); }
  void AddFree(int count) {
    // Writes a record and frees it at once, which leaves a free slot behind. The count comes out
    // right because a new record is appended and does not reuse the slot just freed.
    for (int i = 0; i < count; ++i) FreeSlot<CTermin>(AddTermin({}));
  }
  Bytes SlotBytes(const Bytes& file, int slot) const {
    auto first = file.begin() + static_cast<std::ptrdiff_t>(slot) * CTermin::kSize;
    return Bytes(first, first + CTermin::kSize);
  }
  // The occupied records' bytes, in an order that does not depend on slots.
  std::vector<Bytes> Occupied() const {
    const Bytes file = ReadBytes("termin.dat");
    std::vector<Bytes> records;
    // A slot counts as occupied when its first byte is not 0. Sorting the copies afterwards makes
    // the result independent of the order that compaction leaves.
    for (int slot = 0; slot * CTermin::kSize < static_cast<int>(file.size()); ++slot)
      if (file[static_cast<size_t>(slot) * CTermin::kSize] != 0) records.push_back(SlotBytes(file, slot));
    std::sort(records.begin(), records.end());
    return records;
  }
  // The occupied records' bytes except those of the given slots.
  std::vector<Bytes> OccupiedWithout(const std::vector<int>& slots) const {
    // Meant to be called before the cleanup: the slot numbers refer to the file as it is then, and
    // the result is what Occupied has to return afterwards.
    const Bytes file = ReadBytes("termin.dat");
    std::vector<Bytes> records;
    for (int slot = 0; slot * CTermin::kSize < static_cast<int>(file.size()); ++slot)
      if (file[static_cast<size_t>(slot) * CTermin::kSize] != 0 &&
          std::find(slots.begin(), slots.end(), slot) == slots.end())
        records.push_back(SlotBytes(file, slot));
    std::sort(records.begin(), records.end());
    return records;
  }
  int SlotCount() { return TerminFile().GetRecordCount(); }

  platform::ScopedClock clock_;
};

TEST_F(AufraeumenTest, DeletesDoneAppointmentsWhoseLastDayIsNotAfterTheCutOff) {
  // 90 days before 01.04.2026 is 01.01.2026.
  struct Case {
    const char* name;
    CDatum beginn, ende;
    int erledigt;
    bool deleted;
  } cases[] = {
      {"done, ending on the cut-off", {1, 1, 2026}, {1, 1, 2026}, 1, true},
      {"done, ending the day after", {2, 1, 2026}, {2, 1, 2026}, 1, false},
      {"done, long ago", {3, 3, 2019}, {3, 3, 2019}, 1, true},
      {"not done, long ago", {3, 3, 2019}, {3, 3, 2019}, 0, false},
      {"done, several days ending before", {10, 12, 2025}, {31, 12, 2025}, 1, true},
      {"done, several days ending after", {20, 12, 2025}, {5, 1, 2026}, 1, false},
      {"done, without last day", {3, 3, 2019}, {}, 1, false},
      {"done, in the future", {1, 5, 2026}, {1, 5, 2026}, 1, false},
  };
  // Three of the eight cases are due: done, with a last day on or before 01.01.2026. A missing
  // last day protects even a done record.
  std::vector<int> deleted;
  for (const Case& c : cases) {
    int slot = Add(c.beginn, c.ende, c.erledigt, c.name);
    if (c.deleted) deleted.push_back(slot);
  }
  const std::vector<Bytes> kept = OccupiedWithout(deleted);
  const int slots = SlotCount();

  EXPECT_EQ(::Aufraeumen(90), static_cast<int>(deleted.size()));

  EXPECT_EQ(Occupied(), kept) << "every other record stays byte for byte";
  EXPECT_EQ(SlotCount(), slots) << "few free slots: no compaction";
  for (const Case& c : cases) {
    CTermin t;
    // The file starts empty and every case appends one record, so the index in the array is also
    // the slot.
    int slot = static_cast<int>(&c - cases);
    ASSERT_TRUE(TerminFile().ReadAt(slot, t));
    EXPECT_EQ(t.Belegt, c.deleted ? 0 : 1) << c.name;
  }

  // Once the due records are gone, a second run must find nothing and leave the file unchanged to
  // the byte.
  const Bytes after = ReadBytes("termin.dat");
  EXPECT_EQ(::Aufraeumen(90), 0) << "second run";
  EXPECT_EQ(ReadBytes("termin.dat"), after);
  EXPECT_TRUE(ui_.messages.empty());
}

// The count is in calendar days: one day before 1 March 2024 is 29 February, and 365 days before 1
// January 2027 is 1 January 2026. The cut-off day itself is deleted, the next day stays.
TEST_F(AufraeumenTest, CutOffFollowsTheDayCount) {
  struct Case {
    platform::LocalTime today;
    int days;
    CDatum deleted, kept;
  } cases[] = {
      {LocalTimeAt(1, 4, 2026, 7), 1, {31, 3, 2026}, {1, 4, 2026}},
      {LocalTimeAt(1, 3, 2024, 7), 1, {29, 2, 2024}, {1, 3, 2024}},
      {LocalTimeAt(1, 1, 2027, 7), 365, {1, 1, 2026}, {2, 1, 2026}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted.Format());
    WriteBytes("termin.dat", {});
    clock_.Set(c.today);
    AddDone(c.deleted);
    AddDone(c.kept);
    EXPECT_EQ(::Aufraeumen(c.days), 1);
    CTermin t;
    ASSERT_TRUE(TerminFile().ReadAt(0, t));
    EXPECT_EQ(t.Belegt, 0);
    ASSERT_TRUE(TerminFile().ReadAt(1, t));
    EXPECT_EQ(t.Belegt, 1);
  }
}

// The record from 2020 would be due for any cut-off near today, so a result of 0 shows that 0 and
// negative periods end the run before the file or the progress is touched.
TEST_F(AufraeumenTest, NoDayCountDoesNothing) {
  AddDone(CDatum(1, 1, 2020));
  const Bytes before = ReadBytes("termin.dat");
  for (int days : {0, -5}) {
    RecordingAufraeumenProgress progress;
    EXPECT_EQ(::Aufraeumen(days, &progress), 0) << days;
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(ReadBytes("termin.dat"), before);
  }
}

// The limit applies to the free slots after deleting. 29 free and one deleted make 30, which is
// left alone; with two deleted it is 31, and the file shrinks to its three kept records.
TEST_F(AufraeumenTest, CompactsOnlyWithMoreThanThirtyFreeSlots) {
  struct Case {
    const char* name;
    int free;    // free before
    int delete_;  // done and old
    bool compacted;
  } cases[] = {
      {"30 free, nothing to delete", 30, 0, false},
      {"31 free, nothing to delete", 31, 0, true},
      {"29 free and one freed now", 29, 1, false},
      {"29 free and two freed now", 29, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("termin.dat", {});
    std::vector<int> deleted;
    Add(CDatum(5, 5, 2026), CDatum(5, 5, 2026), 0, "vorn");
    // Splits the free slots, 14 and 15 for 29, so that records after both gaps have to move when
    // the file is compacted.
    AddFree(c.free / 2);
    for (int i = 0; i < c.delete_; ++i) deleted.push_back(AddDone(CDatum(1, 1, 2025)));
    // Done but ending in the future, while the record at the end is old but not done; both must
    // survive.
    Add(CDatum(6, 5, 2026), CDatum(8, 5, 2026), 1, "mitten");
    AddFree(c.free - c.free / 2);
    Add(CDatum(1, 1, 2020), CDatum(1, 1, 2020), 0, "hinten");
    const std::vector<Bytes> kept = OccupiedWithout(deleted);
    const int slots = SlotCount();

    EXPECT_EQ(::Aufraeumen(90), c.delete_);
    EXPECT_EQ(Occupied(), kept);
    EXPECT_EQ(SlotCount(), c.compacted ? static_cast<int>(kept.size()) : slots);
  }
}

TEST_F(AufraeumenTest, ProgressRunsOverEverySlot) {
  AddDone(CDatum(1, 1, 2020));
  AddFree(2);
  Add(CDatum(1, 1, 2026), CDatum(1, 1, 2026), 0);
  RecordingAufraeumenProgress progress;
  EXPECT_EQ(::Aufraeumen(90, &progress), 1);
  EXPECT_TRUE(progress.shown);
  EXPECT_EQ(progress.range, std::make_pair(0, 4));
  // Position 0 is set once at the beginning and then again for the first slot. Free slots are
  // reported like occupied ones, and the upper end 4 is not reached.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 0, 1, 2, 3}));
}

// Two reminders are stored, 20 March and 25 March, and the earlier one is pending. Either its
// appointment is deleted and the later one must take over, or 40 free slots trigger compaction and
// the same appointment must be found in its new slot.
TEST_F(AufraeumenTest, PendingReminderNeverPointsAtAMovedOrDeletedSlot) {
  struct Case {
    const char* name;
    int free;
    bool pendingDone;
  } cases[] = {
      {"its appointment deleted", 0, true},
      {"its appointment moved by compaction", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("termin.dat", {});
    WriteBytes("days.dat", {});
    AddFree(c.free);
    CTermin t;
    t.Init();
    t.Beginn = CDatum(1, 1, 2025);
    t.Ende = t.Beginn;
    t.Erledigt = c.pendingDone;
    t.SetText("erinnert");
    t.Erinnerung = CDatum(20, 3, 2026);
    ASSERT_TRUE(t.AddRecord());
    CTermin later = t;
    later.Erledigt = 0;
    later.SetText("danach");
    later.Erinnerung = CDatum(25, 3, 2026);
    ASSERT_TRUE(later.AddRecord());
    ASSERT_EQ(NextReminder(true).Slot, t.Dnr);

    ::Aufraeumen(90);
    const CErinnerung& e = NextReminder(false);
    ASSERT_TRUE(e.IsPending());
    CTermin source;
    // Follows the slot into the file and compares text and date, since a slot number alone could
    // belong to another record by now.
    ASSERT_TRUE(TerminFile().ReadAt(e.Slot, source));
    EXPECT_EQ(source.Belegt, 1);
    EXPECT_EQ(source.GetText(), c.pendingDone ? "danach" : "erinnert");
    EXPECT_EQ(e.Datum.Format(), source.Erinnerung.Format());
  }
}

// The old appointment ended on 15.12.2025. The default of 90 days gives the cut-off 01.01.2026 and
// deletes it, 30 days give 02.03.2026 and delete it too, 200 days give 13.09.2025 and keep it. An
// unreadable period deletes nothing and does not fall back to 90.
TEST_F(AufraeumenTest, AtStartFollowsTheSettingsAndFindsTheReminder) {
  struct Case {
    const char* name;
    const char* automatisch;  // nullptr: not stored
    const char* tage;
    bool deleted;
  } cases[] = {
      {"defaults: on, 90 days", nullptr, nullptr, true},
      {"switched off", "0", nullptr, false},
      {"on with a longer period", "1", "200", false},
      {"on with a shorter period", "1", "30", true},
      {"unreadable period", "1", "viele", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("termin.dat", {});
    WriteBytes("data.ini", {});
    CIniProfile ini;
    // A null pointer leaves the key unwritten, so that the built-in default applies.
    if (c.automatisch) {
      ASSERT_TRUE(ini.SetString(kAufraeumenAutoKey, c.automatisch));
    }
    if (c.tage) {
      ASSERT_TRUE(ini.SetString(kAufraeumenTageKey, c.tage));
    }
    const int old = AddDone(CDatum(15, 12, 2025));
    CTermin t;
    t.Init();
    t.Beginn = CDatum(1, 5, 2026);
    t.Ende = t.Beginn;
    t.Erinnerung = CDatum(30, 4, 2026);
    ASSERT_TRUE(t.AddRecord());

    EXPECT_EQ(AufraeumenBeimStart(), c.deleted ? 1 : 0);
    CTermin check;
    ASSERT_TRUE(TerminFile().ReadAt(old, check));
    EXPECT_EQ(check.Belegt, c.deleted ? 0 : 1);
    // The reminder must be found in every case, also with the cleanup switched off. One freed slot
    // is too few for compaction, so the number from AddRecord still holds.
    EXPECT_EQ(NextReminder(false).Slot, t.Dnr);
    EXPECT_EQ(NextReminder(false).Datum.Format(), "30.04.2026");
  }
}

}  // namespace
