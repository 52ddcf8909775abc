/*
 * Lays out small markup texts with a fake measurer and compares the result with positions worked
 * out by hand. Most checks go through Layout() and turn the display list into one string per item
 * with Describe(), so a failure shows text, font, place, rectangle and colour together. Tables of
 * cases cover wrapping, tabs, fonts, rules, pictures and broken tags; separate tests cover line
 * heights, very large tag numbers and the clickable areas. The last table checks the font
 * descriptions without any layout.
 */
#include "markup/markup_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_measurer.h"

// Metrics throughout: base and link 7 px a character, bold 8, heading 12;
// "Abq" is 13 px high in base and bold (h = 16) and 20 in the heading font.
// A rect from x = 0 gives the text area left = 3, top = 2, right = width - 3.

namespace markup {
namespace {

// The measurer is taken by value, so a test can change its metrics without touching another test.
// Without the background flag the list holds no fill item, which keeps the expected strings to the
// text itself.
MarkupLayout Layout(const std::string& text, geo::Rect rect, FakeMeasurer measurer = FakeMeasurer(),
                    bool background = false) {
  LayoutOptions options;
  options.noBackground = !background;
  return LayoutMarkup(text, rect, measurer, options);
}

// One text laid out in a rectangle from 0,0 with the given width and height 100. The items are
// expected in drawing order, and bottom is the y below the last line, which counts even when
// nothing is drawn: the empty text gives 2 + 16 = 18.
struct LayoutCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> items;
  int bottom;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesEveryItem) {
  const LayoutCase& c = GetParam();
  const MarkupLayout layout = Layout(c.text, {0, 0, c.width, 100});
  EXPECT_EQ(Describe(layout), c.items) << c.text;
  EXPECT_EQ(layout.bottom, c.bottom) << c.text;
  // The base line height stays 16 even where a heading or bold text makes a line higher.
  EXPECT_EQ(layout.baseLineHeight, 16);
}

// Gives each case its own name in the test output; names must be unique within a suite and made of
// characters gtest accepts.
std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; }

// Each break moves down by one line of 16: from 2 to 18, and with an empty line between to 34. The
// empty line produces no item but still takes its height.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, LayoutTest,
    ::testing::Values(LayoutCase{"BoldHeadingThenLine",
                                 "<strong>Erinnerung</strong><br>Termin",
                                 200,
                                 {"'Erinnerung' bold at 3,2 in 3,2,197,18", "'Termin' base at 3,18 in 3,18,197,34"},
                                 34},
                      LayoutCase{"EmptyText", "", 200, {}, 18},
                      LayoutCase{"EmptyLine",
                                 "a<br><br>b",
                                 200,
                                 {"'a' base at 3,2 in 3,2,197,18", "'b' base at 3,34 in 3,34,197,50"},
                                 50}),
    CaseName);

// A word wraps when its right end passes the text area. At width 62 the edge is 59: after "abcd "
// the pen is at 3 + 35 = 38, so "efg" ends at 38 + 21 = 59 and stays, while "efgh" would end at 66
// and moves down. The long word is 119 px wide against 44 available, but it already stands at the
// line start, where wrapping would gain nothing.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, LayoutTest,
    ::testing::Values(
        LayoutCase{"WrapsAtTheRightEdge",
                   "Grüße Köln",
                   50,
                   {"'Grüße ' base at 3,2 in 3,2,47,18", "'Köln' base at 3,18 in 3,18,47,34"},
                   34},
        // Trailing blanks count: "efg" ends exactly at the edge and stays.
        LayoutCase{"ExactFitStays",
                   "abcd efg",
                   62,
                   {"'abcd ' base at 3,2 in 3,2,59,18", "'efg' base at 38,2 in 38,2,59,18"},
                   18},
        LayoutCase{"OnePixelOverWraps",
                   "abcd efgh",
                   62,
                   {"'abcd ' base at 3,2 in 3,2,59,18", "'efgh' base at 3,18 in 3,18,59,34"},
                   34},
        // Too wide for any line: drawn cut off where it starts, the next word wraps.
        LayoutCase{"WideWordAtLineStart",
                   "Donaudampfschiff ab",
                   50,
                   {"'Donaudampfschiff ' base at 3,2 in 3,2,47,18", "'ab' base at 3,18 in 3,18,47,34"},
                   34}),
    CaseName);

