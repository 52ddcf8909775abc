#include "views/common/list_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/codepage.h"

namespace lists {
namespace {

// Seven pixels per byte: easy to reckon with.
int Measure7(std::string_view text) { return static_cast<int>(text.size()) * 7; }

// ---- Sorting ---------------------------------------------------------------

struct SortCase {
  int type;
  std::vector<std::string> input;
  std::vector<std::string> sorted;  // the order a stable sort gives
};

class SortTypeTest : public ::testing::TestWithParam<SortCase> {
 protected:
  // Dates without a year read as this year.
  platform::ScopedClock clock_{platform::LocalTime{2026, 3, 15, 10, 0, 0}};
};

TEST_P(SortTypeTest, SortsRowsInTheOrderOfTheType) {
  const SortCase& c = GetParam();
  std::vector<std::string> rows = c.input;
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const std::string& a, const std::string& b) { return CompareCells(c.type, a, b) < 0; });
  EXPECT_EQ(rows, c.sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SortTypeTest,
    ::testing::Values(
        // Text: upper case first, then the Windows-1252 bytes: "[" comes
        // after the letters, "€" (0x80) before the umlauts.
        SortCase{kSortText, {"birne", "[x]", "Apfel", "äpfel", "€uro", "Zebra", "apfel", "ab"},
                 {"ab", "Apfel", "apfel", "birne", "Zebra", "[x]", "€uro", "äpfel"}},
        // Numbers by value, not by text; "1,5" reads as 1; no number reads 0.
        SortCase{kSortNumber, {"10", "9", "2.5 kg", "2.25", "-3", "abc", "1,5"},
                 {"-3", "abc", "1,5", "2.25", "2.5 kg", "9", "10"}},
        SortCase{kSortNumberDown, {"9", "10", "2.25", "2.5"}, {"10", "9", "2.5", "2.25"}},
        // Dates: no date first; a missing year is the current one (2026);
        // two-digit years map as dates do; "," separates like ".".
        SortCase{kSortDate, {"02.01.2024", "sofort", "1.2.", "31.12.2025", "10,12,2023", "1.1.99", ""},
                 {"sofort", "", "1.1.99", "10,12,2023", "02.01.2024", "31.12.2025", "1.2."}},
        // Times: the empty (unset) time before 00:00; "14" is 14:00.
        SortCase{kSortTime, {"14:30", "9:30 Uhr", "", "00:00", "14", "8"},
                 {"", "00:00", "8", "9:30 Uhr", "14", "14:30"}},
        // Birthdays: month and day through the year, whatever the year.
        SortCase{kSortBirthday, {"04.05.1950", "03.05.2001", "31.12.1990", "sofort", "03.05.1980", "1.1.2020"},
                 {"sofort", "1.1.2020", "03.05.2001", "03.05.1980", "04.05.1950", "31.12.1990"}},
        // Unknown types leave the rows as they are.
        SortCase{6, {"b", "a", "c"}, {"b", "a", "c"}}, SortCase{-1, {"2", "1"}, {"2", "1"}}));

struct CompareCase {
  int type;
  const char* a;
  const char* b;
  int expected;
};

class CompareCellsTest : public ::testing::TestWithParam<CompareCase> {
 protected:
  platform::ScopedClock clock_{platform::LocalTime{2026, 3, 15, 10, 0, 0}};
};

TEST_P(CompareCellsTest, ComparesBothWays) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(CompareCells(c.type, c.a, c.b), c.expected) << c.a << " / " << c.b;
  EXPECT_EQ(CompareCells(c.type, c.b, c.a), -c.expected) << c.b << " / " << c.a;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareCellsTest,
    ::testing::Values(CompareCase{kSortText, "straße", "STRAßE", 0}, CompareCase{kSortText, "öl", "Öl", 0},
                      CompareCase{kSortText, "Ökonom", "Zoo", 1}, CompareCase{kSortNumber, "abc", "0", 0},
                      // A day beyond the month's length is its last day.
                      CompareCase{kSortDate, "31.2.2024", "29.02.2024", 0},
                      CompareCase{kSortDate, "1,3,2024", "01.03.2024", 0}, CompareCase{kSortDate, "sofort", "", 0},
                      CompareCase{kSortDate, "1.2.", "01.02.2026", 0}, CompareCase{kSortTime, "14", "14:00", 0},
                      CompareCase{kSortTime, "09:30 Uhr", "9:30", 0}, CompareCase{kSortTime, "", "0", -1},
                      // Text without a colon reads as an hour, as time fields
                      // read it; an hour out of range is no time.
                      CompareCase{kSortTime, "25", "", 0}, CompareCase{kSortTime, "abc", "00:00", 0},
                      CompareCase{kSortBirthday, "31.04.1990", "30.04.2000", 0},
                      CompareCase{kSortBirthday, "29.02.1980", "28.02.2001", 1},
                      CompareCase{kSortBirthday, "29.02.2023", "28.02.2001", 0}));

