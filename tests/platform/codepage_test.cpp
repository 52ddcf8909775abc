/*
 * Checks the conversion between UTF-8 and the ANSI code page, whose expected bytes match
 * Windows-1252, first with text that fits, then with characters the page lacks and with malformed
 * input. DecodeUtf8 fixes how many bytes one step takes, and this shows again in the number of
 * question marks Utf8ToAnsi writes, so the tables for both have to change together.
 * CharsOutsideAnsi must agree with the lossless flag of the conversion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

TEST(Codepage, EveryAnsiByteSurvivesTheTripThroughUtf8) {
  std::string all;
  // Starts at 1, so the string holds 255 bytes and no NUL. The range includes bytes to which
  // Windows-1252 assigns no character, such as 0x81; they must come back unchanged too.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // Starts with the opposite of the expected value, so a conversion that does not write the flag
  // fails the test.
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
  // Literals are split after some hex escapes because an escape takes in every hex digit that
  // follows: without the split, "\xF3" and the letter d would be read as one number. One question
  // mark stands for one character, also for the four-byte one that needs two UTF-16 units.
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

// Each case: the bytes, whether the first character decodes, its code point
// and the bytes the step takes (for an invalid sequence: the bytes that
// began it, so decoding goes on after them).
TEST(Codepage, DecodesOnlyTheShortestFormOfRealCodePoints) {
  // A failed step takes only the bytes that could still begin a character. After E0 the second
  // byte must be at least A0, so E0 80 80 fails with length 1. E2 9C is a good start that lacks
  // its third byte, so the length is 2 and a following "A" is decoded on its own.
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
    unsigned int codePoint;
    size_t length;
  } cases[] = {
      {"ASCII", "A", true, 0x41, 1},
      {"NUL itself", std::string("\0", 1), true, 0, 1},
      {"smallest two-byte", "\xC2\x80", true, 0x80, 2},
      {"largest two-byte", "\xDF\xBF", true, 0x7FF, 2},
      {"smallest three-byte", "\xE0\xA0\x80", true, 0x800, 3},
      {"last before the surrogates", "\xED\x9F\xBF", true, 0xD7FF, 3},
      {"first after the surrogates", "\xEE\x80\x80", true, 0xE000, 3},
      {"largest three-byte", "\xEF\xBF\xBF", true, 0xFFFF, 3},
      {"smallest four-byte", "\xF0\x90\x80\x80", true, 0x10000, 4},
      {"largest code point", "\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
      {"overlong NUL in two bytes", "\xC0\x80", false, 0, 1},
      {"overlong slash", "\xC0\xAF", false, 0, 1},
      {"overlong 0x7F", "\xC1\xBF", false, 0, 1},
      {"overlong NUL in three bytes", "\xE0\x80\x80", false, 0, 1},
      {"overlong 0x7FF in three bytes", "\xE0\x9F\xBF", false, 0, 1},
      {"overlong NUL in four bytes", "\xF0\x80\x80\x80", false, 0, 1},
      {"overlong 0xFFFF in four bytes", "\xF0\x8F\xBF\xBF", false, 0, 1},
      {"first high surrogate", "\xED\xA0\x80", false, 0, 1},
      {"last low surrogate", "\xED\xBF\xBF", false, 0, 1},
      {"just beyond U+10FFFF", "\xF4\x90\x80\x80", false, 0, 1},
      {"lead byte beyond U+10FFFF", "\xF5\x80\x80\x80", false, 0, 1},
      {"no lead byte at all", "\xFF", false, 0, 1},
      {"stray continuation byte", "\x80" "A", false, 0, 1},
      {"cut after two of three bytes", "\xE2\x9C", false, 0, 2},
      {"third byte no continuation", "\xE2\x9C" "A", false, 0, 2},
      {"cut after three of four bytes", "\xF0\x9F\x98", false, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 0xDEAD or a length of 0, so an output left unwritten shows up.
    unsigned int cp = 0xDEAD;
    size_t length = 0;
    EXPECT_EQ(platform::DecodeUtf8(c.bytes, 0, cp, length), c.valid);
    EXPECT_EQ(length, c.length);
    // The code point is compared for valid input only; what cp holds after a failure is left open.
    if (c.valid) EXPECT_EQ(cp, c.codePoint);
  }
}

// What the companion hands over: an overlong or surrogate sequence must not
// turn into a NUL (which would cut the stored text) or any other character.
TEST(Codepage, InvalidSequencesNeverBecomeCharactersInTheDataFile) {
  const struct {
    std::string utf8;
    std::string ansi;
  } cases[] = {
      {"vor\xC0\x80nach", "vor??nach"},
      {"a\xE0\x80\x80z", "a???z"},
      {"a\xF0\x80\x80\x80z", "a????z"},
      {"a\xED\xA0\x80z", "a???z"},
      {"a\xF4\x90\x80\x80z", "a????z"},
      {"a\xC1\x81z", "a??z"},  // would be 'A'
      {"a\xE2\x9Cz", "a?z"},   // a cut sequence is one character
  };
  for (const auto& c : cases) {
    bool lossless = true;
    const std::string ansi = platform::Utf8ToAnsi(c.utf8, &lossless);
    EXPECT_EQ(ansi, c.ansi) << c.utf8;
    EXPECT_EQ(ansi.find('\0'), std::string::npos) << c.utf8;
    EXPECT_FALSE(lossless) << c.utf8;
  }
}

// Characters come in the order of their first appearance: "Ł" stands at both ends of the fourth
// text but is listed once, and "ó" is missing because the code page has it. The five bad bytes of
// the last row share one entry, U+FFFD.
TEST(Codepage, NamesTheCharactersTheCodePageCannotHoldOnceEach) {
  const struct {
    std::string utf8;
    std::vector<std::string> chars;
  } cases[] = {
      {"Zahnarzt Dr. Röhl – 50 € „heute“", {}},
      {"", {}},
      {"✓ erledigt ✓", {"✓"}},
      {"Łódź ☺ ✓ Ł", {"Ł", "ź", "☺", "✓"}},
      {"a\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80"}},
      {"x\xC0\x80y\xED\xA0\x80", {"\xEF\xBF\xBD"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::CharsOutsideAnsi(c.utf8), c.chars) << c.utf8;
    bool lossless = false;
    platform::Utf8ToAnsi(c.utf8, &lossless);
    // The list is empty exactly when the conversion loses nothing, so a caller may rely on either
    // answer.
    EXPECT_EQ(lossless, c.chars.empty()) << c.utf8;
  }
}

}  // namespace