// Tab numbers count from the left of the text area: <tab40> gives x = 43, and wrapped lines start
// there again until a break. "morgens " would end at 92 + 56 = 148, one past the edge at 147. A
// tab to 23 is ignored when the pen is already at 59. <rtab100> puts the right end of the next
// word at 103, so "12" starts at 89, and the word after it runs on from 103 as usual. <newline8>
// moves from 2 to 10 instead of by a line height and returns to the left edge.
INSTANTIATE_TEST_SUITE_P(
    Tabs, LayoutTest,
    ::testing::Values(
        LayoutCase{"WrappedLinesKeepTheIndentUntilBreak",
                   "<tab40>Beginn morgens und abends<br>x",
                   150,
                   {"'Beginn ' base at 43,2 in 43,2,147,18", "'morgens ' base at 43,18 in 43,18,147,34",
                    "'und ' base at 99,18 in 99,18,147,34", "'abends' base at 43,34 in 43,34,147,50",
                    "'x' base at 3,50 in 3,50,147,66"},
                   66},
        LayoutCase{"TabNeverMovesLeft",
                   "abcdefgh<tab20>X",
                   200,
                   {"'abcdefgh' base at 3,2 in 3,2,197,18", "'X' base at 59,2 in 59,2,197,18"},
                   18},
        LayoutCase{"RightTabOnce",
                   "<rtab100>12<red>Uhr",
                   200,
                   {"'12' base at 89,2 in 3,2,103,18 right", "'Uhr' base at 103,2 in 103,2,197,18 red"},
                   18},
        LayoutCase{"BreakClearsRightTab", "<rtab100><br>12", 200, {"'12' base at 3,18 in 3,18,197,34"}, 34},
        LayoutCase{"CaseIgnoredAndBareTabDropped",
                   "<TAB20><Strong>A<tab>B",
                   200,
                   {"'A' bold at 23,2 in 23,2,197,18", "'B' bold at 31,2 in 31,2,197,18"},
                   18},
        LayoutCase{"NewlineAdvancesByItsNumber",
                   "<tab40>A<newline8>B",
                   200,
                   {"'A' base at 43,2 in 43,2,197,18", "'B' base at 3,10 in 3,10,197,26"},
                   26},
        LayoutCase{"NewlineClearsRightTab", "<rtab50><newline5>B", 200, {"'B' base at 3,7 in 3,7,197,23"}, 23}),
    CaseName);

// </strong> ends a heading as well, but the line keeps the heading's height of 20, so "Text" has
// the bottom 22. </red> sets black explicitly, which Describe() shows, unlike text that never had
// a colour. A link takes its own font and blue for one word only: it is 12 * 7 = 84 px wide, and
// at 129 the red text goes on.
INSTANTIATE_TEST_SUITE_P(
    FontsAndColours, LayoutTest,
    ::testing::Values(
        LayoutCase{"ClosingStrongEndsHeading",
                   "<h1>Kopf</strong>Text",
                   200,
                   {"'Kopf' heading at 3,2 in 3,2,197,22", "'Text' base at 51,2 in 51,2,197,22"},
                   22},
        LayoutCase{"RedThenBlack",
                   "<red>A</red>B",
                   200,
                   {"'A' base at 3,2 in 3,2,197,18 red", "'B' base at 10,2 in 10,2,197,18 black"},
                   18},
        LayoutCase{"LinkIsBlueBetweenRedWords",
                   "<red>Siehe http://x.de weiter",
                   300,
                   {"'Siehe ' base at 3,2 in 3,2,297,18 red", "'http://x.de ' link at 45,2 in 45,2,297,18 blue",
                    "'weiter' base at 129,2 in 129,2,297,18 red"},
                   18},
        LayoutCase{"LinkInBoldUsesTheLinkFont",
                   "<strong>http://x.de",
                   300,
                   {"'http://x.de' link at 3,2 in 3,2,297,18 blue"},
                   18}),
    CaseName);

