/*
 * Tests fixed-size record files at the level of stored bytes, using 64-byte slots in probe.dat.
 * The helpers build slot images by hand, so the expected bytes do not depend on the code under
 * test. A test typically writes such images, runs a record call (ReadAt, NextRecord, WriteRecord,
 * Compact) and compares the file afterwards. Records find their file through a static pointer that
 * the fixture sets before the test and clears after it. The last tests run child processes against
 * the same file to check locking and concurrent appends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "storage/disk_error.h"
#include "storage/paths.h"
#include "storage/record.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"
#include "tests/support/child_process.h"
#include "tests/support/test_support.h"

namespace {

// A named record with 11 reserved bytes: 64 bytes in all.
class ProbeRecord : public CNamedRecord {
 public:
  // Shared by all ProbeRecords, since GetFile hands it out. It must point to an initialised file
  // before a record reads, writes or iterates.
  static CRecordFile* file;
  void Init() override {
    CNamedRecord::Init();
    std::memset(Reserved, 0, sizeof Reserved);
  }
  void Exchange(CRecordBuffer& b) override {
    // The base fields go first and take bytes 0 to 52, so Reserved lands at 53 to 63. Swapping the
    // two calls would shift the whole layout.
    CNamedRecord::Exchange(b);
    b.Bytes(Reserved, sizeof Reserved);
  }
  CRecordFile* GetFile() const override { return file; }
  uint8_t Reserved[11] = {};
};
CRecordFile* ProbeRecord::file = nullptr;

constexpr int kSize = 64;

// Byte 0 is belegt, 1-4 nummer, 5-8 ext, 9-48 name, 49-50 typ, 51-52 symbol, and the rest stays
// zero. The numbers are copied in host byte order, so the images assume a little-endian machine.
std::vector<unsigned char> Slot(uint8_t belegt, int32_t nummer, int32_t ext, const char* name, int16_t typ = 0,
                                int16_t symbol = -1) {
  std::vector<unsigned char> s(kSize, 0);
  s[0] = belegt;
  std::memcpy(&s[1], &nummer, 4);
  std::memcpy(&s[5], &ext, 4);
  // strncpy fills the remainder of the 40 bytes with zeros but adds no terminator to a name of 40
  // characters or more; the names passed here are shorter.
  std::strncpy(reinterpret_cast<char*>(&s[9]), name, 40);
  std::memcpy(&s[49], &typ, 2);
  std::memcpy(&s[51], &symbol, 2);
  return s;
}

std::vector<unsigned char> Join(std::initializer_list<std::vector<unsigned char>> slots) {
  std::vector<unsigned char> all;
  for (const auto& s : slots) all.insert(all.end(), s.begin(), s.end());
  return all;
}

class RecordFileTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ProbeRecord proto;
    // kSize is the control size that Init compares with the size it measures from proto. A false
    // result here means that ProbeRecord no longer takes 64 bytes.
    EXPECT_TRUE(file_.Init(proto, 128, "probe.dat", kSize));
    ProbeRecord::file = &file_;
  }
  void TearDown() override {
    // file_ dies with the fixture, so the static pointer is cleared before it can dangle.
    ProbeRecord::file = nullptr;
    DataFolderTest::TearDown();
  }

  ProbeRecord Make(const char* name, int nummer = 0) {
    ProbeRecord r;
    // Init supplies the defaults that later comparisons rely on: Belegt 1, Extern 0, Typ 0 and
    // Symbol -1.
    r.Init();
    SetTextField(r.Name, sizeof r.Name, name, static_cast<int>(std::strlen(name)));
    r.Nummer = nummer;
    return r;
  }

  // Runs a pass to its end, which also closes the file. The position of a pass belongs to the file
  // and not to the record, so calling this in the middle of another pass on file_ would disturb
  // that pass.
  std::vector<std::string> Names(bool includeFree = false) {
    std::vector<std::string> names;
    ProbeRecord r;
    while (r.NextRecord(includeFree)) names.push_back(r.Name);
    return names;
  }

  CRecordFile file_;
};

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndAPassEndsAtOnce) {
  EXPECT_EQ(file_.GetRecordCount(), 0);
  ProbeRecord r;
  EXPECT_FALSE(r.NextRecord());
  EXPECT_TRUE(platform::FileExists(DataFile("probe.dat")));
  // Creating the file and reaching the end of the empty pass must leave no open handle behind.
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(RecordFileTest, AddedRecordsHaveTheExactLayoutAndReadBack) {
  ProbeRecord a = Make("Zahnarzt", 7);
  a.Extern = -1;
  a.Typ = 3;
  a.Symbol = 12;
  ASSERT_TRUE(a.AddRecord());
  // \xE4 is one byte; the escape ends there because u is not a hex digit.
  ProbeRecord b = Make("Geb\xE4ude");
  ASSERT_TRUE(b.AddRecord());
  // AddRecord sets Dnr to the zero-based slot number it wrote, so the first two records get 0 and
  // 1.
  EXPECT_EQ(a.Dnr, 0);
  EXPECT_EQ(b.Dnr, 1);
  EXPECT_EQ(ReadBytes("probe.dat"), Join({Slot(1, 7, -1, "Zahnarzt", 3, 12), Slot(1, 0, 0, "Geb\xE4ude")}));

  ProbeRecord r;
  ASSERT_TRUE(r.ReadAt(1));
  EXPECT_STREQ(r.Name, "Geb\xE4ude");
  EXPECT_EQ(r.Dnr, 1);
  // Numbers outside the file, here 2 with two slots and -1, fail quietly without a message.
  EXPECT_FALSE(r.ReadAt(2));
  EXPECT_FALSE(r.ReadAt(-1));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zahnarzt", "Geb\xE4ude"}));
}

TEST_F(RecordFileTest, ShortLastSlotCountsAndReadsAsZeroPadded) {
  std::vector<unsigned char> bytes = Slot(1, 0, 0, "eins");
  std::vector<unsigned char> partial = Slot(1, 5, 0, "zwei");
  // Twelve bytes keep the used byte, both numbers and three letters of the name, so "zwei" reads
  // back as "zwe". The file has 64 + 12 = 76 bytes, and the count rounds up to 2. Symbol comes
  // from the zero padding and is therefore 0, not the default -1.
  partial.resize(12);  // cut inside the name
  bytes.insert(bytes.end(), partial.begin(), partial.end());
  WriteBytes("probe.dat", bytes);
  EXPECT_EQ(file_.GetRecordCount(), 2);
  ProbeRecord r;
  ASSERT_TRUE(r.ReadAt(1));
  EXPECT_EQ(r.Nummer, 5);
  EXPECT_STREQ(r.Name, "zwe");
  EXPECT_EQ(r.Symbol, 0);
}

TEST_F(RecordFileTest, RereadAndWriteBackKeepsEveryUntouchedByte) {
  // 999999 is the largest Extern that passes unrepaired; one more is set to -1 in the repair cases
  // below.
  std::vector<unsigned char> slot = Slot(1, 42, 999999, "Name");
  slot[9 + 10] = 'x';  // garbage after the terminator
  // Fills the reserved bytes with 0xD5 to 0xDF. They survive the round trip because Exchange
  // carries them through the record.
  for (int i = 53; i < kSize; ++i) slot[i] = static_cast<unsigned char>(0xA0 + i);
  WriteBytes("probe.dat", slot);
  ProbeRecord r;
  ASSERT_TRUE(r.ReadAt(0));
  ASSERT_TRUE(r.WriteRecord());
  EXPECT_EQ(ReadBytes("probe.dat"), slot);
  r.Nummer = 43;
  ASSERT_TRUE(r.WriteRecord());
  // Going from 42 to 43 changes just the low byte of Nummer, which is byte 1 of the slot.
  slot[1] = 43;
  EXPECT_EQ(ReadBytes("probe.dat"), slot);
}

struct RepairCase {
  const char* what;
  std::vector<unsigned char> stored;
  std::vector<unsigned char> repaired;
};

class RecordRepair : public RecordFileTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RecordRepair, PassDeliversRepairedRecordAndRewritesTheSlot) {
  const RepairCase& c = GetParam();
  // The sound neighbours show that the repair rewrites its own slot and neither shifts nor skips
  // the ones beside it.
  WriteBytes("probe.dat", Join({Slot(1, 1, 0, "davor"), c.stored, Slot(1, 3, 0, "danach")}));
  ProbeRecord r;
  std::vector<int> seen;
  while (r.NextRecord()) {
    EXPECT_TRUE(r.IsValid()) << c.what;
    seen.push_back(r.Dnr);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << c.what;
  EXPECT_EQ(ReadBytes("probe.dat"), Join({Slot(1, 1, 0, "davor"), c.repaired, Slot(1, 3, 0, "danach")})) << c.what;
  EXPECT_TRUE(ui_.messages.empty());
}

std::vector<unsigned char> Unterminated() {
  // Overwriting the 40 name bytes leaves no terminator inside the field; the typ bytes directly
  // after it stay as Slot wrote them.
  std::vector<unsigned char> s = Slot(1, 0, 0, "");
  std::memset(&s[9], 'A', 40);
  return s;
}
std::vector<unsigned char> Terminated() {
  std::vector<unsigned char> s = Unterminated();
  // Byte 48 is 9 + 39, the last byte of the name. The repair gives up that letter and keeps the 39
  // before it.
  s[48] = 0;
  return s;
}

// An Extern or Symbol out of range becomes -1, while a negative Nummer or Typ becomes 0. The
// fourth case breaks two fields at once: Typ -3 turns into 0 and Symbol 1000 into -1.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordRepair,
    ::testing::Values(RepairCase{"extern too big", Slot(1, 2, 1000000, "x"), Slot(1, 2, -1, "x")},
                      RepairCase{"extern below -1", Slot(1, 2, -7, "x"), Slot(1, 2, -1, "x")},
                      RepairCase{"negative number", Slot(1, -5, 0, "x"), Slot(1, 0, 0, "x")},
                      RepairCase{"negative kind and symbol", Slot(1, 2, 0, "x", -3, 1000), Slot(1, 2, 0, "x", 0, -1)},
                      RepairCase{"name without terminator", Unterminated(), Terminated()}));

TEST_F(RecordFileTest, ReadAtRepairsAndWritesBackToo) {
  WriteBytes("probe.dat", Slot(2, 2, 1000000, "x"));
  ProbeRecord r;
  ASSERT_TRUE(r.ReadAt(0));
  EXPECT_EQ(r.Belegt, 1);
  EXPECT_EQ(r.Extern, -1);
  EXPECT_EQ(ReadBytes("probe.dat"), Slot(1, 2, -1, "x"));
}

// A flipped bit in the first byte must not hide a record: a pass treats every
// non-zero value as used, as ReadAt does, and stores it as 1 again.
class RecordBelegt : public RecordFileTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(RecordBelegt, EveryNonZeroFirstByteIsAUsedSlot) {
  const uint8_t belegt = GetParam();
  const bool used = belegt != 0;
  const std::string what = "stored " + std::to_string(belegt);
  const auto stored = Join({Slot(1, 1, 0, "davor"), Slot(belegt, 2, 0, "mitte"), Slot(1, 3, 0, "danach")});
  // A free slot keeps its 0 and its other bytes; any other first byte is expected back as 1.
  const auto after = Join({Slot(1, 1, 0, "davor"), Slot(used ? 1 : 0, 2, 0, "mitte"), Slot(1, 3, 0, "danach")});
  const std::vector<std::string> usedNames =
      used ? std::vector<std::string>{"davor", "mitte", "danach"} : std::vector<std::string>{"davor", "danach"};

  WriteBytes("probe.dat", stored);
  ProbeRecord r;
  std::vector<std::string> names;
  while (r.NextRecord()) {
    EXPECT_EQ(r.Belegt, 1) << what;
    names.push_back(r.Name);
  }
  EXPECT_EQ(names, usedNames) << what;
  EXPECT_EQ(ReadBytes("probe.dat"), after) << what;

  // A pass over free slots too (compaction, cleanup) repairs it the same way.
  WriteBytes("probe.dat", stored);
  std::vector<int> flags;
  while (r.NextRecord(true)) flags.push_back(r.Belegt);
  EXPECT_EQ(flags, (std::vector<int>{1, used ? 1 : 0, 1})) << what;
  EXPECT_EQ(ReadBytes("probe.dat"), after) << what;

  WriteBytes("probe.dat", stored);
  ASSERT_TRUE(r.ReadAt(1));
  EXPECT_EQ(r.Belegt, used ? 1 : 0) << what;
  EXPECT_EQ(ReadBytes("probe.dat"), after) << what;

  // Slot 0 is free, so a used second slot must move down and be stored with 1. With belegt 0 both
  // slots are free and the file shrinks to nothing.
  WriteBytes("probe.dat", Join({Slot(0, 0, 0, "x"), Slot(belegt, 2, 0, "mitte")}));
  ASSERT_TRUE(r.Compact());
  EXPECT_EQ(ReadBytes("probe.dat"), used ? Slot(1, 2, 0, "mitte") : std::vector<unsigned char>{}) << what;
  EXPECT_TRUE(ui_.messages.empty());

  // The in-memory file follows the same rule.
  CMemRecordFile memory;
  for (const char* n : {"davor", "mitte", "danach"}) {
    ProbeRecord m = Make(n);
    ASSERT_TRUE(memory.Append(m));
  }
  ProbeRecord m = Make("mitte");
  m.Dnr = 1;
  // As a signed byte, 0x80 becomes -128 and 0xFF becomes -1. A test for values above zero would
  // lose these records; the rule is non-zero.
  m.Belegt = static_cast<int8_t>(belegt);
  ASSERT_TRUE(memory.WriteRecord(m));
  names.clear();
  while (memory.NextRecord(r)) names.push_back(r.Name);
  EXPECT_EQ(names, usedNames) << what;
}

// The last argument names each instance after its value, such as 128 for 0x80, which makes a
// failing byte easy to find.
INSTANTIATE_TEST_SUITE_P(FirstByte, RecordBelegt, ::testing::Values(0, 1, 2, 3, 0x7F, 0x80, 0xFF),
                         [](const ::testing::TestParamInfo<uint8_t>& info) { return std::to_string(info.param); });

TEST_F(RecordFileTest, FreeSlotsAreSkippedUnlessAskedForAndNeverReused) {
  for (const char* n : {"a", "b", "c"}) {
    ProbeRecord r = Make(n);
    ASSERT_TRUE(r.AddRecord());
  }
  ProbeRecord r;
  ASSERT_TRUE(r.ReadAt(1));
  // Writing Belegt 0 is how a record is deleted. Its slot and name remain, so the slot numbers of
  // later records do not change.
  r.Belegt = 0;
  ASSERT_TRUE(r.WriteRecord());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Names(true), (std::vector<std::string>{"a", "b", "c"}));
  ProbeRecord d = Make("d");
  ASSERT_TRUE(d.AddRecord());
  // Slot 1 is free, yet the new record goes to the end as number 3. Freed space is regained by
  // Compact.
  EXPECT_EQ(d.Dnr, 3);
}

TEST_F(RecordFileTest, StopIterationEndsThePassAndClosesTheFile) {
  for (const char* n : {"a", "b", "c"}) {
    ProbeRecord r = Make(n);
    ASSERT_TRUE(r.AddRecord());
  }
  ProbeRecord r;
  ASSERT_TRUE(r.NextRecord());
  EXPECT_TRUE(file_.IsOpen());
  file_.StopIteration();
  // The first NextRecord after StopIteration reports the end and closes the file. A call after
  // that begins a new pass at slot 0.
  EXPECT_FALSE(r.NextRecord());
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(Names().size(), 3u);  // the next pass starts over
}

TEST_F(RecordFileTest, WritingDuringAPassChangesTheFileNotTheRunningPass) {
  for (const char* n : {"a", "b", "c"}) {
    ProbeRecord r = Make(n);
    ASSERT_TRUE(r.AddRecord());
  }
  ProbeRecord r;
  std::vector<std::string> seen;
  while (r.NextRecord()) {
    seen.push_back(r.Name);
    if (r.Dnr == 0) {
      ProbeRecord other;
      ASSERT_TRUE(other.ReadAt(2));
      other.Name[0] = 'C';
      // Slot 2 changes on disk while the pass already holds the three slots in its cache run. The
      // pass therefore still delivers "c", and the new "C" shows up in the ReadAt afterwards.
      ASSERT_TRUE(other.WriteRecord());
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  ProbeRecord back;
  ASSERT_TRUE(back.ReadAt(2));
  EXPECT_STREQ(back.Name, "C");
}

TEST_F(RecordFileTest, OpenIsReferenceCounted) {
  ASSERT_TRUE(file_.Open());
  ASSERT_TRUE(file_.Open());
  // Two Opens need two Closes; the first Close only lowers the count.
  file_.Close();
  EXPECT_TRUE(file_.IsOpen());
  file_.Close();
  EXPECT_FALSE(file_.IsOpen());
}

struct CompactCase {
  const char* occupancy;  // one character per slot: '-' free, letter occupied
  const char* after;
};

class RecordCompact : public RecordFileTest, public ::testing::WithParamInterface<CompactCase> {};

TEST_P(RecordCompact, MovesRecordsDownInOrderAndCutsTheFile) {
  const CompactCase& c = GetParam();
  std::vector<unsigned char> bytes;
  for (const char* p = c.occupancy; *p; ++p) {
    // Free slots are named x, a letter missing from the expected results, so a free slot treated
    // as a record would show up in the names.
    char name[2] = {*p == '-' ? 'x' : *p, 0};
    auto s = Slot(*p == '-' ? 0 : 1, 0, 0, name);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  WriteBytes("probe.dat", bytes);
  ProbeRecord work;
  ASSERT_TRUE(work.Compact());
  EXPECT_EQ(file_.GetRecordCount(), static_cast<int>(std::strlen(c.after)));
  std::string names;
  for (const std::string& n : Names()) names += n;
  EXPECT_EQ(names, c.after);
  EXPECT_EQ(Names(true).size(), std::strlen(c.after));
}

// In "a--b-c--d" the record a stays, b moves to slot 1, c to 2 and d to 3, and the file is cut to
// four slots. The other layouts cover no slots, no used slots, nothing to move and free slots at
// either end.
INSTANTIATE_TEST_SUITE_P(Layouts, RecordCompact,
                         ::testing::Values(CompactCase{"-a-b", "ab"}, CompactCase{"----", ""}, CompactCase{"", ""},
                                           CompactCase{"ab--", "ab"}, CompactCase{"abc", "abc"},
                                           CompactCase{"a--b-c--d", "abcd"}, CompactCase{"--a", "a"}));

TEST_F(RecordFileTest, CompactMovesEachRecordToTheLowestListedFreeSlot) {
  WriteBytes("probe.dat", Join({Slot(0, 0, 0, "x"), Slot(1, 0, 0, "a"), Slot(0, 0, 0, "y"), Slot(1, 0, 0, "b")}));
  ProbeRecord work;
  ASSERT_TRUE(work.Compact());
  // Once a has moved to slot 0, b must go to slot 1, which a has just left, and not to slot 2,
  // which was free from the start. Otherwise a gap would remain.
  EXPECT_EQ(ReadBytes("probe.dat"), Join({Slot(1, 0, 0, "a"), Slot(1, 0, 0, "b")}));
}

// Another writer appends while the compaction pass runs: its record lies
// beyond the pass and must survive.
class AppendingProgress : public RecordingProgress {
 public:
  void SetPosition(int position) override {
    RecordingProgress::SetPosition(position);
    // Position 10 is the middle of the 20 progress steps, so the append happens while compaction
    // is under way. The flag keeps it to a single successful append.
    if (position == 10 && !appended) {
      // A separate CRecordFile has its own open state, as another writer would. Calling
      // r.AddRecord() instead would go through ProbeRecord::file, the file being compacted.
      CRecordFile other;
      ProbeRecord proto;
      other.Init(proto, 128, "probe.dat", kSize);
      ProbeRecord r;
      r.Init();
      std::strcpy(r.Name, "neu");
      appended = other.AddRecord(r);
    }
  }
  bool appended = false;
};

TEST_F(RecordFileTest, CompactKeepsARecordAppendedByAnotherWriterMeanwhile) {
  std::vector<unsigned char> bytes;
  for (int i = 0; i < 100; ++i) {
    // Odd slots are used: 50 records, which with the appended one makes the 51 expected below.
    auto s = Slot(i % 2 ? 1 : 0, i, 0, "r");
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  WriteBytes("probe.dat", bytes);
  AppendingProgress progress;
  SetProgressDisplay(&progress);
  ProbeRecord work;
  work.Compact();
  ASSERT_TRUE(progress.appended);
  std::vector<std::string> names = Names();
  EXPECT_EQ(names.size(), 51u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "neu"), 1);
}

TEST_F(RecordFileTest, ProgressMovesInFivePercentStepsAndEnds) {
  std::vector<unsigned char> bytes;
  for (int i = 0; i < 200; ++i) {
    auto s = Slot(1, i, 0, "r");
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  WriteBytes("probe.dat", bytes);
  RecordingProgress progress;
  SetProgressDisplay(&progress);
  EXPECT_EQ(Names().size(), 200u);
  EXPECT_EQ(progress.starts, std::vector<int>{200});
  std::vector<int> expected;
  // 200 slots in steps of 5 percent make one step per 10 slots, reported as 0 to 19. The end is
  // signalled by its own call and not by a position 20.
  for (int i = 0; i < 20; ++i) expected.push_back(i);
  EXPECT_EQ(progress.positions, expected);
  EXPECT_EQ(progress.ends, 1);

  // A display that is already busy belongs to someone else's pass.
  RecordingProgress busy;
  // A pass that finds the display busy must not start, move or end it, but still has to deliver
  // its records.
  busy.busy = true;
  SetProgressDisplay(&busy);
  EXPECT_EQ(Names().size(), 200u);
  EXPECT_TRUE(busy.starts.empty());
  EXPECT_TRUE(busy.positions.empty());
  EXPECT_EQ(busy.ends, 0);
}

TEST_F(RecordFileTest, PassOverManyCacheRunsDeliversEverySlotOnce) {
  // 262144 / 64 = 4096 slots per run; three runs and a bit.
  const int count = 3 * 4096 + 17;
  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<size_t>(count) * kSize);
  for (int i = 0; i < count; ++i) {
    auto s = Slot(1, i, 0, "r");
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  WriteBytes("probe.dat", bytes);
  ProbeRecord r;
  int expected = 0;
  while (r.NextRecord()) {
    ASSERT_EQ(r.Nummer, expected);
    ASSERT_EQ(r.Dnr, expected);
    ++expected;
  }
  EXPECT_EQ(expected, count);
}

// A selecting pass: the filter sees the raw bytes of the used slots only,
// and only what it lets through is decoded, delivered and repaired; the
// rest keeps its bytes until a pass decodes it.
TEST_F(RecordFileTest, FilteredPassDecodesOnlyWhatItsFilterLetsThrough) {
  const int count = 3 * 4096 + 17;  // three cache runs and a bit
  // The moduli 5, 7, 11 and 3 share no factor, so the conditions meet in many combinations. Slot
  // 48 is used, has Typ 0 and Nummer -1, so it is delivered and repaired to 0. Slot 17 stores 0x80
  // but has Typ 2, so it is filtered out and keeps 0x80.
  auto belegt = [](int i) -> uint8_t { return i % 5 == 0 ? 0 : i % 7 == 3 ? 0x80 : 1; };
  auto nummer = [](int i) { return i % 11 == 4 ? -1 : i; };
  auto wanted = [&](int i) { return belegt(i) != 0 && i % 3 == 0; };
  std::vector<unsigned char> stored, after;
  std::vector<int> expected;
  for (int i = 0; i < count; ++i) {
    const auto s = Slot(belegt(i), nummer(i), 0, "r", static_cast<int16_t>(i % 3));
    stored.insert(stored.end(), s.begin(), s.end());
    // Only slots the filter lets through are expected in repaired form; the others keep their
    // bytes, damaged or not.
    const auto a = wanted(i) ? Slot(1, std::max(0, nummer(i)), 0, "r", 0) : s;
    after.insert(after.end(), a.begin(), a.end());
    if (wanted(i)) expected.push_back(i);
  }
  WriteBytes("probe.dat", stored);
  RecordingProgress progress;
  SetProgressDisplay(&progress);

  bool sawFree = false;
  // The filter gets the raw slot, so it reads Typ from bytes 49 and 50. It also notes whether a
  // free slot ever reaches it, which must not happen.
  auto typNull = [&sawFree](const uint8_t* slot) {
    if (slot[0] == 0) sawFree = true;
    return slot[49] == 0 && slot[50] == 0;
  };
  ProbeRecord r;
  std::vector<int> delivered;
  while (file_.NextRecordIf(r, typNull)) {
    ASSERT_TRUE(r.IsValid());
    ASSERT_EQ(r.Nummer, std::max(0, nummer(r.Dnr)));
    delivered.push_back(r.Dnr);
  }
  EXPECT_EQ(delivered, expected);
  EXPECT_FALSE(sawFree);
  EXPECT_EQ(ReadBytes("probe.dat"), after);
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(progress.starts, std::vector<int>{count});
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  ASSERT_FALSE(progress.positions.empty());
  // Progress counts the slots passed over, not the ones delivered, so it reaches the last step
  // although most slots are filtered out.
  EXPECT_EQ(progress.positions.back(), 19);
  EXPECT_EQ(progress.ends, 1);

  // Stopped after the first find, the pass ends and the next starts over.
  ASSERT_TRUE(file_.NextRecordIf(r, typNull));
  file_.StopIteration();
  EXPECT_FALSE(file_.NextRecordIf(r, typNull));
  EXPECT_FALSE(file_.IsOpen());

  // With the filters off it delivers every used slot, as the full pass.
  WriteBytes("probe.dat", stored);
  // This switch is static and acts on every CRecordFile, so it must be turned on again before
  // later tests rely on filtering.
  CRecordFile::SetSlotFiltersForTesting(false);
  std::vector<int> all;
  while (file_.NextRecordIf(r, typNull)) all.push_back(r.Dnr);
  CRecordFile::SetSlotFiltersForTesting(true);
  WriteBytes("probe.dat", stored);
  std::vector<int> full;
  while (r.NextRecord()) full.push_back(r.Dnr);
  EXPECT_EQ(all, full);
  // Every fifth slot from 0 on is free, which is count / 5 rounded up: (12305 + 4) / 5 = 2461.
  // That leaves 9844 used slots.
  EXPECT_EQ(all.size(), static_cast<size_t>(count - (count + 4) / 5));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(RecordFileTest, MissingDataFolderShowsTheFileErrorAndFails) {
  RemoveFolder(base_ + "/daten");
  ProbeRecord r = Make("a");
  EXPECT_FALSE(r.AddRecord());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], "Der folgende Fehler ist aufgetreten:\nUngültiger Dateiname\n" + GetDataPath("probe.dat"));
  // The failed append must not recreate the missing folder.
  EXPECT_FALSE(platform::DirectoryExists(base_ + "/daten"));
  EXPECT_FALSE(file_.IsOpen());
}

TEST_F(RecordFileTest, ControlSizeMismatchWarnsAndGoesOnWithTheMeasuredSize) {
  CRecordFile other;
  ProbeRecord proto;
  // Init returns false as a warning, but the object stays usable and works with the measured 64
  // bytes, not the 60 passed in.
  EXPECT_FALSE(other.Init(proto, 128, "probe.dat", 60));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0],
            "WARNUNG!!\nControlSize stimmt nicht überein.\nSize=64 ControlSize=60\n"
            "Daten können beschädigt werden!!Datei probe.dat");
  EXPECT_EQ(other.GetRecordSize(), 64);
}

TEST(DiskError, EveryCauseHasItsGermanText) {
  const std::pair<int, const char*> cases[] = {
      {0, "Keine Fehlerinformation"},
      {1, "Unbekannter Fehler"},
      {2, "Datei nicht gefunden"},
      {3, "Ungültiger Dateiname"},
      {4, "Maximale Anzahl an offenen Dateien überschritten"},
      {5, "Zugriff verweigert"},
      {6, "Ungültiges Filehandle"},
      {7, "Aktuelles Arbeitsverzeichnis kann nicht gelöscht werden"},
      {8, "Maximale Anzahl an Verzeichniseinträgen überschritten"},
      {9, "Positionszeiger konnte nicht gesetzt werden"},
      {10, "Hardwarefehler"},
      {11, "mehrere Zugriffe auf den gleichen Bereich"},
      {12, "Ein Bereich der bereits gesperrt ist, sollte noch einmal gesperrt werden"},
      {13, "Festplatte voll"},
      {14, "Zugriff hinter Dateiende"},
      {15, " Diskerror : 15 "},
      {-3, " Diskerror : -3 "},
  };
  // Causes 0 to 14 have fixed texts. Other numbers, negative ones included, fall back to the
  // number itself, with the surrounding spaces as part of the text.
  for (const auto& c : cases) EXPECT_EQ(DiskErrorCauseText(c.first), c.second) << c.first;
  EXPECT_EQ(DiskErrorMessage("C:\\x\\daten\\termin.dat", 5),
            "Der folgende Fehler ist aufgetreten:\nZugriff verweigert\nC:\\x\\daten\\termin.dat");
}

// Two processes.

// The children's "append" job writes named records with Typ = process tag
// and Nummer = running count into "append.dat".
void ExpectEveryAppendedRecordOnce(int processes, int perProcess) {
  std::set<std::pair<int, int>> seen;
  CRecordFile appended;
  CNamedRecord r;
  // 53 is the size of a plain CNamedRecord, without the 11 reserved bytes of ProbeRecord.
  appended.Init(r, 128, "append.dat", 53);
  int total = 0;
  while (appended.NextRecord(r, false)) {
    seen.insert({r.Typ, r.Nummer});
    ++total;
  }
  // The total alone would miss one record lost while another was stored twice. The set of (Typ,
  // Nummer) pairs exposes that, as a duplicate adds nothing to it.
  EXPECT_EQ(total, processes * perProcess);
  EXPECT_EQ(seen.size(), static_cast<size_t>(processes * perProcess));
}

TEST_F(RecordFileTest, WriteWaitsForAShortLockOfAnotherProcess) {
  ProbeRecord r = Make("a");
  ASSERT_TRUE(r.AddRecord());
  const std::string ready = base_ + "/ready";
  ChildProcess child;
  ASSERT_TRUE(child.Start({"hold-lock", DataFile("probe.dat"), "0", std::to_string(kSize), "1500", ready}));
  // The write must not start before the child reports through the ready file; otherwise it could
  // finish before the lock is in place and prove nothing.
  ASSERT_TRUE(WaitForFile(ready, 30000));
  r.Nummer = 99;
  EXPECT_TRUE(r.WriteRecord());
  EXPECT_EQ(child.Wait(), 0);
  ProbeRecord back;
  ASSERT_TRUE(back.ReadAt(0));
  EXPECT_EQ(back.Nummer, 99);
  EXPECT_TRUE(ui_.messages.empty());
}

// The engine gives up after its lock timeout (5 s; shortened here through
// its test hook, the rule is the same).
TEST_F(RecordFileTest, LockHeldLongerThanTheTimeoutFailsTheWriteWithoutMessage) {
  ProbeRecord r = Make("a");
  ASSERT_TRUE(r.AddRecord());
  const std::string ready = base_ + "/ready";
  const std::string release = base_ + "/release";
  ChildProcess child;
  ASSERT_TRUE(child.Start({"hold-lock", DataFile("probe.dat"), "0", std::to_string(kSize), "60000", ready, release}));
  ASSERT_TRUE(WaitForFile(ready, 30000));
  // Shortened after the record was added, so the write below gives up while the child still holds
  // the slot.
  file_.SetLockTimeoutForTesting(1200);
  r.Nummer = 99;
  EXPECT_FALSE(r.WriteRecord());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(file_.IsOpen());
  platform::File touch;
  // The release file lets the child go early. Waiting for its exit before ReadAt ensures that the
  // check does not meet the lock itself.
  ASSERT_EQ(touch.Create(release), platform::kCauseNone);
  touch.Close();
  EXPECT_EQ(child.Wait(), 0);
  file_.SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
  ProbeRecord back;
  ASSERT_TRUE(back.ReadAt(0));
  // The failed write must leave the stored record as it was, so Nummer is still 0.
  EXPECT_EQ(back.Nummer, 0);
}

TEST_F(RecordFileTest, TwoProcessesAppendingAtOnceLoseNoRecord) {
  const int perProcess = 150;
  const std::string go = base_ + "/go";
  ChildProcess a, b;
  ASSERT_TRUE(a.Start({"append", base_, std::to_string(perProcess), "1", go}));
  ASSERT_TRUE(b.Start({"append", base_, std::to_string(perProcess), "2", go}));
  platform::File f;
  f.Create(go);
  // Creating the go file starts both children, so their appends overlap instead of running one
  // after the other.
  f.Close();
  EXPECT_EQ(a.Wait(), 0);
  EXPECT_EQ(b.Wait(), 0);
  ExpectEveryAppendedRecordOnce(2, perProcess);
}

#ifndef _WIN32
// The program under Wine and the native companion share the data files:
// Wine's locks are real locks on the Linux file. LUMIDAR_WINE_PEER names the
// Windows build of this test program; the test script sets it.
TEST_F(RecordFileTest, WineAndNativeProcessesAppendingAtOnceLoseNoRecord) {
  const char* peer = std::getenv("LUMIDAR_WINE_PEER");
  const char* runner = std::getenv("LUMIDAR_WINE_RUN");
  // An unset and an empty variable both count as no Wine setup, and the test is skipped rather
  // than failed.
  if (!peer || !runner || !*peer || !*runner) GTEST_SKIP() << "no Windows build to run under Wine";
  const int perProcess = 150;
  const std::string go = base_ + "/go";
  // Wine maps drive Z: to the Linux root by default, so /tmp/x becomes Z:\tmp\x and both processes
  // reach the same append.dat.
  std::string windowsBase = "Z:" + base_;
  for (char& c : windowsBase)
    if (c == '/') c = '\\';
  ChildProcess wine, native;
  ASSERT_TRUE(wine.StartProgram({runner, peer, "--child", "append", windowsBase, std::to_string(perProcess), "1",
                                 windowsBase + "\\go", windowsBase + "\\ready1"}));
  ASSERT_TRUE(native.Start({"append", base_, std::to_string(perProcess), "2", go, base_ + "/ready2"}));
  // Both wait for the go file, so they really append at the same time.
  ASSERT_TRUE(WaitForFile(base_ + "/ready1", 120000));
  // The go file may be created only after both ready files exist. Otherwise the faster process
  // could finish its 150 records before the other has started.
  ASSERT_TRUE(WaitForFile(base_ + "/ready2", 30000));
  platform::File f;
  f.Create(go);
  f.Close();
  EXPECT_EQ(wine.Wait(), 0);
  EXPECT_EQ(native.Wait(), 0);
  ExpectEveryAppendedRecordOnce(2, perProcess);
}
#endif

}  // namespace
