// UTF-8/UTF-16 conversion, command strings, string table access and the
// toolbar resource layouts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/resources.h"
#include "framework/text.h"
#include "framework/toolbar_resource.h"

namespace guitest {
namespace {

// Feeds small tables of inputs to the framework's free functions for text, command strings and
// resources and compares the results by value. The conversion, command string and parser tests
// work on data built in memory. The two tests that read linked resources look for them first and
// skip when there are none. Words and Dwords build the byte images for the toolbar parser, one for
// each of its two layouts.
struct TextCase {
  const char* utf8;
  std::wstring utf16;
};

TEST(TextTest, ConvertsBothWays) {
  const TextCase cases[] = {
      {"", L""},
      {"Termin", L"Termin"},
      {"Grüße, Übersicht", L"Gr\u00FC\u00DFe, \u00DCbersicht"},
      {"5 €", L"5 \u20AC"},
      {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // outside the basic plane
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(fw::Widen(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(fw::Narrow(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(TextTest, KeepsEmbeddedNulAndMarksInvalidBytes) {
  // The length is given because the constructor from a plain literal would stop at the NUL and
  // keep just "a".
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(fw::Widen(withNul).size(), 3u);
  EXPECT_EQ(fw::Narrow(fw::Widen(withNul)), withNul);
  // A lone lead byte cannot be kept; it becomes the replacement character.
  EXPECT_EQ(fw::Widen("a\xC3"), std::wstring(L"a\uFFFD"));
}

TEST(CommandStringTest, SplitsPromptAndShortText) {
  EXPECT_EQ(fw::CommandPrompt("Neuer Termin\nNeu"), "Neuer Termin");
  EXPECT_EQ(fw::CommandShortText("Neuer Termin\nNeu"), "Neu");
  EXPECT_EQ(fw::CommandPrompt("Bereit"), "Bereit");
  EXPECT_EQ(fw::CommandShortText("Bereit"), "Bereit");
  EXPECT_EQ(fw::CommandShortText("\nNur kurz"), "Nur kurz");
}

TEST(ResourceStringTest, LoadsByNumberWithUmlautsAndReportsMissingOnes) {
  // Strings are stored in blocks of sixteen, numbered from 1, so the block of an id is id / 16 +
  // 1: 57345 >> 4 is 3584, which gives block 3585. Type 6 is the string table.
  if (!FindResourceW(fw::ResourceInstance(), MAKEINTRESOURCEW((57345 >> 4) + 1), MAKEINTRESOURCEW(6))) {
    GTEST_SKIP() << "no string table linked";
  }
  EXPECT_EQ(fw::LoadResString(57345), "Bereit");
  EXPECT_EQ(fw::LoadResString(1028), "Übersicht");
  // Filled beforehand, so that the check below proves a failed load empties the text instead of
  // leaving the old one.
  std::string text = "vorher";
  EXPECT_FALSE(fw::LoadResString(1031, text)) << "this string does not exist";
  EXPECT_EQ(text, "");
}

// Low byte first, as in the resource: 32855 is 0x8057 and becomes 57 80. Values have to fit 16
// bits, higher bits are cut off.
std::vector<unsigned char> Words(std::initializer_list<unsigned> words) {
  std::vector<unsigned char> bytes;
  for (unsigned w : words) {
    bytes.push_back(static_cast<unsigned char>(w & 0xFF));
    bytes.push_back(static_cast<unsigned char>(w >> 8));
  }
  return bytes;
}

// Four bytes each, low byte first: 22 becomes 16 00 00 00.
std::vector<unsigned char> Dwords(std::initializer_list<unsigned long> dwords) {
  std::vector<unsigned char> bytes;
  for (unsigned long d : dwords) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>((d >> shift) & 0xFF));
  }
  return bytes;
}

TEST(ToolbarResourceTest, ReadsBothLayouts) {
  const std::vector<UINT> commands{32855, 0, 32774};
  // The same toolbar twice. The 16-bit layout has a leading 1 before width, height and count, the
  // 32-bit one starts with the width. The 0 among the commands has to come through as an entry of
  // its own and is part of the count of 3.
  for (const auto& bytes : {Words({1, 22, 20, 3, 32855, 0, 32774}), Dwords({22, 20, 3, 32855, 0, 32774})}) {
    fw::ToolbarResource tb;
    ASSERT_TRUE(fw::ParseToolbarResource(bytes.data(), bytes.size(), tb));
    EXPECT_EQ(tb.buttonWidth, 22);
    EXPECT_EQ(tb.buttonHeight, 20);
    EXPECT_EQ(tb.commands, commands);
  }
}

TEST(ToolbarResourceTest, RejectsDamagedData) {
  const std::vector<std::vector<unsigned char>> damaged = {
      {},
      Words({1, 22, 20}),                 // header cut short
      Words({1, 22, 20, 3, 32855, 0}),    // one command missing
      Dwords({22, 20, 5, 32855, 0}),      // count beyond the data
      Dwords({0, 20, 1, 32855}),          // no width
  };
  for (const auto& bytes : damaged) {
    fw::ToolbarResource tb;
    EXPECT_FALSE(fw::ParseToolbarResource(bytes.data(), bytes.size(), tb)) << bytes.size() << " bytes";
  }
}

TEST(ToolbarResourceTest, LoadsTheProgramsToolbars) {
  fw::ToolbarResource tb;
  // The only load whose failure is not an error: without the resource there is nothing to compare.
  if (!fw::LoadToolbarResource(131, tb)) GTEST_SKIP() << "no toolbar resources linked";
  EXPECT_EQ(tb.buttonWidth, 22);
  EXPECT_EQ(tb.buttonHeight, 20);
  EXPECT_EQ(tb.commands, (std::vector<UINT>{32855, 0, 32774, 32776, 32778, 0, 32816, 0, 32825, 0, 32780, 0, 57664}));
}

}  // namespace
}  // namespace guitest
