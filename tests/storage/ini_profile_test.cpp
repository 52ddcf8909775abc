#include "storage/ini_profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "tests/support/test_support.h"

namespace {

using IniReader = std::function<int(const CIniProfile&)>;

class IniProfileTest : public DataFolderTest {
 protected:
  bool IniExists() const { return std::filesystem::exists(std::filesystem::u8path(DataFile("data.ini"))); }
  std::string IniText() const {
    std::vector<unsigned char> bytes = ReadBytes("data.ini");
    return std::string(bytes.begin(), bytes.end());
  }
  CIniProfile ini_;
};

TEST_F(IniProfileTest, ValuesLiveInSectionGlobalOfDataIniInTheDataFolder) {
  ASSERT_TRUE(ini_.SetInt(settings::kChild, 3));
  ASSERT_TRUE(IniExists());
  std::string text = IniText();
  EXPECT_NE(text.find("[GLOBAL]"), std::string::npos) << text;
  EXPECT_NE(text.find("Child=3"), std::string::npos) << text;
  EXPECT_EQ(platform::GetProfileString("GLOBAL", "Child", "", 16, ini_.GetPath()), "3");
}

TEST_F(IniProfileTest, FreshDataFolderRunsWithAllDefaults) {
  EXPECT_EQ(settings::ReadStartPage(ini_), 1);
  EXPECT_TRUE(settings::ReadExitHint(ini_));
  EXPECT_EQ(settings::ReadTerminBegin(ini_), 480);
  EXPECT_EQ(settings::ReadTerminEnde(ini_), 1200);
  EXPECT_TRUE(settings::ReadAdressGeburtstag(ini_));
  EXPECT_EQ(settings::ReadBundesland(ini_), 0);
  EXPECT_EQ(settings::ReadAufraeumenTage(ini_), 90);
  EXPECT_TRUE(settings::ReadAufraeumenAuto(ini_));

  std::string sound = ini_.GetSoundFile();
  std::string folder = platform::WindowsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(sound.substr(0, folder.size()), folder);
  EXPECT_EQ(sound.substr(sound.size() - 17), "\\Media\\notify.wav");
  EXPECT_EQ(sound.find("\\\\"), std::string::npos) << sound;
#ifndef _WIN32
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

class SettingReadTest : public IniProfileTest {
 protected:
  void Check(const std::vector<SettingCase>& cases, const IniReader& read) {
    for (const SettingCase& c : cases) {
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

TEST_F(SettingReadTest, StartPageAcceptsOnlyPagesOneToSix) {
  Check({{"Child", nullptr, 1}, {"Child", "", 1},  {"Child", "abc", 1}, {"Child", "0", 1},
         {"Child", "7", 1},     {"Child", "-2", 1}, {"Child", "1", 1},   {"Child", "6", 6},
         {"Child", "3", 3},     {"Child", "5x", 5}, {"Child", "+4", 4}, {"Child", "99999999999", 1}},
        [](const CIniProfile& ini) { return settings::ReadStartPage(ini); });
}

TEST_F(SettingReadTest, FlagsAreOnUnlessZeroAndANonNumberIsZero) {
  for (const char* key : {"BeendenHinweis", "AdressGeburtstag", "AufraeumenAuto"}) {
    IniReader read = [key](const CIniProfile& ini) {
      std::string k = key;
      if (k == "BeendenHinweis") return settings::ReadExitHint(ini) ? 1 : 0;
      if (k == "AdressGeburtstag") return settings::ReadAdressGeburtstag(ini) ? 1 : 0;
      return settings::ReadAufraeumenAuto(ini) ? 1 : 0;
    };
    Check({{key, nullptr, 1}, {key, "", 1}, {key, "abc", 0}, {key, "0", 0}, {key, "1", 1},
           {key, "2", 1}, {key, "-1", 1}, {key, "0abc", 0}},
          read);
  }
}

TEST_F(SettingReadTest, TimesOutsideTheDayReadAsUnset) {
  Check({{"TerminBegin", nullptr, 480}, {"TerminBegin", "", 480}, {"TerminBegin", "abc", 0},
         {"TerminBegin", "0", 0},       {"TerminBegin", "1439", 1439}, {"TerminBegin", "1440", -1},
         {"TerminBegin", "-1", -1},     {"TerminBegin", "-30", -1}, {"TerminBegin", "510 min", 510},
         {"TerminBegin", "99999", -1}},
        [](const CIniProfile& ini) { return settings::ReadTerminBegin(ini); });
  Check({{"TerminEnde", nullptr, 1200}, {"TerminEnde", "", 1200}, {"TerminEnde", "abc", 0},
         {"TerminEnde", "1440", -1},    {"TerminEnde", "-1", -1},  {"TerminEnde", "1230", 1230}},
        [](const CIniProfile& ini) { return settings::ReadTerminEnde(ini); });
}

TEST_F(SettingReadTest, PlainIntegersReadAsStored) {
  Check({{"AufraeumenTage", nullptr, 90}, {"AufraeumenTage", "", 90}, {"AufraeumenTage", "abc", 0},
         {"AufraeumenTage", "0", 0},      {"AufraeumenTage", "-4", -4}, {"AufraeumenTage", "365", 365}},
        [](const CIniProfile& ini) { return settings::ReadAufraeumenTage(ini); });
  Check({{"Bundesland", nullptr, 0}, {"Bundesland", "", 0}, {"Bundesland", "abc", 0},
         {"Bundesland", "17", 17},   {"Bundesland", "12", 12}},
        [](const CIniProfile& ini) { return settings::ReadBundesland(ini); });
}

TEST_F(IniProfileTest, SoundIsTheDefaultOnlyWhenMissing) {
  std::string def = ini_.GetSoundFile();
  ASSERT_TRUE(ini_.SetString(settings::kSound, ""));
  EXPECT_EQ(ini_.GetSoundFile(), "") << "empty means no sound";
  ASSERT_TRUE(ini_.SetString(settings::kSound, "D:\\Klänge\\gong.wav"));
  EXPECT_EQ(ini_.GetSoundFile(), "D:\\Klänge\\gong.wav");
  EXPECT_NE(def, "");
}

TEST_F(IniProfileTest, WritersApplyTheirLowerBounds) {
  struct Case {
    std::function<void(CIniProfile&)> write;
    const char* key;
    const char* stored;
  } cases[] = {
      {[](CIniProfile& i) { settings::WriteAufraeumenTage(i, 0); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { settings::WriteAufraeumenTage(i, -12); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { settings::WriteAufraeumenTage(i, 1); }, "AufraeumenTage", "1"},
      {[](CIniProfile& i) { settings::WriteAufraeumenTage(i, 45); }, "AufraeumenTage", "45"},
      {[](CIniProfile& i) { settings::WriteTimeMinutes(i, settings::kTerminBegin, 1440); }, "TerminBegin", "-1"},
      {[](CIniProfile& i) { settings::WriteTimeMinutes(i, settings::kTerminBegin, -5); }, "TerminBegin", "-1"},
      {[](CIniProfile& i) { settings::WriteTimeMinutes(i, settings::kTerminEnde, 0); }, "TerminEnde", "0"},
      {[](CIniProfile& i) { settings::WriteTimeMinutes(i, settings::kTerminEnde, 1439); }, "TerminEnde", "1439"},
      {[](CIniProfile& i) { settings::WriteStartPage(i, 0); }, "Child", "0"},
      {[](CIniProfile& i) { settings::WriteExitHint(i, false); }, "BeendenHinweis", "0"},
      {[](CIniProfile& i) { settings::WriteAufraeumenAuto(i, true); }, "AufraeumenAuto", "1"},
  };
  for (const Case& c : cases) {
    c.write(ini_);
    EXPECT_EQ(ini_.GetString(c.key, "<missing>"), c.stored) << c.key;
  }
}

TEST_F(IniProfileTest, IntegersRoundTripAndSaturate) {
  for (int value : {0, 1, -1, 480, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(ini_.SetInt("Zahl", value));
    EXPECT_EQ(ini_.GetInt("Zahl", 7), value);
  }
  ASSERT_TRUE(ini_.SetString("Zahl", "99999999999"));
  EXPECT_EQ(ini_.GetInt("Zahl", 7), INT_MAX);
  ASSERT_TRUE(ini_.SetString("Zahl", "-99999999999"));
  EXPECT_EQ(ini_.GetInt("Zahl", 7), INT_MIN);
  ASSERT_TRUE(ini_.SetString("Zahl", "0x1F"));
  EXPECT_EQ(ini_.GetInt("Zahl", 7), 0);
}

TEST_F(IniProfileTest, ParseIntReadsTheLeadingDecimalNumber) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"", 0},     {"abc", 0},   {"42", 42},  {"  42", 42}, {"\t-7x", -7}, {"+3", 3},
               {"- 3", 0},  {"12 34", 12}, {"1.5", 1}, {"--1", 0},   {"007", 7}};
  for (const auto& c : cases) EXPECT_EQ(CIniProfile::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(IniProfileTest, IntListSplitsAtRunsOfCommas) {
  struct Case {
    const char* stored;  // nullptr: missing
    int maximum;
    int count;
    std::vector<int> values;  // the first `maximum` entries
  } cases[] = {
      {nullptr, 4, 0, {0, 0, 0, 0}},
      {"", 4, 0, {0, 0, 0, 0}},
      {",,,", 4, 0, {0, 0, 0, 0}},
      {"1,2,3", 5, 3, {1, 2, 3, 0, 0}},
      {"1,,2", 4, 2, {1, 2, 0, 0}},
      {",,5,,,6,", 4, 2, {5, 6, 0, 0}},
      {"1,2,3,4,5,6", 4, 4, {1, 2, 3, 4}},
      {" 7, -8 ,x,9", 5, 4, {7, -8, 0, 9, 0}},
      {"0", 3, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(std::filesystem::u8path(DataFile("data.ini")));
    if (c.stored) {
      ASSERT_TRUE(ini_.SetString("Liste", c.stored));
    }
    std::vector<int> values(static_cast<size_t>(c.maximum) + 1, 99);
    EXPECT_EQ(ini_.GetIntList("Liste", values.data(), c.maximum), c.count) << c.stored;
    EXPECT_EQ(values.back(), 99) << "nothing written beyond the maximum";
    values.pop_back();
    EXPECT_EQ(values, c.values) << (c.stored ? c.stored : "missing");
  }
}

TEST_F(IniProfileTest, IntListIsWrittenWithoutBlanks) {
  const int values[] = {1, 0, -3, 250};
  ASSERT_TRUE(ini_.SetIntList("Liste", values, 4));
  EXPECT_EQ(ini_.GetString("Liste", ""), "1,0,-3,250");
  ASSERT_TRUE(ini_.SetIntList("Liste", values, 0));
  EXPECT_EQ(ini_.GetString("Liste", "<missing>"), "");
}

TEST_F(IniProfileTest, LongStringsComeBackCutTo8095Characters) {
  std::string value(9000, 'x');
  value[8094] = 'A';
  value[8095] = 'B';
  ASSERT_TRUE(ini_.SetString("Lang", value));
  std::string got = ini_.GetString("Lang", "");
  ASSERT_EQ(got.size(), 8095u);
  EXPECT_EQ(got.back(), 'A');
}

TEST_F(IniProfileTest, NothingIsCachedBetweenObjectsOrWrites) {
  CIniProfile other;
  ASSERT_TRUE(ini_.SetInt(settings::kAufraeumenTage, 30));
  EXPECT_EQ(other.GetInt(settings::kAufraeumenTage, 90), 30);
  ASSERT_TRUE(other.SetInt(settings::kAufraeumenTage, 7));
  EXPECT_EQ(settings::ReadAufraeumenTage(ini_), 7);

  // A change made by another program shows at the next read.
  std::string text = "[GLOBAL]\r\nAufraeumenTage=12345\r\nChild=2\r\n";
  WriteBytes("data.ini", std::vector<unsigned char>(text.begin(), text.end()));
  EXPECT_EQ(settings::ReadAufraeumenTage(ini_), 12345);
  EXPECT_EQ(settings::ReadStartPage(other), 2);
}

}  // namespace
