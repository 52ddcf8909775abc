// Passes that nest, passes that end early, stable numbers, and no message
// box while this process holds a lock of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "storage/paths.h"
#include "storage/record.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"
#include "storage/storage_ui.h"
#include "tests/support/test_support.h"

namespace {

class NumberedRecord : public CNamedRecord {
 public:
  static CRecordFile* file;
  CRecordFile* GetFile() const override { return file; }
};
CRecordFile* NumberedRecord::file = nullptr;

constexpr int kSize = 53;
constexpr char kFile[] = "nummern.dat";
constexpr char kCounter[] = "nummern.nummer";

NumberedRecord Make(const std::string& name) {
  NumberedRecord r;
  r.Init();
  SetTextField(r.Name, sizeof r.Name, name.data(), static_cast<int>(name.size()));
  return r;
}

std::vector<unsigned char> Slot(uint8_t belegt, int32_t nummer, const char* name) {
  std::vector<unsigned char> s(kSize, 0);
  s[0] = belegt;
  std::memcpy(&s[1], &nummer, 4);
  std::strncpy(reinterpret_cast<char*>(&s[9]), name, 40);
  s[51] = s[52] = 0xFF;  // Symbol -1
  return s;
}

// Says, at every message, whether a second handle could lock the ranges a
// writer of this process takes: a box shown under a lock keeps every other
// program (and this one's timer) waiting for as long as the box is open.
class LockProbeUi : public IStorageUi {
 public:
  explicit LockProbeUi(std::string path) : path_(std::move(path)) {}
  void ShowWarning(const std::string& text) override {
    messages.push_back(text);
    platform::File other;
    bool free = other.OpenReadWrite(path_) == platform::kCauseNone;
    for (uint64_t offset : {uint64_t(0), CRecordFile::kAppendLockOffset, CRecordFile::kCompactLockOffset}) {
      const uint64_t length = offset == 0 ? uint64_t(1) << 20 : 1;
      if (free && other.TryLock(offset, length)) {
        other.Unlock(offset, length);
      } else {
        free = false;
      }
    }
    lockedAtMessage.push_back(!free);
  }
  void ReportIncompleteRead(const std::string& fileName) override { incomplete.push_back(fileName); }
  std::vector<std::string> messages;
  std::vector<bool> lockedAtMessage;
  std::vector<std::string> incomplete;

 private:
  std::string path_;
};

class PassesAndNumbers : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    NumberedRecord proto;
    ASSERT_TRUE(file_.Init(proto, 128, kFile, kSize));
    file_.EnableNumbers(kCounter);
    NumberedRecord::file = &file_;
  }
  void TearDown() override {
    NumberedRecord::file = nullptr;
    SetStorageUi(&ui_);
    DataFolderTest::TearDown();
  }

  void AddNamed(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      NumberedRecord r = Make(name);
      ASSERT_TRUE(file_.AddRecord(r)) << name;
    }
  }

  // Name and number of every used record, in slot order.
  std::vector<std::pair<std::string, int32_t>> Stored() {
    std::vector<std::pair<std::string, int32_t>> out;
    CRecordPass pass(file_);
    NumberedRecord r;
    while (pass.Next(r)) out.emplace_back(r.Name, r.Nummer);
    EXPECT_TRUE(pass.Complete());
    return out;
  }

  int SlotOf(const std::string& name) {
    CRecordPass pass(file_);
    NumberedRecord r;
    while (pass.Next(r))
      if (name == r.Name) return r.Dnr;
    return -1;
  }

  void Delete(const std::string& name) {
    NumberedRecord r;
    ASSERT_TRUE(file_.ReadAt(SlotOf(name), r)) << name;
    r.Belegt = 0;
    ASSERT_TRUE(file_.WriteRecord(r));
  }

  CRecordFile file_;
};

// ---- Passes ------------------------------------------------------------------------

// A reminder pass started from a message loop inside a page's pass: both
// deliver every record, whatever the block size.
TEST_F(PassesAndNumbers, PassesOverOneFileNestAndEachDeliversEveryRecord) {
  std::vector<std::string> names;
  // More than one block of the pass cache.
  const int count = CRecordFile::kCacheBytes / kSize + 50;
  for (int i = 0; i < count; ++i) names.push_back("R" + std::to_string(i));
  AddNamed(names);

  std::vector<std::string> outer, inner;
  CRecordPass pass(file_);
  NumberedRecord r;
  while (pass.Next(r)) {
    outer.push_back(r.Name);
    if (outer.size() == 3 || static_cast<int>(outer.size()) == count - 1) {
      CRecordPass nested(file_);
      NumberedRecord s;
      inner.clear();
      while (nested.Next(s)) inner.push_back(s.Name);
      EXPECT_TRUE(nested.Complete());
      EXPECT_EQ(inner, names);
    }
  }
  EXPECT_TRUE(pass.Complete());
  EXPECT_FALSE(pass.Failed());
  EXPECT_EQ(outer, names);
  EXPECT_FALSE(file_.IsOpen());
}

