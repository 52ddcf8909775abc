// Profile strings. The same cases run natively against our own file code and
// under Wine against the system's, so they only check what both share.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of umlauts are where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Works on a single test.ini. Get and Put go through the profile functions under test, while
// WriteText and the line helpers deal with the raw file, so a mistake that reader and writer share
// still shows.
class ProfileTest : public DataFolderTest {
 protected:
  void SetUp() override {
    // The base class sets up first; DataFile is asked for the path only after that.
    DataFolderTest::SetUp();
    path_ = DataFile("test.ini");
  }

  // No test stores "<def>", so getting it back means that the key was not found. The buffer size
  // includes the terminator: 256 leaves room for 255 characters.
  std::string Get(const std::string& section, const std::string& key, const std::string& def = "<def>",
                  size_t buffer = 256) const {
    return platform::GetProfileString(section, key, def, buffer, path_);
  }
  bool Put(const std::string& section, const std::string& key, const std::string& value) const {
    return platform::WriteProfileString(section, key, value, path_);
  }

  void WriteText(const std::string& text) const {
    WriteBytes("test.ini", std::vector<unsigned char>(text.begin(), text.end()));
  }
  // The file's lines without line ends or blank lines.
  std::vector<std::string> Lines() const {
    // Positions taken from this list count only lines with content, so a blank line before a
    // section does not shift them.
    std::vector<unsigned char> bytes = ReadBytes("test.ini");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  // Position of the first line whose lower-case form starts with `prefix`.
  long LineStarting(const std::string& prefix) const {
    std::vector<std::string> lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      // rfind with start position 0 can match only at the front, which makes it a test for a
      // prefix. Both sides are lowered because a writer may keep either spelling of a name.
      if (Lower(lines[i]).rfind(Lower(prefix), 0) == 0) return static_cast<long>(i);
    }
    return -1;
  }
  // Finds duplicates, which LineStarting cannot show because it stops at the first match.
  long CountStarting(const std::string& prefix) const {
    long n = 0;
    for (const std::string& line : Lines()) n += Lower(line).rfind(Lower(prefix), 0) == 0 ? 1 : 0;
    return n;
  }

  std::string path_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesDefaultAndCreatesNothing) {
  EXPECT_EQ(Get("GLOBAL", "Child", "1"), "1");
  // Reading must not create the file; the first Put below does.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path_)));

  ASSERT_TRUE(Put("GLOBAL", "Child", "3"));
  EXPECT_EQ(Get("OTHER", "Child", "x"), "x");
  EXPECT_EQ(Get("GLOBAL", "Sound", "y"), "y");
  EXPECT_EQ(Get("GLOBAL", "Sound", ""), "");
}

TEST_F(ProfileTest, WriteCreatesFileAndSectionAndReadsBackAtOnce) {
  ASSERT_TRUE(Put("GLOBAL", "TerminBegin", "480"));
  EXPECT_EQ(Get("GLOBAL", "TerminBegin"), "480");
  EXPECT_EQ(LineStarting("[GLOBAL]"), 0);
  EXPECT_EQ(LineStarting("TerminBegin=480"), 1);

  // The only comparison of the exact bytes after a Windows-style write on all platforms; Lines
  // drops "\r" and would hide a wrong line end.
  std::vector<unsigned char> bytes = ReadBytes("test.ini");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[GLOBAL]\r\nTerminBegin=480\r\n")
      << "Windows line ends, so the file can move between systems";

  // The read follows the write directly, so a reader that kept an older copy of the file would
  // still answer 480.
  ASSERT_TRUE(Put("GLOBAL", "TerminBegin", "510"));
  EXPECT_EQ(Get("GLOBAL", "TerminBegin"), "510");
  ASSERT_TRUE(Put("GLOBAL", "Sound", ""));
  EXPECT_EQ(Get("GLOBAL", "Sound"), "") << "an empty value is a value, not a missing key";
}

// Writing creates files and sections but not folders. It reports the failure, while reading from
// the same path simply gives the default.
TEST_F(ProfileTest, WriteIntoMissingFolderFails) {
  std::string missing = DataFile("nosuchfolder") + "\\x.ini";
  EXPECT_FALSE(platform::WriteProfileString("GLOBAL", "Child", "1", missing));
  EXPECT_EQ(platform::GetProfileString("GLOBAL", "Child", "d", 16, missing), "d");
}

