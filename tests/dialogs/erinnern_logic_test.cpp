// The reminder dialog's rules: the sound it plays and the date "Morgen
// wieder erinnern" stores.
#include "dialogs/erinnern_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "tests/support/test_support.h"

namespace {

// This form of KlangFuer is told whether the file exists and does not look at the disk. The empty
// setting is decided first: it stays silent even when exists is true.
TEST(ErinnerungsKlang, AnEmptySettingIsSilentAndAMissingFileFallsBackToTheSystemSound) {
  const struct {
    const char* setting;
    bool exists;
    ErinnerungsKlang klang;
  } cases[] = {
      {"", false, ErinnerungsKlang::kKeiner},
      {"", true, ErinnerungsKlang::kKeiner},
      {"C:\\Windows\\Media\\notify.wav", true, ErinnerungsKlang::kDatei},
      {"C:\\Windows\\Media\\notify.wav", false, ErinnerungsKlang::kSystem},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KlangFuer(c.setting, c.exists), c.klang) << c.setting << " " << c.exists;
  }
}

// The form with one argument finds out for itself whether the file is there, so this test needs a
// real folder.
TEST(ErinnerungsKlang, LooksForTheFileItself) {
  const std::string folder = MakeTempFolder();
  const std::string wav = folder + "\\glocke.wav";
  {
    // The block ends the life of f before the lookup. The file stays empty: its presence decides,
    // not its content.
    platform::File f;
    ASSERT_EQ(f.Create(wav), 0);
  }
  EXPECT_EQ(KlangFuer(wav), ErinnerungsKlang::kDatei);
  EXPECT_EQ(KlangFuer(folder + "\\weg.wav"), ErinnerungsKlang::kSystem);
  // A folder of that name plays nothing of its own either.
  EXPECT_EQ(KlangFuer(folder), ErinnerungsKlang::kSystem);
  EXPECT_EQ(KlangFuer(""), ErinnerungsKlang::kKeiner);
  // Comes last because the lookups above need the folder and the file in it.
  RemoveFolder(folder);
}

// The last day a record can hold is 31.12.2100. From the day before, the reminder can still move
// on to it, but from that day there is no next one, and the empty date tells the caller that
// nothing can be stored.
TEST(MorgenWieder, TheDayAfterUnlessNoRecordCouldHoldIt) {
  const struct {
    CDatum heute;
    CDatum morgen;  // empty: refused
  } cases[] = {
      {CDatum(31, 12, 2004), CDatum(1, 1, 2005)},
      {CDatum(28, 2, 2100), CDatum(29, 2, 2100)},
      {CDatum(30, 12, 2100), CDatum(31, 12, 2100)},
      {CDatum(31, 12, 2100), CDatum()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heute.Format());
    const CDatum morgen = MorgenWiederDatum(c.heute);
    EXPECT_EQ(morgen.IsEmpty(), c.morgen.IsEmpty());
    EXPECT_EQ(morgen, c.morgen);
  }
}

}  // namespace
