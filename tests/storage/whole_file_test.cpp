// Whole files read and written at once: the bytes come back as written,
// and a write that fails at any step leaves the old file as it was and no
// temporary file beside it.
#include "storage/whole_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "tests/support/test_support.h"

namespace {

class WholeFileTest : public DataFolderTest {
 protected:
  std::string Path(const std::string& name) const { return base_ + "\\" + name; }
  std::string Content(const std::string& path) const {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), platform::kCauseNone) << path;
    return bytes;
  }
};

TEST_F(WholeFileTest, WhatIsWrittenReadsBackByteForByte) {
  static const char kBinary[] = "BEGIN:VCALENDAR\r\n\0\xff\xfe\r\nEND:VCALENDAR\r\n";
  const std::string binary(kBinary, sizeof(kBinary) - 1);
  const std::string cases[] = {"", "eine Zeile", binary, std::string(300000, 'x')};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    const std::string path = Path("kalender.ics");
    ASSERT_EQ(WriteWholeFile(path, bytes), platform::kCauseNone);
    EXPECT_EQ(Content(path), bytes);
    EXPECT_FALSE(platform::FileExists(path + ".neu"));
  }
}

TEST_F(WholeFileTest, AFileThatIsNotThereOrAFolderThatIsNotThereIsAFailureWithItsCause) {
  std::string bytes = "alt";
  EXPECT_NE(ReadWholeFile(Path("fehlt.ics"), bytes), platform::kCauseNone);
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(WriteWholeFile(Path("fehlt\\kalender.ics"), "x"), platform::kCauseNone);
  EXPECT_FALSE(platform::FileExists(Path("fehlt\\kalender.ics.neu")));
}

// Every hooked step of a write is failed once: the caller hears the cause,
// the file keeps its old bytes and the temporary file is gone.
TEST_F(WholeFileTest, AWriteThatFailsAtAnyStepKeepsTheOldFile) {
  using platform::FileStep;
  const std::string path = Path("kalender.ics");
  const std::string old = "BEGIN:VCALENDAR\r\nalt\r\nEND:VCALENDAR\r\n";
  const std::string neu(5000, 'n');
  platform::FileFaultScope faults;
  int counts[static_cast<int>(FileStep::kKinds)] = {};
  ASSERT_EQ(WriteWholeFile(path, old), platform::kCauseNone);
  faults.Reset();
  ASSERT_EQ(WriteWholeFile(path, neu), platform::kCauseNone);
  for (int k = 0; k < static_cast<int>(FileStep::kKinds); ++k) counts[k] = faults.Count(static_cast<FileStep>(k));
  EXPECT_GT(counts[static_cast<int>(FileStep::kOpen)], 0);
  EXPECT_GT(counts[static_cast<int>(FileStep::kWrite)], 0);
  EXPECT_GT(counts[static_cast<int>(FileStep::kReplace)], 0);
  int walked = 0;
  for (FileStep step : {FileStep::kOpen, FileStep::kWrite, FileStep::kReplace}) {
    for (int n = 1; n <= counts[static_cast<int>(step)]; ++n) {
      for (bool partial : {false, true}) {
        if (partial && step != FileStep::kWrite) continue;
        SCOPED_TRACE(std::string(platform::FileStepName(step)) + " #" + std::to_string(n) +
                     (partial ? " half written" : ""));
        faults.Reset();
        ASSERT_EQ(WriteWholeFile(path, old), platform::kCauseNone);
        faults.Arm(step, n, platform::kCauseDiskFull, partial);
        EXPECT_EQ(WriteWholeFile(path, neu), platform::kCauseDiskFull);
        EXPECT_TRUE(faults.Fired());
        faults.Reset();
        EXPECT_EQ(Content(path), old);
        EXPECT_FALSE(platform::FileExists(path + ".neu"));
        ++walked;
      }
    }
  }
  EXPECT_GT(walked, 2);
}

}  // namespace
