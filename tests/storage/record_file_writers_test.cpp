// A second writer on the same file, as another process would be: a second
// CRecordFile on "termin.dat" with its own handle and locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/termin.h"
#include "storage/record_file.h"
#include "tests/support/test_support.h"

namespace {

class SecondWriterTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CTermin prototype;
    ASSERT_TRUE(other_.Init(prototype, CTermin::kPrototypeBytes, "termin.dat", CTermin::kSize));
    for (const char* text : {"Eins", "Zwei", "Drei"}) {
      CTermin t;
      t.Init();
      t.Beginn.Set(1, 6, 2026);
      t.Ende = t.Beginn;
      t.Ganztags = 1;
      t.SetText(text);
      ASSERT_TRUE(t.AddRecord());
    }
  }

  CTermin ReadOther(int slot) {
    CTermin t;
    EXPECT_TRUE(other_.ReadAt(slot, t));
    return t;
  }

  CRecordFile other_;
};

// The page read slot 1, the other writer got there first: the page's old
// copy must not overwrite what the other stored.
TEST_F(SecondWriterTest, AnOldCopyIsNotWrittenBackOverWhatTheOtherWriterStored) {
  struct Case {
    const char* what;
    void (*interfere)(CRecordFile& other);
  };
  const Case cases[] = {
      {"changed",
       [](CRecordFile& o) {
         CTermin t;
         ASSERT_TRUE(o.ReadAt(1, t));
         t.Erledigt = 1;
         ASSERT_TRUE(o.WriteRecord(t));
       }},
      {"deleted",
       [](CRecordFile& o) {
         CTermin t;
         ASSERT_TRUE(o.ReadAt(1, t));
         t.Belegt = 0;
         ASSERT_TRUE(o.WriteRecord(t));
       }},
      {"moved another record in",
       [](CRecordFile& o) {
         CTermin t;
         ASSERT_TRUE(o.ReadAt(2, t));
         t.Dnr = 1;
         t.Stand = 0;
         ASSERT_TRUE(o.WriteRecord(t));
       }},
  };
  const std::vector<unsigned char> start = ReadBytes("termin.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("termin.dat", start);
    ui_.messages.clear();
    CTermin page;
    ASSERT_TRUE(TerminFile().ReadAt(1, page));
    c.interfere(other_);
    const std::vector<unsigned char> theirs = ReadBytes("termin.dat");
    page.SetText("Zwei, geändert");
    EXPECT_FALSE(page.WriteRecord());
    EXPECT_EQ(ReadBytes("termin.dat"), theirs);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].find("von einem anderen Programm"), std::string::npos);
  }

  // Nobody in between: written, and a second write of the same object too.
  WriteBytes("termin.dat", start);
  CTermin page;
  ASSERT_TRUE(TerminFile().ReadAt(1, page));
  page.Erledigt = 1;
  EXPECT_TRUE(page.WriteRecord());
  page.SetText("Zwei, zweimal");
  EXPECT_TRUE(page.WriteRecord());
  EXPECT_EQ(ReadOther(1).GetText(), "Zwei, zweimal");
  EXPECT_EQ(ReadOther(1).Erledigt, 1);
}

TEST_F(SecondWriterTest, UpdateAtChangesUnderOneLockOrLeavesTheSlot) {
  CTermin t;
  const auto markDone = [](CRecord& r) {
    CTermin& x = static_cast<CTermin&>(r);
    if (x.GetText() != "Zwei") return false;
    x.Erledigt = 1;
    return true;
  };
  EXPECT_EQ(TerminFile().UpdateAt(1, t, markDone), CRecordFile::Update::kWritten);
  EXPECT_EQ(ReadOther(1).Erledigt, 1);

  const std::vector<unsigned char> before = ReadBytes("termin.dat");
  EXPECT_EQ(TerminFile().UpdateAt(0, t, markDone), CRecordFile::Update::kDeclined);
  EXPECT_EQ(TerminFile().UpdateAt(3, t, markDone), CRecordFile::Update::kDeclined);

  // The other writer holds the slot: no change, reported as a failure.
  ASSERT_TRUE(other_.Open());
  ASSERT_TRUE(other_.LockRange(2 * CTermin::kSize, CTermin::kSize));
  TerminFile().SetLockTimeoutForTesting(50);
  EXPECT_EQ(TerminFile().UpdateAt(2, t, [](CRecord&) { return true; }), CRecordFile::Update::kFailed);
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
  other_.UnlockRange(2 * CTermin::kSize, CTermin::kSize);
  other_.Close();
  EXPECT_EQ(ReadBytes("termin.dat"), before);
}

// Two compactions at once would fill the same free slots: the second one
// leaves the file alone.
TEST_F(SecondWriterTest, OneCompactionAtATime) {
  CTermin first;
  ASSERT_TRUE(TerminFile().ReadAt(0, first));
  first.Belegt = 0;
  ASSERT_TRUE(first.WriteRecord());
  const std::vector<unsigned char> before = ReadBytes("termin.dat");

  ASSERT_TRUE(other_.Open());
  ASSERT_TRUE(other_.LockRange(CRecordFile::kCompactLockOffset, 1));
  CTermin work;
  EXPECT_FALSE(TerminFile().Compact(work));
  EXPECT_EQ(ReadBytes("termin.dat"), before);
  other_.UnlockRange(CRecordFile::kCompactLockOffset, 1);
  other_.Close();

  EXPECT_TRUE(TerminFile().Compact(work));
  EXPECT_EQ(TerminFile().GetRecordCount(), 2);
  EXPECT_EQ(ReadOther(0).GetText(), "Zwei");
  EXPECT_EQ(ReadOther(1).GetText(), "Drei");
}

}  // namespace
