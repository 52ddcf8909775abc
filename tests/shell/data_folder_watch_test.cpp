// Noticing changes in the data folder: a file written, grown, created or
// deleted there is seen at the next poll and only once; a burst of changes
// becomes one refresh.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/text.h"
#include "shell/data_folder_watch.h"
#include "tests/support/test_support.h"

namespace {

std::filesystem::path Path(const std::string& utf8) { return std::filesystem::u8path(utf8); }

class DataFolderWatchTest : public DataFolderTest {
 protected:
  std::string Folder() const { return base_ + "\\daten"; }
  // Polls for a while: whether any poll saw a change. Changes reach the
  // notification a moment after the call that made them.
  static bool SeenWithin(CDataFolderWatch& watch, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
      if (watch.Poll()) return true;
      Sleep(20);
    } while (GetTickCount64() < end);
    return false;
  }
};

TEST_F(DataFolderWatchTest, EveryKindOfChangeIsSeenOnceAndQuietIsQuiet) {
  CDataFolderWatch watch;
  watch.Watch(Folder());
  ASSERT_TRUE(watch.Armed());
  EXPECT_FALSE(SeenWithin(watch, 300)) << "nothing changed yet";
  const std::string file = Folder() + "\\termin.dat";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"created", [&] { std::ofstream(Path(file), std::ios::binary) << "x"; }},
      {"written", [&] { std::ofstream(Path(file), std::ios::binary | std::ios::in) << "y"; }},
      {"grown", [&] { std::ofstream(Path(file), std::ios::binary | std::ios::app) << "zzzz"; }},
      {"another file", [&] { std::ofstream(Path(Folder() + "\\days.dat")) << "1"; }},
      {"deleted", [&] { DeleteFileW(fw::Widen(file).c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(SeenWithin(watch, 5000));
    // Seen is taken: the watch is armed again and waits for the next one.
    Sleep(100);
    while (watch.Poll()) Sleep(100);
    EXPECT_FALSE(SeenWithin(watch, 300));
  }
}

TEST_F(DataFolderWatchTest, AFolderThatAppearsLaterIsWatchedFromThen) {
  const std::string later = base_ + "\\spaeter";
  CDataFolderWatch watch;
  watch.Watch(later);
  EXPECT_FALSE(watch.Armed());
  EXPECT_FALSE(watch.Poll());
  ASSERT_TRUE(CreateDirectoryW(fw::Widen(later).c_str(), nullptr));
  // Found at the next poll; what is in it may be new to the views.
  EXPECT_TRUE(watch.Poll());
  EXPECT_TRUE(watch.Armed());
  std::ofstream(Path(later + "\\termin.dat")) << "x";
  EXPECT_TRUE(SeenWithin(watch, 5000));
}

TEST(ChangeBurstTest, ABurstBecomesOneRefreshAndAlongOneARefreshEveryFewPolls) {
  struct Case {
    const char* what;
    std::vector<bool> changes;   // per poll
    std::vector<bool> refresh;   // expected per poll
  };
  const Case cases[] = {
      {"quiet", {false, false, false}, {false, false, false}},
      {"one change", {true, false, false}, {false, true, false}},
      {"a short burst", {true, true, false, false}, {false, false, true, false}},
      {"changes going on", {true, true, true, true, true, true, false},
       {false, false, true, false, false, true, false}},
      {"two bursts", {true, false, true, false}, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CChangeBurst burst;
    std::vector<bool> refresh;
    for (bool changed : c.changes) refresh.push_back(burst.Poll(changed));
    EXPECT_EQ(refresh, c.refresh);
  }
}

}  // namespace
