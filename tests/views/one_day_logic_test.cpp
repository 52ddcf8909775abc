// The one-day list without a window: sort by start time, text lines, the
// scroll limit, boxes and hits, the done mark and the printed day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/common/one_day_logic.h"

namespace {

using namespace onedaylist;

// An entry without a start time stands for a whole-day one; the end defaults to none as well. The
// line count is preset so that scroll and hit tests need no text measuring.
CDayEntry E(CZeit start, const std::string& text, int lines = 1, CZeit end = CZeit()) {
  CDayEntry e;
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Spannweite = lines;
  return e;
}

std::vector<std::string> Texts(const std::vector<CDayEntry>& entries) {
  std::vector<std::string> texts;
  for (const CDayEntry& e : entries) texts.push_back(e.Text);
  return texts;
}

// Metrics of an 8 point screen: row 18, one wrapped line 13, time column 40.
Metrics M() {
  Metrics m;
  m.margin = 4;
  m.rowHeight = 18;
  m.lineHeight = 13;
  m.timeColumnWidth = 40;
  return m;
}

TEST(OneDaySortTest, WholeDayFirstThenByStartTime) {
  std::vector<CDayEntry> e{E(CZeit(14, 0), "Kaffee"), E(CZeit(), "Urlaub"), E(CZeit(9, 30), "Arzt")};
  SortByStart(e.data(), 3);
  EXPECT_EQ(Texts(e), (std::vector<std::string>{"Urlaub", "Arzt", "Kaffee"}));

  std::vector<CDayEntry> more{E(CZeit(18, 0), "A"), E(CZeit(8, 0), "B"), E(CZeit(), "C"), E(CZeit(8, 0), "D"),
                              E(CZeit(), "E"),      E(CZeit(0, 0), "F")};
  SortByStart(more.data(), 6);
  // Checks only that start times never fall. B and D both start at 08:00, and C and E both have
  // none, so their order among themselves is left open.
  for (size_t i = 0; i + 1 < more.size(); ++i) EXPECT_LE(more[i].Beginn, more[i + 1].Beginn) << i;
  EXPECT_TRUE(more[0].Beginn.IsNone());
  EXPECT_TRUE(more[1].Beginn.IsNone());
  EXPECT_EQ(more[2].Text, "F");  // 00:00 is a time, after the whole-day ones
  EXPECT_EQ(more[5].Text, "A");
}

TEST(OneDayLinesTest, LinesFollowTheMeasuredHeightInTheTextWidth) {
  const geo::Rect inner{1, 1, 201, 301};
  Metrics m = M();
  m.seriesMarkRoom = 12;
  // 5 pixels per character, wrapped at the width.
  std::vector<int> widths;
  // Stands in for real text measuring: characters per line are width / 5, the line count is
  // rounded up, and each line is 13 pixels high like m.lineHeight. An empty text measures 0.
  const MeasureHeight measure = [&widths](const std::string& text, int width) {
    widths.push_back(width);
    const int perLine = width / 5;
    return static_cast<int>((text.size() + perLine - 1) / perLine) * 13;
  };
  std::vector<CDayEntry> e{E(CZeit(9, 0), "kurz"), E(CZeit(), std::string(60, 'x')), E(CZeit(), ""),
                          E(CZeit(10, 0), "Teamrunde")};
  e[1].Erledigt = 1;
  e[3].Vorkommen = CDatum(25, 1, 2027);
  CountLines(e.data(), 4, inner, m, measure);
  // Measured where the text is drawn: inside the box, 20 pixels less when
  // done, the series mark's room less for an occurrence of a series.
  const EntryBoxes plain = BoxesAt(inner, m, 0, 1, false);
  const EntryBoxes done = BoxesAt(inner, m, 0, 1, true);
  // Each entry is measured once, the empty one too. This is an ASSERT because the lines below
  // index into widths.
  ASSERT_EQ(widths.size(), 4u);
  EXPECT_EQ(widths[0], plain.text.Width());
  EXPECT_EQ(widths[1], done.text.Width());
  EXPECT_EQ(widths[3], plain.text.Width() - 12);
  EXPECT_EQ(done.text.Width(), plain.text.Width() - kDoneMarkRoom);
  EXPECT_EQ(e[0].Spannweite, 1);
  // The same rounding up as in the measure function. The done text is 146 - 20 = 126 pixels wide,
  // which holds 25 characters, so 60 characters take 3 lines.
  EXPECT_EQ(e[1].Spannweite, (60 + done.text.Width() / 5 - 1) / (done.text.Width() / 5));
  EXPECT_GT(e[1].Spannweite, 1);
  EXPECT_EQ(e[2].Spannweite, 1);  // never less than one line
}

TEST(OneDayScrollTest, LargestFirstVisibleEntry) {
  struct Case {
    std::vector<int> lines;
    int visible, max;
  };
  // The limit is found by adding up lines from the end while they fit. For {3, 1, 2, 2} in 4 lines
  // the last two use 2 + 2 = 4 and the next would make 5, so the limit is index 2. The last entry
  // counts even if it doesn't fit, while an empty list gives 0.
  const std::vector<Case> cases = {
      {{}, 5, 0},
      {{1, 1, 1}, 5, 0},           // everything fits
      {{1, 1, 1, 1, 1, 1, 1}, 5, 2},
      {{3, 1, 2, 2}, 4, 2},        // the last two entries take four lines
      {{1, 1, 6}, 4, 2},           // a last entry taller than the list stays reachable
      {{1, 2}, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<CDayEntry> e;
    for (int l : c.lines) e.push_back(E(CZeit(), "x", l));
    SCOPED_TRACE(::testing::PrintToString(c.lines) + " in " + std::to_string(c.visible));
    EXPECT_EQ(MaxFirstVisible(e.data(), static_cast<int>(e.size()), c.visible), c.max);
  }
  // One row goes to the title: 300 / 18 is 16 whole rows, leaving 15. Heights with no room beneath
  // the title give 0, never a negative count.
  EXPECT_EQ(VisibleLines(300, 18), 15);
  EXPECT_EQ(VisibleLines(35, 18), 0);
  EXPECT_EQ(VisibleLines(10, 18), 0);
}

TEST(OneDayGeometryTest, BoxesAndHits) {
  const geo::Rect inner{1, 1, 201, 301};
  const Metrics m = M();
  // The offset 18 counts from the top of the inner rectangle and skips the title row. The first
  // line takes a full row and further ones only 13 pixels, hence 18 + 13 = 31.
  const EntryBoxes b = BoxesAt(inner, m, 18, 2, false);
  EXPECT_EQ(b.height, 18 + 13);
  EXPECT_EQ(b.time, (geo::Rect{5, 1 + 18 + 3, 45, 1 + 18 + 31}));
  EXPECT_EQ(b.box, (geo::Rect{45, 22, 197, 50}));
  EXPECT_EQ(b.text, (geo::Rect{48, 23, 194, 49}));
  EXPECT_EQ(BoxesAt(inner, m, 18, 2, true).text.right, 194 - kDoneMarkRoom);
  EXPECT_EQ(TitleRect(inner, m), (geo::Rect{1, 1, 201, 19}));

  // Entries of 1, 3 and 1 lines: bands 19..37, 37..81, 81..99.
  std::vector<CDayEntry> e{E(CZeit(8, 0), "a", 1), E(CZeit(9, 0), "b", 3), E(CZeit(10, 0), "c", 1)};
  struct Case {
    int first, y, entry;
    bool title;
  };
  // Bands include their top pixel but not their bottom one: y 36 is entry 0, y 37 entry 1. With
  // first = 1 the list starts at entry 1, whose 44 pixels run from 19 to 63, so y 63 hits entry 2.
  // Below the last band there is neither entry nor title.
  const Case cases[] = {
      {0, 5, -1, true},   {0, 18, -1, true}, {0, 19, 0, false}, {0, 36, 0, false}, {0, 37, 1, false},
      {0, 80, 1, false},  {0, 81, 2, false}, {0, 99, -1, false}, {1, 19, 1, false}, {1, 63, 2, false},
      {2, 30, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + " from " + std::to_string(c.first));
    const Hit hit = HitTest(e.data(), 3, c.first, inner, m, 100, c.y);
    EXPECT_EQ(hit.entry, c.entry);
    EXPECT_EQ(hit.title, c.title);
  }
}

TEST(OneDayGeometryTest, DoneMarkBehindShortTextsAtTheRightOfLongOnes) {
  const geo::Rect inner{1, 1, 201, 301};
  const Metrics m = M();
  const EntryBoxes one = BoxesAt(inner, m, 18, 1, true);
  EXPECT_EQ(DoneMarkX(one, m, 1, 30), one.text.left + 30 + 4);
  // Behind the text the mark would start at 48 + 140 + 4 = 192; the limit is 197 - 16 = 181.
  EXPECT_EQ(DoneMarkX(one, m, 1, 140), one.box.right - 16);  // not past the box
  const EntryBoxes two = BoxesAt(inner, m, 18, 2, true);
  // With more than one line the text width no longer matters and the mark keeps a fixed place at
  // the right.
  EXPECT_EQ(DoneMarkX(two, m, 2, 30), two.box.right - 18);
}

TEST(OneDayPrintTest, CompactInNarrowRectangles) {
  // " 00:00-00:00 Uhr " 300 wide, " 00:00  " 120 wide.
  const PrintMetrics wide = MakePrintMetrics(12, 50, 300, 120, 25, 40, 2000);
  EXPECT_FALSE(wide.compact);
  EXPECT_EQ(wide.timeColumn, 300);
  EXPECT_EQ(wide.f, 5);
  // The layout turns compact once the long time text needs more than a third of the width: 3 * 300
  // = 900 still fits, 899 doesn't. The time column then takes the short text's width.
  const PrintMetrics edge = MakePrintMetrics(12, 50, 300, 120, 25, 40, 900);
  EXPECT_FALSE(edge.compact);  // exactly a third
  const PrintMetrics narrow = MakePrintMetrics(12, 50, 300, 120, 25, 40, 899);
  EXPECT_TRUE(narrow.compact);
  EXPECT_EQ(narrow.timeColumn, 120);

  CDayEntry timed = E(CZeit(9, 5), "Arzt", 1, CZeit(10, 30));
  // The trailing spaces belong to the text, four in the long form and two in the compact one. The
  // compact form drops the end time; without an end the dash goes too, and a whole-day entry
  // prints no time.
  EXPECT_EQ(PrintTimeText(timed, false), "09:05-10:30 Uhr    ");
  EXPECT_EQ(PrintTimeText(timed, true), "09:05  ");
  EXPECT_EQ(PrintTimeText(E(CZeit(9, 5), "ohne Ende"), false), "09:05 Uhr    ");
  EXPECT_EQ(PrintTimeText(E(CZeit(), "Urlaub"), false), "");
  EXPECT_EQ(StartText(CZeit(7, 3)), "07:03");
  EXPECT_EQ(StartText(CZeit()), "");
}

TEST(OneDayPrintTest, LayoutAndOrder) {
  const PrintMetrics pm = MakePrintMetrics(12, 50, 300, 120, 24, 40, 2000);
  const geo::Rect r{100, 200, 2100, 3000};
  // The title starts one 50-pixel row below the top of the rectangle, and a further empty row
  // separates it from the list: 200 + 3 * 50 = 350.
  const PrintLayout pl = LayoutPrint(r, pm);
  EXPECT_EQ(pl.title, (geo::Rect{100, 250, 2100, 300}));
  EXPECT_EQ(pl.listTop, 350);
  EXPECT_EQ(pl.frame, (geo::Rect{108, 350 - 6, 2092, 3000 - 6}));
  EXPECT_EQ(PrintBoxRect(r, pm, 400, 80), (geo::Rect{400, 395, 2076, 486}));
  EXPECT_EQ(PrintTextRect(r, pm, 400).left, 412);
  EXPECT_LT(PrintTextRect(r, pm, 400).right, PrintBoxRect(r, pm, 400, 80).right);
  EXPECT_EQ(PrintTimeRect(r, pm, 400), (geo::Rect{100, 400, 400, 440}));

  std::vector<CDayEntry> e{E(CZeit(9, 0), "a"), E(CZeit(), "b"), E(CZeit(8, 0), "c"), E(CZeit(), "d")};
  // The result holds indices and puts whole-day entries first. Within both groups the array order
  // stays: "a" at 09:00 comes before "c" at 08:00. Printing by time therefore depends on entries
  // already sorted by start.
  EXPECT_EQ(PrintOrder(e.data(), 4), (std::vector<int>{1, 3, 0, 2}));
}

}  // namespace
