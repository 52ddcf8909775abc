#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/support/test_support.h"

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeTempFolder(); }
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
  platform::File f;
  ASSERT_EQ(f.OpenReadWrite(Path("a.dat")), platform::kCauseNone);
  uint64_t size = 0;
  ASSERT_EQ(f.GetSize(&size), platform::kCauseNone);
  EXPECT_EQ(size, 7u);
  char buf[16] = {};
  size_t got = 0;
  ASSERT_EQ(f.ReadAt(2, buf, sizeof buf, &got), platform::kCauseNone);
  EXPECT_EQ(got, 5u);
  EXPECT_EQ(std::string(buf, got), std::string("\0\0xyz", 5));
  ASSERT_EQ(f.SetLength(5), platform::kCauseNone);
  ASSERT_EQ(f.GetSize(&size), platform::kCauseNone);
  EXPECT_EQ(size, 5u);
}

TEST_F(FileTest, MissingFilesAndFoldersGiveTheirCauses) {
  platform::File f;
  EXPECT_EQ(f.OpenReadOnly(Path("fehlt.dat")), platform::kCauseFileNotFound);
  EXPECT_EQ(f.OpenReadWrite(folder_ + "\\fehlt\\a.dat"), platform::kCauseBadPath);
  EXPECT_FALSE(f.IsOpen());
  uint64_t size = 0;
  EXPECT_FALSE(platform::GetFileSize(Path("fehlt.dat"), &size));
}

TEST_F(FileTest, LocksOfTwoHandlesConflictEvenInOneProcess) {
  platform::File a, b;
  ASSERT_EQ(a.OpenReadWrite(Path("l.dat")), platform::kCauseNone);
  ASSERT_EQ(b.OpenReadWrite(Path("l.dat")), platform::kCauseNone);
  ASSERT_TRUE(a.TryLock(0, 64));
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
  EXPECT_EQ(size, 4u);
}

}  // namespace
