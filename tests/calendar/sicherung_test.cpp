/*
 * Runs the backup, restore and cleanup of the calendar data against real files in a test folder
 * and compares bytes before and after. The fixture fills a small data set and holds the clock,
 * because copies are named after the minute they are taken in; tests move the clock when they need
 * another minute or day. Most tests take a copy, change the data, call the operation under test
 * and then look at both the folder and the list of copies. Failure tests first count the writes of
 * a good run and then repeat it with each of those writes failing in turn. The last test takes
 * copies while a forked process adds records.
 */
#include "calendar/sicherung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "storage/ini_profile.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Starts each test with the same data and the same time, so expected names and counts can be
// written out as constants. The helpers read the disk directly instead of going through the backup
// code they check.
class SicherungTest : public DataFolderTest {
 protected:
  // Arguments run day, month, year, hour, minute: 18.12.2026 08:05, which gives the copy name
  // 2026-12-18_0805.
  SicherungTest() : clock_(LocalTimeAt(18, 12, 2026, 8, 5)) {}

  // Two appointments, one task and one special day: the counts 2, 1 and 1 that a copy must report.
  // The base set-up runs first because the records are written into the folder it prepares. The
  // group name gives the settings file a value that a restore can visibly bring back.
  void SetUp() override {
    DataFolderTest::SetUp();
    AddTermin({CDatum(24, 12, 2026), CDatum(24, 12, 2026), "Bescherung", CZeit(18, 0), CZeit(20, 0)});
    AddTermin({CDatum(31, 12, 2026), CDatum(31, 12, 2026), "Silvester"});
    AddAufgabe({"Geschenke kaufen"});
    AddSpezialDay({"Anna", CDatum(20, 12, 1980)});
    CIniProfile ini;
    ini.SetString("Gruppe1", "Privat");
  }

  static fs::path Native(const std::string& path) { return fs::u8path(platform::NativePath(path)); }
  // Lies below the data folder itself, so a snapshot of the data must skip subfolders or it would
  // contain its own copies.
  std::string Ordner() const { return (fs::u8path(base_) / "daten" / "sicherung").u8string(); }

  static Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Every file of the data folder (not the copies below it), by name.
  std::vector<std::pair<std::string, Bytes>> Daten() const {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : fs::directory_iterator(fs::u8path(base_) / "daten"))
      if (entry.is_regular_file()) files.emplace_back(entry.path().filename().u8string(), Read(entry.path()));
    // Directory order is unspecified; without sorting, two snapshots of the same files could
    // compare unequal.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Uses EXPECT because an ASSERT can only stand in a function returning void. After a failed copy
  // the caller therefore goes on with a default CSicherung, and its later checks fail as well.
  CSicherung Sichere(SicherungsAnlass anlass = SicherungsAnlass::kVonHand, int behalten = 10) {
    CSicherung s;
    std::string fehler;
    EXPECT_TRUE(SichereDaten(Ordner(), anlass, behalten, &s, &fehler)) << fehler;
    return s;
  }

  platform::ScopedClock clock_;
};

