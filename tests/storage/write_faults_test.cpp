// A file call that fails in the middle of an operation: every step of each
// storage operation fails once, and the files must still hold every record
// stored before, once and unchanged, the user must have seen the disk-error
// box, and the caller must have been told the truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/arbeitszeit.h"
#include "platform/profile.h"
#include "storage/ini_profile.h"
#include "storage/record.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"
#include "tests/support/fault_walk.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A named record with 11 reserved bytes: 64 bytes in all.
class FaultRecord : public CNamedRecord {
 public:
  // The nonzero fill makes a lost tail visible: Occupied pads a short slot with zeros, which never
  // match 0x5A.
  void Init() override {
    CNamedRecord::Init();
    std::memset(Reserved, 0x5A, sizeof Reserved);
  }
  // Reserved goes after the base fields, so it is the end of the 64-byte slot and the first part a
  // cut-off write loses.
  void Exchange(CRecordBuffer& b) override {
    CNamedRecord::Exchange(b);
    b.Bytes(Reserved, sizeof Reserved);
  }
  uint8_t Reserved[11] = {};
};

constexpr int kSize = 64;
const char kFile[] = "faults.dat";

// Everything stored comes from the arguments, so the same name gives the same bytes again ("Anna"
// gets Nummer 4). Expected records can therefore be rebuilt instead of being read from the file
// under test.
FaultRecord Make(const char* name, int belegt = 1) {
  FaultRecord r;
  r.Init();
  SetTextField(r.Name, sizeof r.Name, name, static_cast<int>(std::strlen(name)));
  r.Nummer = static_cast<int>(std::strlen(name));
  r.Symbol = 7;
  r.Belegt = belegt;
  return r;
}

Bytes Encode(FaultRecord r) {
  CRecordBuffer b;
  EXPECT_TRUE(b.Allocate(kSize, CRecordBuffer::kWrite));
  r.Exchange(b);
  return Bytes(b.Data(), b.Data() + b.UsedLength());
}

// SetUp builds an image of eight 64-byte slots in memory, with records in slots 0, 2, 5, 6 and 7.
// Prepare puts that image back before each run, so no run sees what an earlier fault left behind.
class WriteFaultsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    FaultRecord proto;
    ASSERT_TRUE(file_.Init(proto, 128, kFile, kSize));
    // One failed lock attempt is a lock held past the timeout.
    file_.SetLockTimeoutForTesting(0);
    // Records with free slots between them; free slots keep old bytes.
    for (const char* name : {"Anna", "-frei 1", "Berta", "-frei 2", "-frei 3", "Carl", "Dora", "Emil"}) {
      // A leading '-' makes the slot free but leaves its name and number filled in, so code that
      // takes a free slot for a live one yields an extra record.
      const bool free = name[0] == '-';
      const Bytes slot = Encode(Make(name, free ? 0 : 1));
      initial_.insert(initial_.end(), slot.begin(), slot.end());
    }
  }

  void Prepare() { WriteBytes(kFile, initial_); }

  // The occupied slots' bytes, sorted: where a record stands does not count.
  std::vector<Bytes> Occupied() const {
    const Bytes file = ReadBytes(kFile);
    std::vector<Bytes> records;
    for (size_t at = 0; at < file.size(); at += kSize) {
      // The last slot may be incomplete: a file of 544 bytes ends in a slot of 32, which is cut at
      // the file's end here and then padded to 64 for comparison.
      Bytes slot(file.begin() + static_cast<std::ptrdiff_t>(at),
                 file.begin() + static_cast<std::ptrdiff_t>(std::min(at + kSize, file.size())));
      slot.resize(kSize, 0);
      if (slot[0] != 0) records.push_back(slot);
    }
    std::sort(records.begin(), records.end());
    return records;
  }

  std::vector<Bytes> Sorted(std::vector<Bytes> records) const {
    std::sort(records.begin(), records.end());
    return records;
  }

  std::vector<Bytes> Before() const {
    std::vector<Bytes> records;
    for (const char* name : {"Anna", "Berta", "Carl", "Dora", "Emil"}) records.push_back(Encode(Make(name)));
    return records;
  }

  // A fresh engine on the file reads what the bytes say.
  void ExpectFreshPassReads(const std::vector<Bytes>& expected) {
    // A separate engine shares no handle or position with file_, so it can only report what
    // reached the file.
    CRecordFile fresh;
    FaultRecord proto;
    ASSERT_TRUE(fresh.Init(proto, 128, kFile, kSize));
    std::vector<Bytes> read;
    FaultRecord r;
    while (fresh.NextRecord(r, false)) read.push_back(Encode(r));
    EXPECT_EQ(Sorted(read), Sorted(expected));
  }

  // The raw bytes and the engine's own pass must agree. Both lists keep duplicates, so a record
  // stored twice fails as surely as a lost one.
  void ExpectRecords(const std::vector<Bytes>& expected) {
    EXPECT_EQ(Occupied(), Sorted(expected));
    ExpectFreshPassReads(expected);
  }

  CRecordFile file_;
  Bytes initial_;
};