TEST(SortKeyTextTest, UpperCaseWindows1252Bytes) {
  EXPECT_EQ(SortKeyText("straße äöü àþ ÿ š œ ÷ 1a"), platform::Utf8ToAnsi("STRAßE ÄÖÜ ÀÞ Ÿ Š Œ ÷ 1A"));
  EXPECT_EQ(SortKeyText("Öl"), "\xD6L");
}

// ---- Column widths -----------------------------------------------------------

struct DistributeCase {
  std::vector<int> preferred;
  int client;
  int stretch;
  std::vector<int> expected;
};

class DistributeWidthsTest : public ::testing::TestWithParam<DistributeCase> {};

TEST_P(DistributeWidthsTest, GivesEachColumnItsWidth) {
  const DistributeCase& c = GetParam();
  EXPECT_EQ(DistributeWidths(c.preferred, c.client, c.stretch), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistributeWidthsTest,
    ::testing::Values(
        // Nothing preferred: nothing changes.
        DistributeCase{{0, 0}, 300, -1, {}}, DistributeCase{{}, 300, 0, {}},
        // Narrower than the preferred widths (or just as wide): they stay, the list scrolls.
        DistributeCase{{100, 200}, 250, -1, {100, 200}}, DistributeCase{{100, 150}, 250, 1, {100, 150}},
        // Wider: in proportion, in whole pixels.
        DistributeCase{{100, 200}, 600, -1, {200, 400}}, DistributeCase{{100, 100, 100}, 400, -1, {133, 133, 133}},
        // Wider: the stretch column takes the rest less 2 pixels.
        DistributeCase{{100, 200, 50}, 600, 1, {100, 448, 50}}, DistributeCase{{100, 200, 50}, 600, 2, {100, 200, 298}},
        // Never below 0.
        DistributeCase{{0, 50}, 51, 0, {0, 50}},
        // A stretch column that does not exist takes nothing.
        DistributeCase{{100, 200}, 600, 5, {100, 200}}));

TEST(ColumnWidthTest, AutoSizeTakesTheWidestOfHeaderAndCellsPlus32) {
  EXPECT_EQ(AutoColumnWidth("Datum", {"01.02.2024", "sofort"}, Measure7), 70 + 32);
  EXPECT_EQ(AutoColumnWidth("Erledigen bis", {"sofort", ""}, Measure7), 91 + 32);
  EXPECT_EQ(AutoColumnWidth("", {}, Measure7), 32);
}

TEST(ColumnWidthTest, WidestCandidatesKeepTheWidestDistinctCellsWithinTheSlack) {
  // Estimated by letters: "W" wide, "i" narrow, so the longest text is not
  // the widest.
  const auto estimate = [](std::string_view text) {
    int width = 0;
    for (char c : text) width += c == 'W' ? 12 : (c == 'i' ? 3 : 7);
    return width;
  };
  const std::vector<std::string> cells{"iiiiiiiiii", "WWW", "abcde", "WWW", "abcd", "iiiiiiiiiiii", ""};
  // 30 for "iiiiiiiiii", 36 for "WWW", 35 for "abcde", 28, 36 for the twelve i.
  EXPECT_EQ(WidestCandidates(cells, estimate, 0, 10), (std::vector<std::string>{"WWW", "iiiiiiiiiiii"}));
  EXPECT_EQ(WidestCandidates(cells, estimate, 1, 10), (std::vector<std::string>{"WWW", "iiiiiiiiiiii", "abcde"}));
  EXPECT_EQ(WidestCandidates(cells, estimate, 1, 2), (std::vector<std::string>{"WWW", "iiiiiiiiiiii"}));
  EXPECT_EQ(WidestCandidates(cells, estimate, 100, 10),
            (std::vector<std::string>{"WWW", "iiiiiiiiiiii", "abcde", "iiiiiiiiii", "abcd", ""}));
  EXPECT_TRUE(WidestCandidates({}, estimate, 5, 10).empty());
  // The measured width of the candidates is the measured width of all.
  const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 3; };
  EXPECT_EQ(AutoColumnWidth("", WidestCandidates(cells, measure, 0, 3), measure),
            AutoColumnWidth("", cells, measure));
}

