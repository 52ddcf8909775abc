// The program's own values in "data.ini": defaults, what odd stored texts
// read as, and the bounds the writers apply.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calendar/adressbuch.h"
#include "calendar/arbeitszeit.h"
#include "calendar/aufraeumen.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "platform/profile.h"
#include "storage/ini_profile.h"
#include "tests/support/test_support.h"

namespace {

using IniReader = std::function<int(const CIniProfile&)>;

class ProgramSettingsTest : public DataFolderTest {
 protected:
  // DataFile returns UTF-8, and u8path keeps a folder name with umlauts intact on Windows, where a
  // plain path would read it in the ANSI code page.
  bool IniExists() const { return std::filesystem::exists(std::filesystem::u8path(DataFile("data.ini"))); }
  CIniProfile ini_;
};

TEST_F(ProgramSettingsTest, FreshDataFolderRunsWithAllDefaults) {
  // Times of day are stored as minutes after midnight: 480 is 08:00 and 1200 is 20:00.
  EXPECT_EQ(ReadTerminBegin(ini_), 480);
  EXPECT_EQ(ReadTerminEnde(ini_), 1200);
  EXPECT_TRUE(ReadAdressGeburtstag(ini_));
  EXPECT_EQ(ReadBundesland(ini_), 0);
  EXPECT_EQ(ReadAufraeumenTage(ini_), 90);
  EXPECT_TRUE(ReadAufraeumenAuto(ini_));

  std::string sound = ReminderSoundFile(ini_);
  std::string folder = platform::WindowsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(sound.substr(0, folder.size()), folder);
  // The compared ending is 17 characters long, and its leading backslash is the one that joins it
  // to the folder. The next check makes sure that the joint has no second one.
  EXPECT_EQ(sound.substr(sound.size() - 17), "\\Media\\notify.wav");
  EXPECT_EQ(sound.find("\\\\"), std::string::npos) << sound;
#ifndef _WIN32
  // Elsewhere than on Windows the folder is a fixed text, so the whole path can be compared.
  EXPECT_EQ(sound, "C:\\Windows\\Media\\notify.wav");
#endif
  EXPECT_FALSE(IniExists()) << "reading never creates the file";
}

// One stored text (nullptr: key missing) and what the setting reads as.
struct SettingCase {
  const char* key;
  const char* stored;
  int expected;
};

class SettingReadTest : public ProgramSettingsTest {
 protected:
  // Runs each case on a data.ini of its own: the file is removed, the text is stored if there is
  // one, and the setting is read. With nullptr nothing is written, so the key is truly missing and
  // not just empty.
  void Check(const std::vector<SettingCase>& cases, const IniReader& read) {
    for (const SettingCase& c : cases) {
      // Writing goes through a second profile object while ini_ does the reading, so the value has
      // to come from the file and not from anything ini_ may remember.
      CIniProfile writer;
      std::filesystem::remove(std::filesystem::u8path(DataFile("data.ini")));
      if (c.stored) {
        ASSERT_TRUE(writer.SetString(c.key, c.stored));
      }
      EXPECT_EQ(read(ini_), c.expected)
          << c.key << " stored as " << (c.stored ? std::string("\"") + c.stored + "\"" : "missing");
    }
  }
};

TEST_F(SettingReadTest, FlagsAreOnUnlessZeroAndANonNumberIsZero) {
  for (const char* key : {"AdressGeburtstag", "AufraeumenAuto"}) {
    // Turns the bool of either reader into 1 or 0, so that both fit IniReader and share one table
    // of cases.
    IniReader read = [key](const CIniProfile& ini) {
      if (std::string(key) == "AdressGeburtstag") return ReadAdressGeburtstag(ini) ? 1 : 0;
      return ReadAufraeumenAuto(ini) ? 1 : 0;
    };
    // An empty text counts like a missing key and gives the default 1. A text that starts with no
    // number reads as 0 and so switches the flag off, and "0abc" is read up to its first letter.
    Check({{key, nullptr, 1}, {key, "", 1}, {key, "abc", 0}, {key, "0", 0}, {key, "1", 1},
           {key, "2", 1}, {key, "-1", 1}, {key, "0abc", 0}},
          read);
  }
}

TEST_F(SettingReadTest, TimesOutsideTheDayReadAsUnset) {
  // The day has 1440 minutes, so 1439 (23:59) is the last valid value, and anything outside 0 to
  // 1439 reads as -1. The default stands in only for a missing or empty text: "abc" becomes 0,
  // which is midnight, and "510 min" keeps its leading number.
  Check({{"TerminBegin", nullptr, 480}, {"TerminBegin", "", 480}, {"TerminBegin", "abc", 0},
         {"TerminBegin", "0", 0},       {"TerminBegin", "1439", 1439}, {"TerminBegin", "1440", -1},
         {"TerminBegin", "-1", -1},     {"TerminBegin", "-30", -1}, {"TerminBegin", "510 min", 510},
         {"TerminBegin", "99999", -1}},
        [](const CIniProfile& ini) { return ReadTerminBegin(ini); });
  Check({{"TerminEnde", nullptr, 1200}, {"TerminEnde", "", 1200}, {"TerminEnde", "abc", 0},
         {"TerminEnde", "1440", -1},    {"TerminEnde", "-1", -1},  {"TerminEnde", "1230", 1230}},
        [](const CIniProfile& ini) { return ReadTerminEnde(ini); });
}

TEST_F(SettingReadTest, PlainIntegersReadAsStored) {
  // Reading applies no bounds: a stored -4 comes back as -4, although WriteAufraeumenTage would
  // not store less than 1. A caller must expect such values from a file edited by hand.
  Check({{"AufraeumenTage", nullptr, 90}, {"AufraeumenTage", "", 90}, {"AufraeumenTage", "abc", 0},
         {"AufraeumenTage", "0", 0},      {"AufraeumenTage", "-4", -4}, {"AufraeumenTage", "365", 365}},
        [](const CIniProfile& ini) { return ReadAufraeumenTage(ini); });
  Check({{"Bundesland", nullptr, 0}, {"Bundesland", "", 0}, {"Bundesland", "abc", 0},
         {"Bundesland", "17", 17},   {"Bundesland", "12", 12}},
        [](const CIniProfile& ini) { return ReadBundesland(ini); });
}

TEST_F(ProgramSettingsTest, SoundIsTheDefaultOnlyWhenMissing) {
  std::string def = ReminderSoundFile(ini_);
  // Unlike the numeric settings, this one tells an empty text from a missing key, so a user can
  // switch the sound off without getting the default back.
  ASSERT_TRUE(ini_.SetString(kSoundKey, ""));
  EXPECT_EQ(ReminderSoundFile(ini_), "") << "empty means no sound";
  ASSERT_TRUE(ini_.SetString(kSoundKey, "D:\\Klänge\\gong.wav"));
  EXPECT_EQ(ReminderSoundFile(ini_), "D:\\Klänge\\gong.wav");
  EXPECT_NE(def, "");
}

TEST_F(ProgramSettingsTest, WritersApplyTheirLowerBounds) {
  // Days are raised to at least 1, so both 0 and -12 are stored as 1. A time outside the day is
  // stored as -1, the same value the reader returns for it, while 0 and 1439 are kept as the ends
  // of the valid range.
  struct Case {
    std::function<void(CIniProfile&)> write;
    const char* key;
    const char* stored;
  } cases[] = {
      {[](CIniProfile& i) { WriteAufraeumenTage(i, 0); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { WriteAufraeumenTage(i, -12); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { WriteAufraeumenTage(i, 1); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { WriteAufraeumenTage(i, 45); }, "AufraeumenTage", "45"},
      {[](CIniProfile& i) { WriteTimeMinutes(i, kTerminBeginKey, 1440); }, "TerminBegin", "-1"},
      {[](CIniProfile& i) { WriteTimeMinutes(i, kTerminBeginKey, -5); }, "TerminBegin", "-1"},
      {[](CIniProfile& i) { WriteTimeMinutes(i, kTerminEndeKey, 0); }, "TerminEnde", "0"},
      {[](CIniProfile& i) { WriteTimeMinutes(i, kTerminEndeKey, 1439); }, "TerminEnde", "1439"},
      {[](CIniProfile& i) { WriteAufraeumenAuto(i, true); }, "AufraeumenAuto", "1"},
      {[](CIniProfile& i) { WriteAdressGeburtstag(i, false); }, "AdressGeburtstag", "0"},
      {[](CIniProfile& i) { WriteBundesland(i, 9); }, "Bundesland", "9"},
  };
  for (const Case& c : cases) {
    c.write(ini_);
    // Reads the raw text and not the setting, so the reader's own correction cannot hide what was
    // stored. A key that was never written shows up as "<missing>".
    EXPECT_EQ(ini_.GetString(c.key, "<missing>"), c.stored) << c.key;
  }
}

}  // namespace