// A copy holds every file byte for byte, says what it holds, and a restore
// after later changes gives back exactly those bytes.
TEST_F(SicherungTest, ACopyRestoresByteForByte) {
  const auto before = Daten();
  const CSicherung s = Sichere();
  EXPECT_EQ(s.Name, "2026-12-18_0805");
  EXPECT_EQ(SicherungsZeit(s), "18.12.2026 08:05");
  // Goes through the files of the data folder, so extra files in the copy, such as its info file,
  // do not matter here.
  for (const auto& [name, bytes] : before) EXPECT_EQ(Read(Native(s.Pfad) / name), bytes) << name;

  const std::vector<CSicherung> list = ListeSicherungen(Ordner());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Termine, 2);
  EXPECT_EQ(list[0].Aufgaben, 1);
  EXPECT_EQ(list[0].BesondereTage, 1);
  EXPECT_EQ(list[0].Anlass, SicherungsAnlass::kVonHand);

  // Later: one more appointment, one deleted, a changed setting.
  AddTermin({CDatum(2, 1, 2027), CDatum(2, 1, 2027), "Neujahrsbesuch"});
  // Slot 0 held the first appointment of the set-up. With one added and one freed the count is 2 +
  // 1 - 1 = 2, the number expected below for the copy of the replaced state.
  FreeSlot<CTermin>(0);
  CIniProfile ini;
  ini.SetString("Gruppe1", "Familie");
  const Bytes counterBefore = ReadBytes("termin.nummer");

  // Another minute, so the copy that the restore takes of the current state is the newer of the
  // two and comes first in the list.
  clock_.Set(LocalTimeAt(18, 12, 2026, 9, 0));
  std::string fehler;
  ASSERT_TRUE(StelleWiederHer(s.Name, &fehler)) << fehler;
  for (const auto& [name, bytes] : Daten()) {
    if (name == "termin.nummer") {
      // Numbers given since the copy are never given again.
      EXPECT_EQ(bytes, counterBefore);
      continue;
    }
    const auto it = std::find_if(before.begin(), before.end(), [&](const auto& f) { return f.first == name; });
    ASSERT_NE(it, before.end()) << name;
    // The settings are checked by value and not by bytes, since a restore keeps the present backup
    // settings and the file may differ from the copied one.
    if (name == CIniProfile::kFileName) {
      EXPECT_EQ(CIniProfile().GetString("Gruppe1", ""), "Privat");
      continue;
    }
    EXPECT_EQ(bytes, it->second) << name;
  }
  // The state replaced was kept first.
  const std::vector<CSicherung> after = ListeSicherungen(Ordner());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].Anlass, SicherungsAnlass::kVorWiederherstellen);
  EXPECT_EQ(after[0].Termine, 2);
}

// Restoring keeps where the copies go and how many are kept.
TEST_F(SicherungTest, RestoreKeepsTheBackupSettings) {
  const CSicherung s = Sichere();
  CIniProfile ini;
  CSicherungsEinstellung e;
  e.Behalten = 3;
  e.Ordner = Ordner();
  WriteSicherungsEinstellung(ini, e);
  std::string fehler;
  // Names the copy by its path, where other tests pass its name; both forms must be accepted.
  ASSERT_TRUE(StelleWiederHer(s.Pfad, &fehler)) << fehler;
  const CSicherungsEinstellung now = ReadSicherungsEinstellung(CIniProfile());
  EXPECT_EQ(now.Behalten, 3);
  EXPECT_EQ(now.Ordner, Ordner());
}

// The oldest go first, each group by its own count; what is not ours
// (a folder of another name, an unfinished copy) is never listed or removed.
TEST_F(SicherungTest, RotationKeepsTheNewestOfEachGroup) {
  fs::create_directories(fs::u8path(Ordner()) / "Urlaubsfotos");
  fs::create_directories(fs::u8path(Ordner()) / "2026-01-01_0000");  // no info: unfinished
  std::vector<std::string> daily;
  for (int day = 1; day <= 5; ++day) {
    clock_.Set(LocalTimeAt(day, 12, 2026, 7, 30));
    daily.push_back(Sichere(SicherungsAnlass::kTaeglich, 3).Name);
  }
  // Seven copies of another kind, all newer than the daily ones. If the groups shared one count,
  // these would push out every daily copy.
  for (int i = 0; i < 7; ++i) {
    clock_.Set(LocalTimeAt(6, 12, 2026, 7, i));
    Sichere(SicherungsAnlass::kVorAufraeumen, 3);
  }
  std::vector<std::string> names;
  int vorAufraeumen = 0;
  for (const CSicherung& s : ListeSicherungen(Ordner())) {
    if (s.Anlass == SicherungsAnlass::kTaeglich) names.push_back(s.Name);
    if (s.Anlass == SicherungsAnlass::kVorAufraeumen) ++vorAufraeumen;
  }
  // Newest first: of the copies of days 1 to 5, a count of 3 leaves days 5, 4 and 3.
  EXPECT_EQ(names, (std::vector<std::string>{daily[4], daily[3], daily[2]}));
  // The 3 passed above does not count for this group; copies taken before a change have their own
  // fixed number.
  EXPECT_EQ(vorAufraeumen, kSicherungVorAenderungBehalten);
  EXPECT_FALSE(fs::exists(fs::u8path(Ordner()) / daily[0]));
  EXPECT_TRUE(fs::exists(fs::u8path(Ordner()) / "Urlaubsfotos"));
}

