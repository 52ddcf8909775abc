// The page maths of printing: margins, fitting a table to the page width,
// rows per page and page numbers.
#include "printing/print_logic.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace printing {
namespace {

// A4 at 600 dpi with a printable area 100 pixels in from each edge.
DeviceMetrics Printer600() {
  DeviceMetrics d;
  d.dpiX = d.dpiY = 600;
  d.offsetX = d.offsetY = 100;
  d.physicalWidth = 4960;
  d.physicalHeight = 7016;
  d.width = d.physicalWidth - 200;
  d.height = d.physicalHeight - 200;
  return d;
}

struct MarginCase {
  MarginsMm mm;
  geo::Rect expected;
};

TEST(PrintMargins, MillimetresBecomePrintableAreaPixels) {
  const DeviceMetrics d = Printer600();
  const MarginCase cases[] = {
      // 10 mm = 240 pixels at 25 mm to the inch, less the 100 the paper edge is away.
      {{10, 0, 0, 0}, {140, 0, 4760, 6816}},
      // Margins inside the unprintable border stay at the printable edge.
      {{2, 3, 4, 1}, {0, 0, 4760, 6816}},
      // Right and bottom count from the paper edge too: 20 mm = 480 pixels.
      {{0, 0, 20, 20}, {0, 0, 4760 - 380, 6816 - 380}},
      {{10, 15, 10, 15}, {140, 260, 4760 - 140, 6816 - 260}},
  };
  for (const MarginCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mm.left << "/" << c.mm.top << "/" << c.mm.right << "/" << c.mm.bottom);
    EXPECT_EQ(MarginRect(c.mm, d), c.expected);
  }
}

