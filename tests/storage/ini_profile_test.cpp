/*
 * Checks CIniProfile through the data.ini that it reads and writes in the fixture's data folder.
 * Most tests store a value with a setter and read it back with a getter; some go round the object
 * and look at or replace the file's bytes, so that layout and caching are tested too. Number
 * parsing is also checked directly through the static ParseInt, without a file.
 */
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
  ASSERT_TRUE(ini_.SetInt("Child", 3));
  ASSERT_TRUE(IniExists());
  std::string text = IniText();
  EXPECT_NE(text.find("[GLOBAL]"), std::string::npos) << text;
  EXPECT_NE(text.find("Child=3"), std::string::npos) << text;
  EXPECT_EQ(platform::GetProfileString("GLOBAL", "Child", "", 16, ini_.GetPath()), "3");
}

// The default 7 is none of the stored values, so a failed lookup can't pass for a round trip. Text
// beyond the int range is clamped to the nearer limit, and "0x1F" gives 0 because parsing stops at
// the x; the default isn't used for a key that is present.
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

// Leading blanks and tabs are skipped, and one sign counts only directly before a digit: "\t-7x"
// gives -7, but "- 3" and "--1" give 0.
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
    // Each case starts without the file, so no list from the case before can be read.
    std::filesystem::remove(std::filesystem::u8path(DataFile("data.ini")));
    if (c.stored) {
      ASSERT_TRUE(ini_.SetString("Liste", c.stored));
    }
    // One element more than the maximum, all set to 99: the last must stay 99, while unused
    // entries must become 0. For ",,5,,,6," with maximum 4 the result is 5, 6, 0, 0, then 99.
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
  // The default differs from the empty text, which shows that a count of 0 stores an empty value
  // and doesn't leave the key missing.
  EXPECT_EQ(ini_.GetString("Liste", "<missing>"), "");
}

TEST_F(IniProfileTest, LongStringsComeBackCutTo8095Characters) {
  std::string value(9000, 'x');
  // Index 8094 is the last character kept and 8095 the first one cut.
  value[8094] = 'A';
  value[8095] = 'B';
  ASSERT_TRUE(ini_.SetString("Lang", value));
  std::string got = ini_.GetString("Lang", "");
  ASSERT_EQ(got.size(), 8095u);
  EXPECT_EQ(got.back(), 'A');
}

TEST_F(IniProfileTest, NothingIsCachedBetweenObjectsOrWrites) {
  CIniProfile other;
  ASSERT_TRUE(ini_.SetInt("AufraeumenTage", 30));
  EXPECT_EQ(other.GetInt("AufraeumenTage", 90), 30);
  ASSERT_TRUE(other.SetInt("AufraeumenTage", 7));
  EXPECT_EQ(ini_.GetInt("AufraeumenTage", 90), 7);

  // A change made by another program shows at the next read.
  std::string text = "[GLOBAL]\r\nAufraeumenTage=12345\r\nChild=2\r\n";
  // Replaces the whole file behind both objects' backs; Child is new in it, so reading 2 and not
  // the default 1 proves a fresh read.
  WriteBytes("data.ini", std::vector<unsigned char>(text.begin(), text.end()));
  EXPECT_EQ(ini_.GetInt("AufraeumenTage", 90), 12345);
  EXPECT_EQ(other.GetInt("Child", 1), 2);
}

}  // namespace