// A block locked elsewhere past the timeout ends the pass early: it says
// so, apart from the end of the file, after every lock is let go.
TEST_F(PassesAndNumbers, APassThatCannotReadABlockFailsAndSaysSo) {
  AddNamed({"a", "b", "c"});
  LockProbeUi probe(platform::NativePath(GetDataPath(kFile)));
  SetStorageUi(&probe);
  file_.SetLockTimeoutForTesting(0);
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(platform::NativePath(GetDataPath(kFile))), platform::kCauseNone);
  ASSERT_TRUE(other.TryLock(kSize, 1));  // inside the first block

  CRecordPass pass(file_);
  NumberedRecord r;
  EXPECT_FALSE(pass.Next(r));
  EXPECT_TRUE(pass.Failed());
  EXPECT_FALSE(pass.Complete());
  EXPECT_EQ(probe.incomplete, std::vector<std::string>{kFile});
  other.Unlock(kSize, 1);

  // The file's own pass keeps the news for its callers.
  ASSERT_TRUE(other.TryLock(kSize, 1));
  EXPECT_FALSE(file_.NextRecord(r, false));
  EXPECT_TRUE(file_.LastPassFailed());
  other.Unlock(kSize, 1);
  CRecordPass again(file_);
  int delivered = 0;
  while (again.Next(r)) ++delivered;
  EXPECT_EQ(delivered, 3);
  EXPECT_TRUE(again.Complete());
  EXPECT_EQ(probe.incomplete.size(), 2u);
}

// A disk error met while this process holds a slot, the append or the
// compaction lock is shown only after the lock is let go.
TEST_F(PassesAndNumbers, NoBoxIsShownWhileALockIsHeld) {
  AddNamed({"a", "b", "c"});
  LockProbeUi probe(platform::NativePath(GetDataPath(kFile)));
  SetStorageUi(&probe);
  const struct {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"UpdateAt",
       [&] {
         NumberedRecord r;
         file_.UpdateAt(0, r, [](CRecord& x) {
           static_cast<NumberedRecord&>(x).Typ = 5;
           return true;
         });
       }},
      {"AddRecord",
       [&] {
         NumberedRecord r = Make("neu");
         file_.AddRecord(r);
       }},
      {"WriteRecord",
       [&] {
         NumberedRecord r;
         ASSERT_TRUE(file_.ReadAt(1, r));
         r.Typ = 9;
         file_.WriteRecord(r);
       }},
  };
  for (const auto& c : cases) {
    probe.messages.clear();
    probe.lockedAtMessage.clear();
    platform::FileFaultScope faults;
    // The record's own write: the last write of each operation.
    faults.Reset();
    c.run();
    const int writes = faults.Count(platform::FileStep::kWrite);
    ASSERT_GT(writes, 0) << c.what;
    faults.Arm(platform::FileStep::kWrite, writes, platform::kCauseDiskFull);
    c.run();
    EXPECT_TRUE(faults.Fired()) << c.what;
    ASSERT_EQ(probe.messages.size(), 1u) << c.what;
    EXPECT_EQ(probe.lockedAtMessage, std::vector<bool>{false}) << c.what;
  }

  // A compaction whose move fails.
  Delete("a");
  probe.messages.clear();
  probe.lockedAtMessage.clear();
  platform::FileFaultScope faults;
  faults.Arm(platform::FileStep::kWrite, 1, platform::kCauseHardIO);
  NumberedRecord work;
  EXPECT_FALSE(file_.Compact(work));
  ASSERT_EQ(probe.messages.size(), 1u);
  EXPECT_EQ(probe.lockedAtMessage, std::vector<bool>{false});
}

// ---- Stable numbers ----------------------------------------------------------------