// The clock stands still, so all three copies want the same name. Later ones get _2 and _3, and
// the list must still put the last one taken first although the minute is equal.
TEST_F(SicherungTest, TwoCopiesInOneMinuteGetTheirOwnFoldersNewestFirst) {
  const CSicherung a = Sichere();
  const CSicherung b = Sichere();
  const CSicherung c = Sichere();
  EXPECT_EQ(b.Name, a.Name + "_2");
  EXPECT_EQ(c.Name, a.Name + "_3");
  const std::vector<CSicherung> list = ListeSicherungen(Ordner());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Name, c.Name);
  EXPECT_EQ(list[2].Name, a.Name);
}

// Only a copy of the daily kind, taken on the current calendar day, settles the day. Calling the
// daily backup again the same day succeeds without adding a copy, so callers need not ask first.
TEST_F(SicherungTest, ADailyCopyIsDueOncePerDayWhileSwitchedOn) {
  EXPECT_TRUE(TaeglicheSicherungFaellig());
  Sichere(SicherungsAnlass::kVonHand);
  EXPECT_TRUE(TaeglicheSicherungFaellig());  // a hand-made copy is not the daily one
  std::string fehler;
  ASSERT_TRUE(TaeglicheSicherung(&fehler)) << fehler;
  EXPECT_FALSE(TaeglicheSicherungFaellig());
  ASSERT_TRUE(TaeglicheSicherung(&fehler)) << fehler;
  EXPECT_EQ(ListeSicherungen(Ordner()).size(), 2u) << "one daily copy a day";
  // One minute past midnight, about 16 hours after the last daily copy: the date decides, not the
  // time elapsed.
  clock_.Set(LocalTimeAt(19, 12, 2026, 0, 1));
  EXPECT_TRUE(TaeglicheSicherungFaellig());
  CIniProfile ini;
  CSicherungsEinstellung off;
  off.An = false;
  WriteSicherungsEinstellung(ini, off);
  EXPECT_FALSE(TaeglicheSicherungFaellig());
  const size_t count = ListeSicherungen(Ordner()).size();
  // The daily kind is refused quietly while switched off: the call reports success, and only the
  // unchanged count shows that no copy was made.
  EXPECT_TRUE(SichereDaten(SicherungsAnlass::kTaeglich, &fehler));
  EXPECT_EQ(ListeSicherungen(Ordner()).size(), count);
}

// A disk that fills up at any write of a copy: a German message, no copy
// listed, nothing left behind, the data untouched.
TEST_F(SicherungTest, AFullDiskAtAnyWriteLeavesNoCopyAndTheDataAsTheyWere) {
  const auto before = Daten();
  int writes = 0;
  {
    // Nothing is armed here; the scope only counts the writes of a successful copy, which sets the
    // range of the loop below.
    platform::FileFaultScope scope;
    Sichere();
    writes = scope.Count(platform::FileStep::kWrite);
  }
  // Removes the copy of the counting run, otherwise the checks for an empty folder would find it.
  fs::remove_all(fs::u8path(Ordner()));
  // Keeps the loop from passing with next to nothing to fail.
  ASSERT_GT(writes, 3);
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE(n);
    std::string fehler;
    {
      platform::FileFaultScope scope;
      scope.Arm(platform::FileStep::kWrite, n, platform::kCauseDiskFull, true);
      EXPECT_FALSE(SichereDaten(Ordner(), SicherungsAnlass::kVonHand, 10, nullptr, &fehler));
    }
    EXPECT_NE(fehler.find("Die Sicherung konnte nicht angelegt werden"), std::string::npos) << fehler;
    EXPECT_TRUE(ListeSicherungen(Ordner()).empty());
    // Also requires the backup folder itself to exist, since is_empty throws for a missing path.
    EXPECT_TRUE(fs::is_empty(fs::u8path(Ordner())));
    EXPECT_EQ(Daten(), before);
  }
}