// <hr> first ends a started line, so after "Text" the rule lies at 18 + 8 = 26 and the next line
// at 34; at a line start there is nothing to end and the rule is at 10. The small rule lies 2
// below the line end and takes 5 in all. The band reaches one pixel beyond the line on each side.
// A picture moves the pen by 20, from 3 to 23, while bitmaps leave it alone. The negative picture
// number draws nothing, and the two malformed bitmap tags leave one item, with number 0.
INSTANTIATE_TEST_SUITE_P(
    RulesBandsPictures, LayoutTest,
    ::testing::Values(
        LayoutCase{"RuleEndsTheLineFirst",
                   "Text<hr>Weiter",
                   200,
                   {"'Text' base at 3,2 in 3,2,197,18", "rule 3-197 at 26", "'Weiter' base at 3,34 in 3,34,197,50"},
                   50},
        LayoutCase{"RuleAtLineStart", "<hr>A", 200, {"rule 3-197 at 10", "'A' base at 3,18 in 3,18,197,34"}, 34},
        LayoutCase{"SmallRule",
                   "A<smallhr>B",
                   200,
                   {"'A' base at 3,2 in 3,2,197,18", "rule 3-197 at 20", "'B' base at 3,23 in 3,23,197,39"},
                   39},
        // The band is as high as the line when the tag is met.
        LayoutCase{"BandBehindTheLine",
                   "A<yellowline><h1>B",
                   200,
                   {"'A' base at 3,2 in 3,2,197,18", "band 2,1,198,19", "'B' heading at 10,2 in 10,2,197,22"},
                   22},
        LayoutCase{"ImageAdvancesWidthAndGap",
                   "<img2>Text<img-1>",
                   200,
                   {"img 2 at 3,2", "'Text' base at 23,2 in 23,2,197,18"},
                   18},
        LayoutCase{"ImageWrapsWhenItDoesNotFit",
                   "abc<img0>x",
                   40,
                   {"'abc' base at 3,2 in 3,2,37,18", "img 0 at 3,18", "'x' base at 23,18 in 23,18,37,34"},
                   34},
        LayoutCase{"BitmapsDoNotMoveThePen",
                   "<bmp130>Text<hbmp><bmp-1><bmpx>",
                   200,
                   {"bmp 130 at 3,2", "'Text' base at 3,2 in 3,2,197,18", "hbmp at 31,2", "bmp 0 at 31,2"},
                   18}),
    CaseName);

// "<b c<br>" is one unknown tag up to its first ">", so no break happens and "d" follows at 59 on
// the same line. A tag that is never closed shows the error text at the pen, here also 59 and
// still red. Unknown tags change neither font nor position, so "<b>" is not bold.
INSTANTIATE_TEST_SUITE_P(
    Errors, LayoutTest,
    ::testing::Values(
        LayoutCase{"TagRunsToTheFirstGreaterSign",
                   "Hallo <red>x <b c<br>d",
                   200,
                   {"'Hallo ' base at 3,2 in 3,2,197,18", "'x ' base at 45,2 in 45,2,197,18 red",
                    "'d' base at 59,2 in 59,2,197,18 red"},
                   18},
        // Drawn once like a word in the current font and colour; the rest is dropped.
        LayoutCase{"SyntaxErrorDropsTheRest",
                   "Hallo <red>x <strong Rest",
                   200,
                   {"'Hallo ' base at 3,2 in 3,2,197,18", "'x ' base at 45,2 in 45,2,197,18 red",
                    "'[Syntax Error]' base at 59,2 in 59,2,197,18 red"},
                   18},
        LayoutCase{"UnknownTagsLeaveNoTrace", "<b>A<html></b>", 200, {"'A' base at 3,2 in 3,2,197,18"}, 18}),
    CaseName);

TEST(LayoutPlacementTest, BackgroundAndOffsetRect) {
  // A rectangle that doesn't start at 0,0 shows that positions are relative to it: the text starts
  // at 10 + 3 and 20 + 2. The fill comes first, so that the text is drawn over it, and covers the
  // whole rectangle rather than the text area.
  const MarkupLayout layout = Layout("<strong>Erinnerung</strong><br>Termin", {10, 20, 210, 120}, FakeMeasurer(), true);
  EXPECT_EQ(Describe(layout),
            (std::vector<std::string>{"fill 10,20,210,120", "'Erinnerung' bold at 13,22 in 13,22,207,38",
                                      "'Termin' base at 13,38 in 13,38,207,54"}));
  EXPECT_EQ(layout.bottom, 54);
  EXPECT_EQ(layout.items[0].colour, Rgb(255, 255, 255));
}

// Line height: h = cy + cy/4 of the base font; bold adds a quarter, the
// heading does not; closing tags never lower it.
struct LineHeightCase {
  int baseHeight, boldHeight, headingHeight;
  const char* text;
  int bottom;
};

class LineHeightTest : public ::testing::TestWithParam<LineHeightCase> {};