TEST(ColumnWidthTest, SamplesAdd30ToTheFirstColumnAnd14ToTheOthers) {
  EXPECT_EQ(SampleColumnWidths({"00.00.0000", "Name"}, 3, Measure7), (std::vector<int>{100, 42, 14}));
  EXPECT_EQ(SampleColumnWidths({"a", "b", "c"}, 2, Measure7), (std::vector<int>{37, 21}));
  // Samples longer than a short-string buffer are measured as they stand,
  // by their characters (a blank is narrower here).
  const auto byLetters = [](std::string_view text) {
    int width = 0;
    for (char c : text) width += c == ' ' ? 3 : 7;
    return width;
  };
  EXPECT_EQ(SampleColumnWidths({"00.00.0000X", "Geburtstag Anlass", "x"}, 3, byLetters),
            (std::vector<int>{107, 129, 21}));
}

// ---- Row markup -----------------------------------------------------------------

struct CellCase {
  const char* cell;
  bool bold;
  CellColour colour;
  const char* shown;
};

class ParseCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(ParseCellTest, ReadsTheTagsAtTheStartInTheirOrder) {
  const CellCase& c = GetParam();
  const CellMarkup m = ParseCell(c.cell);
  EXPECT_EQ(m.bold, c.bold) << c.cell;
  EXPECT_EQ(m.colour, c.colour) << c.cell;
  EXPECT_EQ(m.text, c.shown) << c.cell;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ParseCellTest,
    ::testing::Values(CellCase{"Text", false, CellColour::Default, "Text"},
                      CellCase{"<b>Text", true, CellColour::Default, "Text"},
                      CellCase{"<B><RED>Text", true, CellColour::Red, "Text"},
                      CellCase{"<green>grün", false, CellColour::Green, "grün"},
                      CellCase{"<b><Green>", true, CellColour::Green, ""},
                      // Only the documented order: the bold tag after a colour is text.
                      CellCase{"<red><b>Text", false, CellColour::Red, "<b>Text"},
                      CellCase{"<b><b>x", true, CellColour::Default, "<b>x"},
                      CellCase{"<red><green>x", false, CellColour::Red, "<green>x"},
                      CellCase{"<i>x", false, CellColour::Default, "<i>x"},
                      CellCase{"<b x", false, CellColour::Default, "<b x"},
                      CellCase{" <b>x", false, CellColour::Default, " <b>x"},
                      // The end-of-tags mark ends the tags and is not shown.
                      CellCase{"<><b>x", false, CellColour::Default, "<b>x"},
                      CellCase{"<b><><red>x", true, CellColour::Default, "<red>x"},
                      CellCase{"<b><red><><>", true, CellColour::Red, "<>"}));

TEST(RowKindTest, GroupAndLineOnlyAtTheVeryStartOfTheFirstCell) {
  EXPECT_EQ(RowKindOf("<group>Familie"), RowKind::Group);
  EXPECT_EQ(RowKindOf("<GROUP>"), RowKind::Group);
  EXPECT_EQ(RowKindOf("<line>"), RowKind::Line);
  EXPECT_EQ(RowKindOf("<Line>was auch immer"), RowKind::Line);
  EXPECT_EQ(RowKindOf("<b><group>x"), RowKind::Normal);
  EXPECT_EQ(RowKindOf(" <line>"), RowKind::Normal);
  EXPECT_EQ(RowKindOf("<><group>x"), RowKind::Normal);
  EXPECT_EQ(RowKindOf("group"), RowKind::Normal);
  EXPECT_EQ(GroupTitle("<Group>Familie"), "Familie");
  EXPECT_EQ(GroupTitle("<group><><b>"), "<b>");
}