TEST_F(ProfileTest, ReplacingAValueKeepsEveryOtherKeyAndSection) {
  WriteText(
      "[First]\r\n"
      "Alpha=1\r\n"
      "Beta=two words\r\n"
      "Gamma=3\r\n"
      "\r\n"
      "[GLOBAL]\r\n"
      "Child=4\r\n"
      "Sound=C:\\a.wav\r\n"
      "\r\n"
      "[Last]\r\n"
      "Beta=other\r\n");

  // Both names are spelled differently from the file, so the match must ignore case. [Last] has a
  // Beta of its own, which must stay "other".
  ASSERT_TRUE(Put("first", "BETA", "new"));

  EXPECT_EQ(Get("First", "Beta"), "new");
  EXPECT_EQ(Get("First", "Alpha"), "1");
  EXPECT_EQ(Get("First", "Gamma"), "3");
  EXPECT_EQ(Get("GLOBAL", "Child"), "4");
  EXPECT_EQ(Get("GLOBAL", "Sound"), "C:\\a.wav");
  EXPECT_EQ(Get("Last", "Beta"), "other");
  EXPECT_EQ(CountStarting("beta="), 2) << "one line per section, nothing duplicated";
  EXPECT_EQ(CountStarting("[first]"), 1);
  // Still between Alpha and Gamma.
  EXPECT_EQ(LineStarting("beta=new"), LineStarting("alpha=") + 1);
  EXPECT_EQ(LineStarting("gamma="), LineStarting("beta=new") + 1);
}

TEST_F(ProfileTest, NewKeyGoesToTheEndOfItsOwnSection) {
  WriteText("[A]\r\nOne=1\r\n[B]\r\nTwo=2\r\n");
  // No blank line separates the sections, so the new key has to go between "One=1" and "[B]". The
  // unknown section C is added at the end of the file together with its key.
  ASSERT_TRUE(Put("A", "Three", "3"));
  ASSERT_TRUE(Put("C", "Four", "4"));

  EXPECT_EQ(LineStarting("Three=3"), LineStarting("One=1") + 1);
  EXPECT_LT(LineStarting("Three=3"), LineStarting("[B]"));
  EXPECT_GT(LineStarting("[C]"), LineStarting("Two=2"));
  EXPECT_EQ(LineStarting("Four=4"), LineStarting("[C]") + 1);
  EXPECT_EQ(Get("A", "Three"), "3");
  EXPECT_EQ(Get("B", "Three"), "<def>");
  EXPECT_EQ(Get("B", "Two"), "2");
  EXPECT_EQ(Get("C", "Four"), "4");
}

TEST_F(ProfileTest, SectionsAndKeysIgnoreCase) {
  ASSERT_TRUE(Put("Global", "TerminBegin", "480"));
  EXPECT_EQ(Get("GLOBAL", "terminbegin"), "480");
  EXPECT_EQ(Get("global", "TERMINBEGIN"), "480");

  ASSERT_TRUE(Put("GLOBAL", "TERMINBEGIN", "600"));
  EXPECT_EQ(Get("Global", "TerminBegin"), "600");
  // Reading back could succeed even if the second spelling had been added as a new entry; the
  // counts rule that out.
  EXPECT_EQ(CountStarting("[global]"), 1);
  EXPECT_EQ(CountStarting("terminbegin="), 1);
}

TEST_F(ProfileTest, ReadingTrimsBlanksAndOnePairOfQuotes) {
  // Blanks around key and value go first, then one matching pair of quotes. Nested therefore loses
  // only its outer pair and keeps "inner" in quotes, and the double blank inside Spaced stays.
  // Some lines end in a bare "\n", so both line ends must work within one file.
  WriteText(
      "[GLOBAL]\r\n"
      "  Spaced   =   two  words   \r\n"
      "Double=\"C:\\Media\\a b.wav\"\r\n"
      "Single='quoted'\r\n"
      "Nested=\"\"inner\"\"\n"
      "Mixed=\"a'\r\n"
      "Open=\"open\r\n"
      "Lone=\"\r\n"
      "Blank=   \n"
      "Plain=1,1,0\n");

  EXPECT_EQ(Get("GLOBAL", "Spaced"), "two  words");
  EXPECT_EQ(Get("GLOBAL", "Double"), "C:\\Media\\a b.wav");
  EXPECT_EQ(Get("GLOBAL", "Single"), "quoted");
  EXPECT_EQ(Get("GLOBAL", "Nested"), "\"inner\"");
  EXPECT_EQ(Get("GLOBAL", "Mixed"), "\"a'") << "quotes that do not pair stay";
  EXPECT_EQ(Get("GLOBAL", "Open"), "\"open");
  // The lone mark is both the first and the last character of its value; a pair needs two
  // characters, so it stays.
  EXPECT_EQ(Get("GLOBAL", "Lone"), "\"");
  EXPECT_EQ(Get("GLOBAL", "Blank"), "");
  EXPECT_EQ(Get("GLOBAL", "Plain"), "1,1,0");
}

