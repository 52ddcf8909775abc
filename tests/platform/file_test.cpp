/*
 * Runs the file layer on real files in a temporary folder: positioned reads and writes, lengths,
 * range locks, replacement and injected faults. Many calls return a cause, with kCauseNone for
 * success, while TryLock, GetFileSize and ReplaceFileWith answer yes or no. Inner blocks end the
 * life of their File objects before the next step opens or moves the same file. The fault test
 * arms one step at a time and repeats the same call to see which one fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "tests/support/test_support.h"

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeTempFolder(); }
  // Runs after the locals of the test body are destroyed, so a File declared in a test is gone
  // before its folder is removed.
  void TearDown() override { RemoveFolder(folder_); }
  std::string Path(const char* name) const { return folder_ + "\\" + name; }
  std::string folder_;
};

TEST_F(FileTest, OpenCreatesWithoutTruncatingAndReadsShortAtTheEnd) {
  {
    platform::File f;
    ASSERT_EQ(f.OpenReadWrite(Path("a.dat")), platform::kCauseNone);
    ASSERT_EQ(f.WriteAt(4, "xyz", 3), platform::kCauseNone);  // a gap reads as zeros
  }
  // Opening again must keep the contents: four gap bytes and three written ones make the 7 checked
  // below.
  platform::File f;
  ASSERT_EQ(f.OpenReadWrite(Path("a.dat")), platform::kCauseNone);
  uint64_t size = 0;
  ASSERT_EQ(f.GetSize(&size), platform::kCauseNone);
  EXPECT_EQ(size, 7u);
  char buf[16] = {};
  size_t got = 0;
  // Asks for 16 bytes from offset 2 of 7, so 5 arrive. A short read counts as success, which is
  // why callers have to look at got.
  ASSERT_EQ(f.ReadAt(2, buf, sizeof buf, &got), platform::kCauseNone);
  EXPECT_EQ(got, 5u);
  // The length is given because the literal begins with NUL, where a plain conversion to a string
  // would stop.
  EXPECT_EQ(std::string(buf, got), std::string("\0\0xyz", 5));
  ASSERT_EQ(f.SetLength(5), platform::kCauseNone);
  ASSERT_EQ(f.GetSize(&size), platform::kCauseNone);
  EXPECT_EQ(size, 5u);
}

// OpenReadWrite creates a missing file, so here it fails only because the folder is missing, and
// that has a cause of its own. A failed open leaves the object closed.
TEST_F(FileTest, MissingFilesAndFoldersGiveTheirCauses) {
  platform::File f;
  EXPECT_EQ(f.OpenReadOnly(Path("fehlt.dat")), platform::kCauseFileNotFound);
  EXPECT_EQ(f.OpenReadWrite(folder_ + "\\fehlt\\a.dat"), platform::kCauseBadPath);
  EXPECT_FALSE(f.IsOpen());
  uint64_t size = 0;
  EXPECT_FALSE(platform::GetFileSize(Path("fehlt.dat"), &size));
}

// Locks belong to the handle, not to the process, so a and b exclude each other here. Classic
// POSIX fcntl locks, which belong to the process, would not pass.
TEST_F(FileTest, LocksOfTwoHandlesConflictEvenInOneProcess) {
  platform::File a, b;
  ASSERT_EQ(a.OpenReadWrite(Path("l.dat")), platform::kCauseNone);
  ASSERT_EQ(b.OpenReadWrite(Path("l.dat")), platform::kCauseNone);
  ASSERT_TRUE(a.TryLock(0, 64));
  // a holds bytes 0 to 63 and b asks for 32 to 95, which overlaps; 64 to 127 only touches it.
  EXPECT_FALSE(b.TryLock(32, 64));
  EXPECT_TRUE(b.TryLock(64, 64));  // the neighbouring slot is free
  const uint64_t far = uint64_t(1) << 40;
  ASSERT_TRUE(a.TryLock(far, 1));  // beyond the end of the file
  EXPECT_FALSE(b.TryLock(far, 1));
  EXPECT_EQ(a.Unlock(0, 64), platform::kCauseNone);
  EXPECT_TRUE(b.TryLock(0, 32));
}

TEST_F(FileTest, ReplaceMovesANewFileOverTheOld) {
  {
    platform::File f;
    ASSERT_EQ(f.Create(Path("alt")), platform::kCauseNone);
    f.WriteAt(0, "alt", 3);
    platform::File g;
    ASSERT_EQ(g.Create(Path("neu")), platform::kCauseNone);
    g.WriteAt(0, "neu!", 4);
  }
  ASSERT_TRUE(platform::ReplaceFileWith(Path("neu"), Path("alt")));
  EXPECT_FALSE(platform::FileExists(Path("neu")));
  uint64_t size = 0;
  ASSERT_TRUE(platform::GetFileSize(Path("alt"), &size));
  // The contents differ in length, 3 against 4 bytes, so the size alone tells which file now bears
  // the old name.
  EXPECT_EQ(size, 4u);
}

TEST_F(FileTest, AnArmedFaultFailsExactlyTheNthCallOfItsKindWithItsCause) {
  using platform::FileStep;
  platform::File f;
  ASSERT_EQ(f.OpenReadWrite(Path("f.dat")), platform::kCauseNone);
  ASSERT_EQ(f.WriteAt(0, "12345678", 8), platform::kCauseNone);
  // Each call of one kind; the step it stands for and its result when failed.
  struct Call {
    FileStep step;
    std::function<int()> call;
  } calls[] = {
      {FileStep::kOpen, [&] { platform::File other; return other.OpenReadOnly(Path("f.dat")); }},
      {FileStep::kWrite, [&] { return f.WriteAt(0, "abcdefgh", 8); }},
      {FileStep::kWrite, [&] { return f.Flush(); }},
      {FileStep::kLock, [&] {
         // TryLock gives no cause, so a refusal is reported as a lock violation; the comparison in
         // the loop expects that instead of the armed cause.
         if (!f.TryLock(0, 1)) return static_cast<int>(platform::kCauseLockViolation);
         return f.Unlock(0, 1);
       }},
      {FileStep::kUnlock, [&] {
         // The result is not looked at: after the failed Unlock of the second round the range may
         // still be locked, and only Unlock is measured.
         f.TryLock(0, 1);
         return f.Unlock(0, 1);
       }},
      {FileStep::kLength, [&] { uint64_t size = 0; return f.GetSize(&size); }},
      {FileStep::kLength, [&] { return f.SetLength(8); }},
      {FileStep::kReplace, [&] {
         // Each round needs a new source file, because a successful replacement moves n.dat away.
         platform::File n;
         n.Create(Path("n.dat"));
         n.Close();
         int cause = -1;
         platform::ReplaceFileWith(Path("n.dat"), Path("m.dat"), &cause);
         return cause;
       }},
  };
  platform::FileFaultScope faults;
  for (const Call& c : calls) {
    SCOPED_TRACE(platform::FileStepName(c.step));
    // Arming also has to restart the count: kWrite and kLength each have two rows, and every row
    // expects exactly 3 calls at its end.
    faults.Arm(c.step, 2, platform::kCauseHardIO);
    ASSERT_EQ(c.call(), platform::kCauseNone) << "the first call goes through";
    EXPECT_FALSE(faults.Fired());
    const int second = c.call();
    EXPECT_TRUE(faults.Fired());
    EXPECT_EQ(second, c.step == FileStep::kLock ? platform::kCauseLockViolation : platform::kCauseHardIO);
    EXPECT_EQ(c.call(), platform::kCauseNone) << "only the armed call fails";
    EXPECT_EQ(faults.Count(c.step), 3);
  }
  // A torn write leaves its first half.
  faults.Arm(FileStep::kWrite, 1, platform::kCauseDiskFull, true);
  // The file holds "abcdefgh" from the write calls above, so half of the 8 bytes gives "ABCDefgh".
  EXPECT_EQ(f.WriteAt(0, "ABCDEFGH", 8), platform::kCauseDiskFull);
  faults.Reset();
  char buf[8] = {};
  size_t got = 0;
  ASSERT_EQ(f.ReadAt(0, buf, sizeof buf, &got), platform::kCauseNone);
  EXPECT_EQ(std::string(buf, got), "ABCDefgh");
}

}  // namespace