TEST_P(LineHeightTest, Bottom) {
  const LineHeightCase& c = GetParam();
  FakeMeasurer m;
  // The metrics are indexed in the order base, bold, link, heading. The link font gets the base
  // height, so it can't influence the result.
  m.metrics[0].height = c.baseHeight;
  m.metrics[2].height = c.baseHeight;
  m.metrics[1].height = c.boldHeight;
  m.metrics[3].height = c.headingHeight;
  EXPECT_EQ(Layout(c.text, {0, 0, 200, 100}, m).bottom, c.bottom) << c.text;
}

// Each bottom is 2 plus the line heights, with whole-number division. Base height 20 gives 20 + 5
// = 25, so 27. Bold 16 gives 16 + 4 = 20, so 22, and an empty bold pair still leaves its line that
// high before the next one adds 16. Heading 18 counts as 18 without a quarter, while heading 14 is
// below the base line of 16 and changes nothing. A break at the end opens one more line: 20 + 16 +
// 16.
INSTANTIATE_TEST_SUITE_P(Metrics, LineHeightTest,
                         ::testing::Values(LineHeightCase{20, 20, 20, "", 27},
                                           LineHeightCase{13, 13, 20, "<strong>A", 18},
                                           LineHeightCase{13, 16, 20, "<strong>A", 22},
                                           LineHeightCase{13, 16, 20, "<strong></strong><br>B", 22 + 16},
                                           LineHeightCase{13, 13, 18, "<h1>", 20},
                                           LineHeightCase{13, 13, 18, "<h1></h1><br>x<br>", 20 + 16 + 16},
                                           LineHeightCase{13, 13, 14, "<h1>", 18}));

// Tab stops and line advances are numbers in the text: the largest ones
// keep every position a sum that fits, and still move as far as a page needs.
TEST(LayoutPlacementTest, HugeTagNumbersStayInRange) {
  const MarkupLayout many = Layout(std::string(100, 'x') + "<newline2147483647><newline2147483647>a<tab2147483647>b",
                                   {0, 0, 200, 100});
  // The bounds leave the exact limit open: two capped advances must still move more than 60000
  // down, yet stay far below the largest int.
  EXPECT_GT(many.bottom, 2 * 30000);
  EXPECT_LT(many.bottom, 1 << 29);
  std::string text;
  // Many allowed numbers can add up as well: 20000 * 32767 is 655340000. The last word must still
  // exist and have a positive y.
  for (int i = 0; i < 20000; ++i) text += "<newline32767>";
  const MarkupLayout far = Layout(text + "z", {0, 0, 200, 100});
  ASSERT_FALSE(far.items.empty());
  EXPECT_EQ(far.items.back().text, "z");
  EXPECT_GT(far.items.back().y, 0);
  const MarkupLayout tab = Layout("<rtab2147483647>12 x", {0, 0, 200, 100});
  ASSERT_EQ(tab.items.size(), 2u);
  // A right tab is capped at 32768, counted from the left of the text area at 3.
  EXPECT_EQ(tab.items[0].rect.right, 3 + 32768);
}

TEST(HotAreaTest, LinksRecordWhatIsDrawn) {
  const MarkupLayout layout =
      Layout("Siehe http://example.de mailto:info@example.de x HTTP:// mailto:", {0, 0, 700, 100});
  EXPECT_EQ(Describe(layout),
            (std::vector<std::string>{"'Siehe ' base at 3,2 in 3,2,697,18",
                                      "'http://example.de ' link at 45,2 in 45,2,697,18 blue",
                                      "'info@example.de ' link at 171,2 in 171,2,697,18 blue",
                                      "'x ' base at 283,2 in 283,2,697,18",
                                      "'HTTP:// ' link at 297,2 in 297,2,697,18 blue",
                                      "'mailto:' base at 353,2 in 353,2,697,18"}));
  ASSERT_EQ(layout.hotAreaCount, 3);
  EXPECT_EQ(layout.hotAreas[0].rect, (geo::Rect{45, 2, 171, 15}));
  EXPECT_EQ(layout.hotAreas[0].text, "http://example.de ");
  EXPECT_EQ(layout.hotAreas[0].kind, kHotWebLink);
  EXPECT_EQ(layout.hotAreas[1].rect, (geo::Rect{171, 2, 283, 15}));
  EXPECT_EQ(layout.hotAreas[1].text, "info@example.de ");
  EXPECT_EQ(layout.hotAreas[1].kind, kHotMailLink);
  EXPECT_EQ(layout.hotAreas[2].text, "HTTP:// ");
  // The slot after the last recorded area can be read and says that it is empty.
  EXPECT_EQ(layout.hotAreas[3].kind, kHotNone);
}