TEST_F(WriteFaultsTest, EveryFailedStepOfARecordOperationKeepsTheRecordsAndIsShown) {
  const std::vector<Bytes> before = Before();
  const size_t length = initial_.size();

  FaultOperation add;
  add.name = "AddRecord";
  add.growsFiles = true;
  add.prepare = [&] { Prepare(); };
  add.run = [&] {
    FaultRecord r = Make("Neu");
    return file_.AddRecord(r);
  };
  add.check = [&](bool ok) {
    std::vector<Bytes> expected = before;
    if (ok) expected.push_back(Encode(Make("Neu")));
    ExpectRecords(expected);
    // Success must lengthen the file from 512 to 576 bytes although slots 1, 3 and 4 are free; a
    // failure must leave exactly 512.
    EXPECT_EQ(ReadBytes(kFile).size(), ok ? length + kSize : length) << "no piece of a failed append stays";
  };

  FaultOperation write;
  write.name = "WriteRecord";
  write.prepare = [&] { Prepare(); };
  write.run = [&] {
    FaultRecord r = Make("Carl neu");
    // Slot 5 holds Carl. In the expected list he is at index 2, because Before leaves out the
    // three free slots.
    r.Dnr = 5;
    return file_.WriteRecord(r);
  };
  write.check = [&](bool ok) {
    std::vector<Bytes> expected = before;
    if (ok) expected[2] = Encode(Make("Carl neu"));
    ExpectRecords(expected);
  };

  FaultOperation compact;
  compact.name = "Compact";
  compact.prepare = [&] { Prepare(); };
  compact.run = [&] {
    FaultRecord work;
    return file_.Compact(work);
  };
  // The same five records are expected whether or not compaction succeeded, since it may move them
  // but not change them. Only success fixes the length: 512 bytes shrink to 320.
  compact.check = [&](bool ok) {
    ExpectRecords(before);
    if (ok) {
      EXPECT_EQ(ReadBytes(kFile).size(), before.size() * kSize) << "compacted and cut";
    }
  };

  // A fatal assertion inside WalkFaults returns from that call only, so the remaining operations
  // are still walked.
  for (const FaultOperation* op : {&add, &write, &compact}) WalkFaults(*op, ui_);
}

TEST_F(WriteFaultsTest, EveryFailedStepOfASettingsWriteKeepsTheFileAndIsShown) {
  namespace fs = std::filesystem;
  const std::string text = "[GLOBAL]\r\nTerminBegin=480\r\nChild=3\r\n[Andere]\r\nWert=1\r\n";
  FaultOperation ini;
  ini.name = "data.ini";
  ini.growsFiles = true;
  ini.prepare = [&] { WriteBytes(CIniProfile::kFileName, Bytes(text.begin(), text.end())); };
  ini.run = [] { return CIniProfile().SetString(kTerminBeginKey, "540"); };
  ini.check = [&](bool ok) {
    const CIniProfile profile;
    // The answer given to the caller decides which value must be on disk: 540 after success, the
    // old 480 after failure. The neighbouring key and the other section must survive both.
    EXPECT_EQ(profile.GetString(kTerminBeginKey, "fehlt"), ok ? "540" : "480");
    EXPECT_EQ(profile.GetString("Child", "fehlt"), "3");
    EXPECT_EQ(platform::GetProfileString("Andere", "Wert", "fehlt", 64, profile.GetPath()), "1");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::u8path(base_) / "daten"))
      files.push_back(entry.path().filename().u8string());
    EXPECT_EQ(files, std::vector<std::string>{CIniProfile::kFileName}) << "no temporary file left";
  };
  WalkFaults(ini, ui_);
}

}  // namespace