// A backup folder that cannot be made (a file stands in its place).
TEST_F(SicherungTest, ABackupFolderThatCannotBeMadeIsNamed) {
  const std::string blocked = (fs::u8path(base_) / "blockiert").u8string();
  std::ofstream(fs::u8path(blocked)) << "x";
  std::string fehler;
  EXPECT_FALSE(SichereDaten(blocked + "\\sicherung", SicherungsAnlass::kVonHand, 10, nullptr, &fehler));
  EXPECT_NE(fehler.find("kann nicht angelegt werden"), std::string::npos) << fehler;
}

// A restore that fails at any write puts back every file it had rewritten.
TEST_F(SicherungTest, ARestoreFailingAtAnyWriteChangesNothing) {
  // The copy holds the early state; the two files read below hold the later one, which a failed
  // restore must leave in place.
  const CSicherung s = Sichere();
  AddTermin({CDatum(2, 1, 2027), CDatum(2, 1, 2027), "Neujahrsbesuch"});
  AddAufgabe({"Steuer"});
  const Bytes termine = ReadBytes("termin.dat");
  const Bytes aufgaben = ReadBytes("aufgaben.dat");
  int writes = 0;
  {
    platform::FileFaultScope scope;
    std::string fehler;
    ASSERT_TRUE(StelleWiederHer(s.Name, &fehler)) << fehler;
    // Covers every write made inside the call, including those for the copy of the current state
    // that a restore takes first.
    writes = scope.Count(platform::FileStep::kWrite);
  }
  // Back to the later state for each failing run.
  WriteBytes("termin.dat", termine);
  WriteBytes("aufgaben.dat", aufgaben);
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE(n);
    std::string fehler;
    bool ok = false;
    {
      platform::FileFaultScope scope;
      scope.Arm(platform::FileStep::kWrite, n, platform::kCauseDiskFull, true);
      ok = StelleWiederHer(s.Name, &fehler);
    }
    if (ok) {
      // Only the settings file's write failed after the data were back.
      EXPECT_NE(ReadBytes("termin.dat"), termine);
      WriteBytes("termin.dat", termine);
      WriteBytes("aufgaben.dat", aufgaben);
      continue;
    }
    EXPECT_FALSE(fehler.empty());
    // The message says the data files are already restored and something after them failed. That
    // is a valid outcome, so only the later state is put back for the next round.
    if (fehler.find("Die Termine sind wiederhergestellt") != std::string::npos) {
      WriteBytes("termin.dat", termine);
      WriteBytes("aufgaben.dat", aufgaben);
      continue;
    }
    // In every other failure the data must be as before the call, which also makes them ready for
    // the next round without rewriting.
    EXPECT_EQ(ReadBytes("termin.dat"), termine);
    EXPECT_EQ(ReadBytes("aufgaben.dat"), aufgaben);
  }
}

// Two refusals on the same copy, first with a data file of the wrong length, then without the info
// file that marks it complete.
TEST_F(SicherungTest, ADamagedOrUnfinishedCopyIsRefusedBeforeAnythingIsReplaced) {
  const CSicherung s = Sichere();
  AddTermin({CDatum(2, 1, 2027), CDatum(2, 1, 2027), "Neujahrsbesuch"});
  const Bytes termine = ReadBytes("termin.dat");
  {
    std::ofstream cut(Native(s.Pfad) / "termin.dat", std::ios::binary | std::ios::app);
    cut << "abc";  // no longer whole slots
  }
  std::string fehler;
  EXPECT_FALSE(StelleWiederHer(s.Name, &fehler));
  EXPECT_NE(fehler.find("beschädigt"), std::string::npos) << fehler;
  // The data file is still damaged, yet the message must now speak of an incomplete copy, so the
  // info file is looked at first.
  fs::remove(Native(s.Pfad) / kSicherungInfoDatei);
  EXPECT_FALSE(StelleWiederHer(s.Name, &fehler));
  EXPECT_NE(fehler.find("keine vollständige Sicherung"), std::string::npos) << fehler;
  EXPECT_EQ(ReadBytes("termin.dat"), termine);
  EXPECT_EQ(ListeSicherungen(Ordner()).size(), 0u);  // nothing taken before a refused restore
}