TEST_F(ProfileTest, LongValuesAreCutToTheBufferLessOne) {
  const std::string value = "0123456789abcdefghijklmnopqrstuvwxyz";
  ASSERT_TRUE(Put("GLOBAL", "Long", value));
  EXPECT_EQ(Get("GLOBAL", "Long", "", 10), "012345678");
  // The value has 36 characters: a buffer of 36 gives 35 of them, and only 37 gives all.
  EXPECT_EQ(Get("GLOBAL", "Long", "", value.size()), value.substr(0, value.size() - 1));
  EXPECT_EQ(Get("GLOBAL", "Long", "", value.size() + 1), value);
  EXPECT_EQ(Get("GLOBAL", "Missing", "default", 4), "def") << "the default is cut alike";

  // Characters, not bytes: umlauts take two bytes in UTF-8.
  ASSERT_TRUE(Put("GLOBAL", "Umlaut", "äöüß"));
  // A buffer of 3 leaves room for two characters, which are four bytes here; a cut after two bytes
  // would return only "ä".
  EXPECT_EQ(Get("GLOBAL", "Umlaut", "", 3), "äö");
}

TEST_F(ProfileTest, UmlautsSurviveAWriteAndRead) {
  const std::string value = "C:\\Musik\\Jörg\\Glöckchen für Änne.wav";
  ASSERT_TRUE(Put("GLOBAL", "Sound", value));
  EXPECT_EQ(Get("GLOBAL", "Sound"), value);
}

// Written as they are, these texts would change the structure of the file: the first value would
// open a section [Evil] with a key x, and "Bad=Key" would read back as key Bad with the value
// "Key=1".
TEST_F(ProfileTest, LineBreaksAreRefusedAndLeaveTheFileAlone) {
  ASSERT_TRUE(Put("GLOBAL", "Sound", "old"));
  EXPECT_FALSE(Put("GLOBAL", "Sound", "a\r\n[Evil]\r\nx=1"));
  EXPECT_FALSE(Put("GLOBAL", "Bad\nKey", "1"));
  EXPECT_FALSE(Put("GLOBAL", "Bad=Key", "1"));
  EXPECT_FALSE(Put("GLO]BAL", "Key", "1"));
  EXPECT_EQ(Get("GLOBAL", "Sound"), "old");
  EXPECT_EQ(Get("Evil", "x"), "<def>");
  // The two lines are "[GLOBAL]" and "Sound=old", so no part of a refused write was stored.
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(ProfileTest, WritesLeaveNoOtherFilesBehind) {
  // The keys alternate, so both adding and replacing are covered: Key0 receives 0, 2 and 4, Key1
  // receives 1 and 3.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Put("GLOBAL", "Key" + std::to_string(i % 2), std::to_string(i)));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(DataFile(""))))
    names.push_back(entry.path().filename().u8string());
  // A temporary file left over from any of the five writes would appear here as a second name.
  EXPECT_EQ(names, std::vector<std::string>{"test.ini"});
  EXPECT_EQ(Get("GLOBAL", "Key0"), "4");
  EXPECT_EQ(Get("GLOBAL", "Key1"), "3");
}

#ifndef _WIN32
// The new contents go to a separate file that replaces the old one in one
// step: a reader that opened the old file still reads it whole.
TEST_F(ProfileTest, AWriteReplacesTheWholeFileInOneStep) {
  ASSERT_TRUE(Put("GLOBAL", "Child", "1"));
  std::ifstream before(std::filesystem::u8path(path_), std::ios::binary);
  ASSERT_TRUE(before.is_open());
  ASSERT_TRUE(Put("GLOBAL", "Sound", "C:\\gong.wav"));
  // The old stream is read only now, after the second write. Had that write changed the file in
  // place, the Sound line would show up here.
  std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  EXPECT_EQ(old, "[GLOBAL]\r\nChild=1\r\n");
  EXPECT_EQ(Get("GLOBAL", "Sound"), "C:\\gong.wav");
}
#endif

}  // namespace
