// The main window's values in "data.ini": the start page and the exit hint.
#include "shell/frame_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

class FrameSettingsTest : public DataFolderTest {
 protected:
  // Stores the text (nullptr: removes the file), then reads through a fresh object.
  void Store(const char* key, const char* stored) {
    // Starting each case without the file keeps the previous case's value from leaking in, which
    // the nullptr case depends on; removing a file that isn't there is no error.
    std::filesystem::remove(std::filesystem::u8path(DataFile("data.ini")));
    if (stored) {
      ASSERT_TRUE(CIniProfile().SetString(key, stored));
    }
  }
};

// A value out of range falls back to page 1 and isn't clamped: "7" gives 1, not 6. Leading digits
// are enough, so "5x" gives 5.
TEST_F(FrameSettingsTest, StartPageAcceptsOnlyPagesOneToSix) {
  const struct {
    const char* stored;
    int page;
  } cases[] = {{nullptr, 1}, {"", 1},  {"abc", 1}, {"0", 1},  {"7", 1},  {"-2", 1},
               {"1", 1},     {"6", 6}, {"3", 3},   {"5x", 5}, {"+4", 4}, {"99999999999", 1}};
  for (const auto& c : cases) {
    Store(kChildKey, c.stored);
    EXPECT_EQ(ReadStartPage(CIniProfile()), c.page) << (c.stored ? c.stored : "missing");
  }
}

// Empty text counts as missing and leaves the hint on, while "abc" reads as 0 and turns it off.
// Any nonzero number, even "-1", keeps it on.
TEST_F(FrameSettingsTest, ExitHintIsOnUnlessZeroAndANonNumberIsZero) {
  const struct {
    const char* stored;
    bool shown;
  } cases[] = {{nullptr, true}, {"", true}, {"abc", false}, {"0", false},
               {"1", true},     {"2", true}, {"-1", true},  {"0abc", false}};
  for (const auto& c : cases) {
    Store(kBeendenHinweisKey, c.stored);
    EXPECT_EQ(ReadExitHint(CIniProfile()), c.shown) << (c.stored ? c.stored : "missing");
  }
}

TEST_F(FrameSettingsTest, WritersStoreWhatTheyAreGiven) {
  CIniProfile ini;
  // The writer stores 0 unchanged, although ReadStartPage turns a stored "0" into page 1.
  WriteStartPage(ini, 0);
  EXPECT_EQ(ini.GetString(kChildKey, "<missing>"), "0") << "no page shown";
  WriteStartPage(ini, 5);
  EXPECT_EQ(ReadStartPage(ini), 5);
  WriteExitHint(ini, false);
  EXPECT_EQ(ini.GetString(kBeendenHinweisKey, "<missing>"), "0");
  WriteExitHint(ini, true);
  EXPECT_EQ(ini.GetString(kBeendenHinweisKey, "<missing>"), "1");
}

}  // namespace