TEST(StripCellTagsTest, RemovesWhatCellsHideForSortingAndPrinting) {
  EXPECT_EQ(StripCellTags("<b><red>x"), "x");
  EXPECT_EQ(StripCellTags("<B><GREEN>x"), "x");
  EXPECT_EQ(StripCellTags("<red><b>x"), "<b>x");
  EXPECT_EQ(StripCellTags("<group>Titel"), "Titel");
  EXPECT_EQ(StripCellTags("<line>abc"), "");
  EXPECT_EQ(StripCellTags("<><b>x"), "<b>x");
  EXPECT_EQ(StripCellTags("schlicht"), "schlicht");
}

TEST(MeasureMarkupCellTest, MeasuresTheShownTextAndLinesAsZero) {
  EXPECT_EQ(MeasureMarkupCell("<b><red>Abc", Measure7), 21);
  EXPECT_EQ(MeasureMarkupCell("<red><b>A", Measure7), 28);
  EXPECT_EQ(MeasureMarkupCell("<line>xyz", Measure7), 0);
  EXPECT_EQ(MeasureMarkupCell("<group>Gruppe", Measure7), 42);
}

class CellLiteralTest : public ::testing::TestWithParam<std::string> {};

// Whatever the user typed shows as typed behind any of the program's tags,
// and never turns a row into a group or a line.
TEST_P(CellLiteralTest, UserTextShowsAsTyped) {
  const std::string& typed = GetParam();
  const std::string literal = CellLiteral(typed);
  for (const std::string prefix : {"", "<b>", "<red>", "<b><green>", "<B><RED>"}) {
    const CellMarkup m = ParseCell(prefix + literal);
    EXPECT_EQ(m.text, typed) << prefix << literal;
    EXPECT_EQ(m.bold, prefix.size() > 1 && (prefix[1] == 'b' || prefix[1] == 'B')) << prefix << literal;
    EXPECT_EQ(StripCellTags(prefix + literal), typed) << prefix << literal;
  }
  EXPECT_EQ(ParseCell("<red>" + literal).colour, CellColour::Red);
  EXPECT_EQ(ParseCell(literal).colour, CellColour::Default) << literal;
  EXPECT_EQ(RowKindOf(literal), RowKind::Normal) << literal;
  EXPECT_EQ(GroupTitle("<group>" + literal), typed);
  EXPECT_EQ(MeasureMarkupCell(literal, Measure7), Measure7(typed));
}

INSTANTIATE_TEST_SUITE_P(UserTexts, CellLiteralTest,
                         ::testing::Values("", "Zahnarzt", "<b>fett", "<red>", "<green>Wiese", "<line>", "<group>G",
                                           "<>", "<><>", "<<>", "a<b>", "<", "<B><RED>x", " <b>"));

TEST(CellLiteralTest, LeavesTextThatCannotStartATagAlone) {
  EXPECT_EQ(CellLiteral("Zahnarzt"), "Zahnarzt");
  EXPECT_EQ(CellLiteral("a<b>"), "a<b>");
  EXPECT_EQ(CellLiteral(""), "");
}

// ---- Printed rows ---------------------------------------------------------------

TEST(PrintCellSpansTest, CellsFollowEachOtherWithTheGapAndAreCutAtTheEdge) {
  const auto spans = PrintCellSpans(10, 200, {50, 100, 80, 20}, 5);
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].left, 10);
  EXPECT_EQ(spans[0].right, 60);
  EXPECT_EQ(spans[1].left, 65);
  EXPECT_EQ(spans[1].right, 165);
  EXPECT_EQ(spans[2].left, 170);
  EXPECT_EQ(spans[2].right, 200);
  EXPECT_TRUE(spans[3].Empty());
  EXPECT_FALSE(spans[2].Empty());
}

}  // namespace
}  // namespace lists