// The area follows the shifted word, not the pen before it: eight characters are 56 px, so it runs
// from 103 - 56 = 47 to 103.
TEST(HotAreaTest, LinkAfterRightTabTakesItsPlace) {
  const MarkupLayout layout = Layout("<rtab100>http://a", {0, 0, 200, 100});
  ASSERT_EQ(layout.hotAreaCount, 1);
  EXPECT_EQ(layout.hotAreas[0].rect, (geo::Rect{47, 2, 103, 15}));
}

// A button's area starts at the pen where its tag stands and has the full line height, so its
// bottom is 18, not 15. "Klick mich" runs from 52 to 52 + 42 + 28 = 122. In the wrapped case
// "langer " reaches 80 and "Knopf" on the second line only 38, so the right edge stays 80 and the
// bottom becomes 34.
TEST(HotAreaTest, ButtonsSpanTheirWordsAcrossLines) {
  const MarkupLayout one = Layout("Vorher <button>Klick mich</button>", {0, 0, 200, 100});
  ASSERT_EQ(one.hotAreaCount, 1);
  EXPECT_EQ(one.hotAreas[0].rect, (geo::Rect{52, 2, 122, 18}));
  EXPECT_EQ(one.hotAreas[0].kind, kHotButton);
  EXPECT_EQ(one.hotAreas[0].text, "");

  // Right edge: the furthest x any of its words reached; bottom: its last line.
  const MarkupLayout wrapped = Layout("<button>Ein langer Knopf</button>", {0, 0, 100, 100});
  ASSERT_EQ(wrapped.hotAreaCount, 1);
  EXPECT_EQ(wrapped.hotAreas[0].rect, (geo::Rect{3, 2, 80, 34}));
}

// Two limits apply: a link is recorded only while fewer than ten areas exist, a button while fewer
// than twenty do. The rectangle is wide enough for all the words on one line.
TEST(HotAreaTest, TenLinksTwentyAreas) {
  std::string links;
  for (int i = 0; i < 11; ++i) links += "http://a ";
  MarkupLayout layout = Layout(links, {0, 0, 2000, 100});
  EXPECT_EQ(layout.hotAreaCount, 10);
  // This refers into layout.items, so it must not be used after layout is assigned again below.
  // The eleventh link is drawn as an ordinary word.
  const DisplayItem& eleventh = layout.items.back();
  EXPECT_EQ(eleventh.font, FontRole::kBase);
  EXPECT_EQ(eleventh.colour, kDeviceTextColour);

  // Buttons fill the slots up to 20; beyond that they are not recorded.
  std::string buttons = links;
  // Ten areas are taken by links, so ten of the twelve buttons get slots 10 to 19.
  for (int i = 0; i < 12; ++i) buttons += "<button>b</button>";
  layout = Layout(buttons, {0, 0, 2000, 100});
  EXPECT_EQ(layout.hotAreaCount, 20);
  EXPECT_EQ(layout.hotAreas[10].kind, kHotButton);
  EXPECT_EQ(layout.hotAreas[19].kind, kHotButton);

  // Buttons count against the ten links too.
  std::string first;
  for (int i = 0; i < 10; ++i) first += "<button>b</button>";
  layout = Layout(first + "http://a", {0, 0, 2000, 100});
  EXPECT_EQ(layout.hotAreaCount, 10);
  EXPECT_EQ(layout.items.back().colour, kDeviceTextColour);
}

// The expected font for a role at base size 10: the heading alone changes the size, bold alone the
// weight, and the link alone is underlined.
struct FontCase {
  FontRole role;
  int points;
  int weight;
  bool underline;
};

class MarkupFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(MarkupFontTest, FromTheBaseSize) {
  const FontCase& c = GetParam();
  const FontDesc font = MarkupFont(c.role, 10);
  EXPECT_EQ(font.face, "Ms Sans Serif");
  EXPECT_EQ(font.pointSize, c.points);
  EXPECT_EQ(font.weight, c.weight);
  EXPECT_EQ(font.underline, c.underline);
}

INSTANTIATE_TEST_SUITE_P(Roles, MarkupFontTest,
                         ::testing::Values(FontCase{FontRole::kBase, 10, 400, false},
                                           FontCase{FontRole::kBold, 10, 700, false},
                                           FontCase{FontRole::kLink, 10, 400, true},
                                           FontCase{FontRole::kHeading, 16, 400, false}));

}  // namespace
}  // namespace markup