// Every print keeps off the paper's edges: 10 mm unless the caller asks
// for more or less, and never nearer than 3 mm to the printable area's edge.
TEST(PrintMargins, ThePrintAreaKeepsAMarginInsideThePrintableArea) {
  // A printer that reports the whole A4 sheet at 300 dpi as printable (the
  // PDF queue): 10 mm = 120 pixels at 25 mm to the inch.
  DeviceMetrics sheet;
  sheet.dpiX = sheet.dpiY = 300;
  sheet.width = sheet.physicalWidth = 2479;
  sheet.height = sheet.physicalHeight = 3508;
  struct Case {
    const char* what;
    DeviceMetrics device;
    MarginsMm wanted;
    geo::Rect expected;
  } cases[] = {
      {"whole sheet, standard", sheet, {}, {120, 120, 2479 - 120, 3508 - 120}},
      {"whole sheet, wider left", sheet, {20, 0, 0, 0}, {240, 120, 2479 - 120, 3508 - 120}},
      // 1 mm asked for: still 3 mm (36 pixels) off the printable edge.
      {"whole sheet, thin", sheet, {1, 1, 1, 1}, {36, 36, 2479 - 36, 3508 - 36}},
      // 100 pixels of border: 10 mm from the paper is 140 pixels inside.
      {"border, standard", Printer600(), {}, {140, 140, 4760 - 140, 6816 - 140}},
      {"border, within it", Printer600(), {2, 2, 2, 2}, {72, 72, 4760 - 72, 6816 - 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PrintArea(c.wanted, c.device), c.expected);
  }
  // A device too small for any margin prints on all it has.
  DeviceMetrics tiny;
  tiny.dpiX = tiny.dpiY = 300;
  tiny.width = tiny.physicalWidth = 100;
  tiny.height = tiny.physicalHeight = 100;
  EXPECT_EQ(PrintArea({}, tiny), (geo::Rect{0, 0, 100, 100}));
}

TEST(PrintMargins, NoMarginsAreNoMargins) {
  EXPECT_FALSE(MarginsMm{}.Any());
  EXPECT_TRUE((MarginsMm{0, 0, 0, 1}.Any()));
}

// Column widths that scale with the font size, and a record of the sizes asked.
struct ScaledTable {
  std::vector<int> perPoint;  // width of each column per point
  std::vector<int> asked;
  std::vector<int> operator()(int points) {
    asked.push_back(points);
    std::vector<int> widths;
    for (int w : perPoint) widths.push_back(w * points);
    return widths;
  }
};

TEST(PrintFit, TableThatFitsKeepsItsSize) {
  ScaledTable table{{30, 40}};  // 700 pixels at 10 points
  const FittedTable fitted = FitTable(10, true, 700, std::ref(table));
  EXPECT_EQ(fitted.points, 10);
  EXPECT_EQ(fitted.widths, (std::vector<int>{300, 400}));
  EXPECT_EQ(table.asked, (std::vector<int>{10}));
}

TEST(PrintFit, SlackOfTenPixelsBeforeShrinking) {
  ScaledTable atLimit{{71}};  // 710 at 10 points: 700 + 10 still fits
  EXPECT_EQ(FitTable(10, true, 700, std::ref(atLimit)).points, 10);
  ScaledTable beyond{{72}};  // 720 does not; 648 at 9 does
  EXPECT_EQ(FitTable(10, true, 700, std::ref(beyond)).points, 9);
  EXPECT_EQ(beyond.asked, (std::vector<int>{10, 9}));
}

TEST(PrintFit, FarTooWideShrinksOnePointAtATimeAndStopsAtSix) {
  ScaledTable table{{500, 500}};
  const FittedTable fitted = FitTable(10, true, 700, std::ref(table));
  EXPECT_EQ(fitted.points, 6);
  EXPECT_EQ(table.asked, (std::vector<int>{10, 9, 8, 7, 6}));
  EXPECT_EQ(fitted.widths, (std::vector<int>{3000, 3000}));
}

// The gaps between the columns count: three columns that fit alone do not
// with two gaps of 3 pixels per point between them.
TEST(PrintFit, TheGapsBetweenColumnsCountTowardTheWidth) {
  EXPECT_EQ(TableWidth({300, 200, 190}, 30), 750);
  EXPECT_EQ(TableWidth({300}, 30), 300);
  EXPECT_EQ(TableWidth({}, 30), 0);
  ScaledTable table{{30, 20, 19}};  // 690 at 10 points; with gaps 750
  const FittedTable fitted = FitTable(10, true, 700, std::ref(table), [](int points) { return 3 * points; });
  EXPECT_EQ(fitted.points, 9);  // 621 + 54 = 675
  EXPECT_EQ(fitted.gap, 27);
  EXPECT_EQ(table.asked, (std::vector<int>{10, 9}));
  // Without a gap it fits at 10 points.
  ScaledTable alone{{30, 20, 19}};
  EXPECT_EQ(FitTable(10, true, 700, std::ref(alone)).points, 10);
  EXPECT_EQ(FitTable(10, true, 700, std::ref(alone)).gap, 0);
}

TEST(PrintFit, FittingOffOrTooSmallKeepsTheSize) {
  ScaledTable off{{500}};
  EXPECT_EQ(FitTable(10, false, 700, std::ref(off)).points, 10);
  EXPECT_EQ(off.asked, (std::vector<int>{10}));
  ScaledTable small{{500}};
  EXPECT_EQ(FitTable(6, true, 700, std::ref(small)).points, 6);
  EXPECT_EQ(small.asked, (std::vector<int>{6}));
}

TEST(PrintTable, ColumnIsItsWidestTextPlusHalfAnA) {
  EXPECT_EQ(ColumnWidth({40, 95, 12}, 7), 102);
  EXPECT_EQ(ColumnWidth({}, 7), 7);
}

TEST(PrintTable, LineHeightAddsAFifth) {
  EXPECT_EQ(LineHeight(50), 60);
  EXPECT_EQ(LineHeight(4), 4);
  EXPECT_EQ(LineHeight(0), 10);
}

TEST(PrintPaging, RowsThatFillExactlyTwoPagesGiveTwoPages) {
  const int perPage = RowsPerPage(1000, 20);  // 50 lines, 3 for the header
  ASSERT_EQ(perPage, 47);
  EXPECT_EQ(PageCount(2 * perPage, perPage), 2);
  EXPECT_EQ(PageCount(2 * perPage + 1, perPage), 3);
  EXPECT_EQ(PageCount(1, perPage), 1);
  EXPECT_EQ(PageCount(0, perPage), 0);
  const RowRange second = PageRows(2, perPage, 2 * perPage);
  EXPECT_EQ(second.first, 47);
  EXPECT_EQ(second.end, 94);
  EXPECT_EQ(PageLabel(1, 2), "Seite 1/2");
  EXPECT_EQ(PageLabel(2, 2), "Seite 2/2");
}

TEST(PrintPaging, TinyPageStillPrintsOneRowPerPage) {
  for (int height : {0, 19, 60, 79}) {
    SCOPED_TRACE(height);
    EXPECT_EQ(RowsPerPage(height, 20), 1);
  }
  EXPECT_EQ(RowsPerPage(80, 20), 1);
  EXPECT_EQ(RowsPerPage(100, 20), 2);
  EXPECT_EQ(PageCount(5, RowsPerPage(30, 20)), 5);
  const RowRange last = PageRows(5, 1, 5);
  EXPECT_EQ(last.first, 4);
  EXPECT_EQ(last.end, 5);
}

TEST(PrintPaging, BandsFollowEachOtherFromTheAreaTop) {
  const geo::Rect area{140, 260, 4620, 6556};
  EXPECT_EQ(Band(area, 60, 0), (geo::Rect{140, 260, 4620, 320}));
  EXPECT_EQ(Band(area, 60, 3), (geo::Rect{140, 440, 4620, 500}));
}

TEST(PrintPaging, TextGridFromAbq) {
  const TextGrid g = MeasureTextGrid(90, 50, 2400, 3500);
  EXPECT_EQ(g.charWidth, 30);
  EXPECT_EQ(g.lineHeight, 50);
  EXPECT_EQ(g.charsPerLine, 80);
  EXPECT_EQ(g.linesPerPage, 70);
  const TextGrid none = MeasureTextGrid(0, 0, 2400, 3500);
  EXPECT_EQ(none.charsPerLine, 0);
  EXPECT_EQ(none.linesPerPage, 0);
}

}  // namespace
}  // namespace printing