// The cleanup copies the data right before its first deletion, only then,
// and deletes nothing when the copy cannot be made.
TEST_F(SicherungTest, TheCleanupCopiesBeforeItDeletesAndNotWithoutTheCopy) {
  std::string fehler;
  EXPECT_EQ(Aufraeumen(30, nullptr, &fehler), 0);
  EXPECT_TRUE(ListeSicherungen(Ordner()).empty()) << "nothing to delete, no copy";

  // Lies 78 days before the clock's 18.12.2026, well past the limit of 30, while the appointments
  // of the set-up are still to come. It is the only one to delete.
  AddTermin({CDatum(1, 10, 2026), CDatum(1, 10, 2026), "Alt und erledigt", CZeit(9, 0), CZeit(10, 0), 0, 1});
  const Bytes withOld = ReadBytes("termin.dat");
  const std::string blocked = (fs::u8path(base_) / "blockiert").u8string();
  std::ofstream(fs::u8path(blocked)) << "x";
  CIniProfile ini;
  CSicherungsEinstellung e;
  // An ordinary file stands where the backup folder should be, so no copy can be made.
  e.Ordner = blocked;
  WriteSicherungsEinstellung(ini, e);
  EXPECT_EQ(Aufraeumen(30, nullptr, &fehler), 0);
  EXPECT_NE(fehler.find("kann nicht angelegt werden"), std::string::npos) << fehler;
  EXPECT_EQ(ReadBytes("termin.dat"), withOld);

  e.Ordner = Ordner();
  WriteSicherungsEinstellung(ini, e);
  EXPECT_EQ(Aufraeumen(30, nullptr, &fehler), 1);
  // The text of the failed call above is still in the variable, so a successful call has to clear
  // it.
  EXPECT_TRUE(fehler.empty()) << fehler;
  const std::vector<CSicherung> list = ListeSicherungen(Ordner());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Anlass, SicherungsAnlass::kVorAufraeumen);
  EXPECT_EQ(Read(Native(list[0].Pfad) / "termin.dat"), withOld);
}

#ifndef _WIN32
// Copies taken while another process keeps adding appointments: each copy
// holds whole records only, and its number counter is ahead of every
// number in its data file (both were copied under the same hold).
TEST_F(SicherungTest, CopiesTakenWhileAnotherProgramWritesAreConsistent) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so neither the rest of the test nor the fixture's clean-up of
  // the shared folder runs a second time in it.
  if (child == 0) {
    for (int i = 0; i < 400; ++i) {
      CTermin t;
      t.Init();
      // Days 1 to 28 are valid in January; i = 28 starts again at day 1.
      t.Beginn = t.Ende = CDatum(1 + i % 28, 1, 2027);
      t.SetText(("Eintrag " + std::to_string(i)).c_str());
      if (!t.AddRecord()) _exit(1);
    }
    _exit(0);
  }
  std::vector<CSicherung> copies;
  // Keeps 20 while only 15 are taken, so rotation removes none before they are read below.
  for (int i = 0; i < 15; ++i) copies.push_back(Sichere(SicherungsAnlass::kVonHand, 20));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Exit code 0 means that all 400 records were added, so the copies did compete with a working
  // writer.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const CSicherung& s : copies) {
    SCOPED_TRACE(s.Name);
    const Bytes data = Read(Native(s.Pfad) / "termin.dat");
    ASSERT_EQ(data.size() % CTermin::kSize, 0u);
    const Bytes counter = Read(Native(s.Pfad) / "termin.nummer");
    ASSERT_EQ(counter.size(), 8u);
    // The low four bytes of the counter, lowest first, are the next number to be given.
    const int32_t next = static_cast<int32_t>(counter[0] | counter[1] << 8 | counter[2] << 16 | counter[3] << 24);
    int used = 0;
    for (size_t at = 0; at < data.size(); at += CTermin::kSize) {
      // A first byte of 0 marks a free slot; the record number follows in bytes 1 to 4, lowest
      // first.
      if (data[at] == 0) continue;
      ++used;
      const int32_t nummer =
          static_cast<int32_t>(data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16 | data[at + 4] << 24);
      EXPECT_GT(nummer, 0);
      EXPECT_LT(nummer, next) << "a number the counter does not know yet";
    }
    // The count stored with the copy must match the copied file and not the live one, which may
    // have grown since.
    EXPECT_EQ(used, s.Termine);
  }
}
#endif

}  // namespace
