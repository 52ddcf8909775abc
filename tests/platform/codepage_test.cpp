#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

TEST(Codepage, EveryAnsiByteSurvivesTheTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  bool lossless = false;
  EXPECT_EQ(platform::Utf8ToAnsi(platform::AnsiToUtf8(all), &lossless), all);
  EXPECT_TRUE(lossless);
}

TEST(Codepage, GermanLettersAndTheWindowsExtras) {
  const struct {
    const char* ansi;
    const char* utf8;
  } cases[] = {
      {"M\xE4rz", "März"},
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "ÄÖÜäöüß"},
      {"\x80 5", "€ 5"},
      {"\x84Zitat\x93", "„Zitat“"},
      {"\x96", "–"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(platform::Utf8ToAnsi(c.utf8), c.ansi);
  }
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const struct {
    std::string utf8;
    std::string ansi;
  } cases[] = {
      {"Łódź", "?\xF3" "d?"},
      {"日本", "??"},
      {"a\xF0\x9F\x98\x80" "b", "a?b"},       // outside the basic plane
      {std::string("x\xC3"), "x?"},            // cut sequence
      {std::string("\xFF\xFE" "z"), "??z"},    // no UTF-8 at all
  };
  for (const auto& c : cases) {
    bool lossless = true;
    EXPECT_EQ(platform::Utf8ToAnsi(c.utf8, &lossless), c.ansi) << c.utf8;
    EXPECT_FALSE(lossless) << c.utf8;
  }
}

}  // namespace
