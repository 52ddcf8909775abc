// A file call that fails in the middle of the cleanup or of saving the
// groups: every step fails once; what was stored before stays, once and
// unchanged, the user sees the disk-error box and the caller the truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/sicherung.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "tests/support/fault_walk.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CalendarWriteFaultsTest : public DataFolderTest {
 protected:
  CalendarWriteFaultsTest() : clock_(LocalTimeAt(1, 4, 2026, 7)) {}
  void SetUp() override {
    DataFolderTest::SetUp();
    TerminFile().SetLockTimeoutForTesting(0);
  }
  void TearDown() override {
    TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
    DataFolderTest::TearDown();
  }

  // The slots' bytes; free slots are not records.
  static std::vector<Bytes> Records(const Bytes& file) {
    std::vector<Bytes> records;
    for (size_t at = 0; at + CTermin::kSize <= file.size(); at += CTermin::kSize)
      if (file[at] != 0) records.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                                              file.begin() + static_cast<std::ptrdiff_t>(at + CTermin::kSize));
    return records;
  }

  platform::ScopedClock clock_;
};

TEST_F(CalendarWriteFaultsTest, EveryFailedStepOfTheCleanupKeepsWhatItMustAndCountsTheTruth) {
  // 30 done appointments from 2019 to delete between three that stay, and
  // two free slots: 32 free slots after the deletions make it compact.
  std::map<Bytes, bool> deletable;  // record bytes -> may go
  auto add = [&](const std::string& text, int erledigt, int belegt = 1) {
    CTermin t;
    t.Init();
    t.Beginn = t.Ende = CDatum(3, 3, 2019);
    t.BeginnZeit = CZeit(10, 0);
    t.EndeZeit = CZeit(11, 0);
    t.Erledigt = erledigt;
    t.SetText(text);
    ASSERT_TRUE(t.AddRecord());
    if (!belegt) {
      t.Belegt = 0;
      ASSERT_TRUE(t.WriteRecord());
    }
  };
  for (int i = 0; i < 30; ++i) {
    add("Alt " + std::to_string(i), 1);
    if (i == 9) add("Bleibt, nicht erledigt", 0);
    if (i == 19) {
      add("Bleibt auch", 0);
      add("frei", 1, 0);
    }
  }
  add("Bleibt zuletzt", 0);
  add("frei", 1, 0);
  const Bytes initial = ReadBytes("termin.dat");
  // The copy taken before a cleanup has its own walk over failing steps;
  // this one is about the cleanup's own writes.
  CIniProfile().SetInt(kSicherungAnKey, 0);
  for (const Bytes& r : Records(initial)) deletable[r] = r != Records(initial)[10] && r != Records(initial)[21] &&
                                                            r != Records(initial).back();
  ASSERT_EQ(deletable.size(), 33u);

  int deleted = -1;
  FaultOperation cleanup;
  cleanup.name = "Aufraeumen";
  cleanup.prepare = [&] {
    WriteBytes("termin.dat", initial);
    RecomputeReminder();  // no reminder pending
  };
  cleanup.run = [&] {
    deleted = Aufraeumen(90);
    return deleted == 30;
  };
  cleanup.check = [&](bool) {
    const std::vector<Bytes> now = Records(ReadBytes("termin.dat"));
    std::map<Bytes, int> seen;
    for (const Bytes& r : now) {
      EXPECT_EQ(deletable.count(r), 1u) << "a record that was not there before";
      ++seen[r];
    }
    int gone = 0;
    for (const auto& [record, mayGo] : deletable) {
      EXPECT_LE(seen[record], 1) << "a record twice";
      if (!mayGo) {
        EXPECT_EQ(seen[record], 1) << "an appointment that must stay";
      }
      if (seen[record] == 0) ++gone;
    }
    EXPECT_EQ(deleted, gone) << "the reported count";
    // A fresh engine reads the same records.
    CRecordFile fresh;
    CTermin proto;
    ASSERT_TRUE(fresh.Init(proto, CTermin::kPrototypeBytes, "termin.dat", CTermin::kSize));
    CTermin t;
    size_t read = 0;
    while (fresh.NextRecord(t, false)) ++read;
    EXPECT_EQ(read, now.size());
  };
  WalkFaults(cleanup, ui_);
}

TEST_F(CalendarWriteFaultsTest, EveryFailedStepOfSavingTheGroupsKeepsTheOldTableAndIsShown) {
  namespace fs = std::filesystem;
  CGruppenTabelle old;
  CGruppenTabelle neu;
  for (int i = 0; i < CGruppenTabelle::kCount; ++i) {
    old.SetName(i, "Alt " + std::to_string(i));
    neu.SetName(i, "Neue Gruppe " + std::to_string(i));
    neu.SetFarbe(i, 0x102030u + static_cast<uint32_t>(i));
  }
  const std::string oldBytes = old.Serialize();
  FaultOperation save;
  save.name = "gruppen.dat";
  save.growsFiles = true;
  save.prepare = [&] { WriteBytes("gruppen.dat", Bytes(oldBytes.begin(), oldBytes.end())); };
  save.run = [&] { return neu.Save(); };
  save.check = [&](bool ok) {
    CGruppenTabelle read;
    EXPECT_TRUE(read.Load());
    EXPECT_EQ(read.Serialize(), ok ? neu.Serialize() : oldBytes);
    EXPECT_FALSE(fs::exists(fs::u8path(DataFile("gruppen.dat.neu")))) << "no temporary file left";
  };
  WalkFaults(save, ui_);
}

}  // namespace