// Numbers are given in order, never again after a deletion, and stay with
// their records when a compaction moves them.
TEST_F(PassesAndNumbers, NumbersAreNeverGivenTwiceAndSurviveACompaction) {
  AddNamed({"a", "b", "c", "d"});
  Delete("a");
  Delete("d");  // the highest number: its slot goes with the compaction
  NumberedRecord work;
  ASSERT_TRUE(file_.Compact(work));
  ASSERT_EQ(file_.GetRecordCount(), 2);
  AddNamed({"e"});
  EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, int32_t>>{{"b", 2}, {"c", 3}, {"e", 5}}));

  // A lost counter is rebuilt above every number in the file; a damaged one
  // too, free slots included (their bytes still carry an old number).
  Delete("e");
  ASSERT_TRUE(platform::DeleteFileAt(platform::NativePath(GetDataPath(kCounter))));
  AddNamed({"f"});
  WriteBytes(kCounter, {1, 0, 0, 0, 9, 9, 9, 9});
  AddNamed({"g"});
  EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, int32_t>>{{"b", 2}, {"c", 3}, {"f", 6}, {"g", 7}}));
  EXPECT_TRUE(ui_.messages.empty());
}

// A file from an older program: records without a number, and two sharing
// one. Afterwards every used record has its own; the lowest slot keeps a
// shared number, and the counter lies above all of them.
TEST_F(PassesAndNumbers, AssignNumbersGivesEveryUsedRecordItsOwn) {
  std::vector<unsigned char> bytes;
  for (const auto& s : {Slot(1, 0, "ohne"), Slot(1, 40, "vierzig"), Slot(0, 90, "frei"), Slot(1, 40, "doppelt"),
                        Slot(1, -5, "negativ"), Slot(1, 3, "drei")}) {
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  WriteBytes(kFile, bytes);
  EXPECT_EQ(file_.AssignNumbers(), 3);
  const auto stored = Stored();
  std::set<int32_t> numbers;
  for (const auto& [name, nummer] : stored) {
    EXPECT_GT(nummer, 0) << name;
    numbers.insert(nummer);
  }
  EXPECT_EQ(numbers.size(), stored.size());
  EXPECT_EQ(stored[1], (std::pair<std::string, int32_t>{"vierzig", 40}));
  EXPECT_EQ(stored[4], (std::pair<std::string, int32_t>{"drei", 3}));
  for (const auto& [name, nummer] : stored) {
    if (name != "vierzig" && name != "drei") {
      EXPECT_GT(nummer, 90) << name;
    }
  }
  // Nothing left to do; a new record goes above all.
  EXPECT_EQ(file_.AssignNumbers(), 0);
  NumberedRecord r = Make("neu");
  ASSERT_TRUE(file_.AddRecord(r));
  EXPECT_EQ(r.Nummer, 94);

  // A record written back without a number gets one then.
  NumberedRecord old;
  ASSERT_TRUE(file_.ReadAt(0, old));
  old.Nummer = 0;
  ASSERT_TRUE(file_.WriteRecord(old));
  EXPECT_EQ(old.Nummer, 95);
}

// A file without numbers (the address book's) is never numbered.
TEST_F(PassesAndNumbers, FilesWithoutNumbersKeepTheirZeros) {
  CRecordFile plain;
  NumberedRecord proto;
  ASSERT_TRUE(plain.Init(proto, 128, "ohne.dat", kSize));
  NumberedRecord r = Make("x");
  ASSERT_TRUE(plain.AddRecord(r));
  EXPECT_EQ(plain.AssignNumbers(), 0);
  EXPECT_EQ(r.Nummer, 0);
  EXPECT_EQ(ReadBytes("ohne.dat"), Slot(1, 0, "x"));
  EXPECT_FALSE(platform::FileExists(platform::NativePath(GetDataPath(kCounter))));
}

// A change names a record by its number: it reaches the record wherever a
// compaction has moved it, and nothing when it is gone.
TEST_F(PassesAndNumbers, UpdateNumberFollowsTheRecord) {
  AddNamed({"a", "b", "c"});
  const int c = SlotOf("c");
  Delete("a");
  Delete("b");
  NumberedRecord work;
  ASSERT_TRUE(file_.Compact(work));
  ASSERT_EQ(SlotOf("c"), 0);

  EXPECT_EQ(file_.FindNumber(3, c), 0);  // the old slot is only a hint
  NumberedRecord r;
  const auto rename = [](CRecord& x) {
    SetTextField(static_cast<NumberedRecord&>(x).Name, 40, "C", 1);
    return true;
  };
  EXPECT_EQ(file_.UpdateNumber(3, c, r, rename), CRecordFile::Update::kWritten);
  EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, int32_t>>{{"C", 3}}));
  EXPECT_EQ(file_.UpdateNumber(1, 0, r, rename), CRecordFile::Update::kMissing);
  EXPECT_EQ(file_.FindNumber(2), -1);
  EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, int32_t>>{{"C", 3}}));
}

}  // namespace
