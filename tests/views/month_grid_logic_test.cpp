// The month grid without a window: the 42 days shown, the lines entries
// take with the "Weitere..." rule, bars across weeks and months, cells,
// hit tests, week scrolling, the sort and the printed month's geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/month/month_grid_logic.h"

namespace {

using namespace monthgrid;

CDatum D(int day, int month, int year) { return CDatum(day, month, year); }

MonthEntry Entry(const CDatum& start, const CDatum& end, const std::string& text = "Termin", int kind = 0,
                 int key = 0) {
  MonthEntry e;
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Art = kind;
  e.SortKey = key;
  return e;
}

// ---- The days shown -------------------------------------------------------------

TEST(MonthGridDaysTest, FirstDateShownIsTheMondayBeforeTheFirst) {
  struct Case {
    CDatum month, first;
  };
  const Case cases[] = {
      {D(15, 3, 2024), D(26, 2, 2024)},   // the first is a Friday
      {D(1, 4, 2024), D(25, 3, 2024)},    // the first is a Monday: a whole week before
      {D(30, 9, 2025), D(25, 8, 2025)},   // Monday again, from the month's last day
      {D(1, 2, 2021), D(25, 1, 2021)},    // February starting on a Monday
      {D(31, 12, 2024), D(25, 11, 2024)}, // the first is a Sunday
      {D(10, 1, 2023), D(26, 12, 2022)},  // into the year before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month.Format());
    const CDatum first = FirstShownDate(c.month);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(first.GetWeekday(), 0);
    // The first row always holds days of the previous month.
    EXPECT_NE(first.GetMonth(), c.month.GetMonth());
  }
  EXPECT_TRUE(FirstShownDate(CDatum()).IsEmpty());
}

TEST(MonthGridDaysTest, CoveredDaysAreClippedToTheGrid) {
  const CDatum first = D(26, 2, 2024);  // March 2024: 26.02. to 07.04.
  struct Case {
    MonthEntry e;
    int from, to;  // to < from: not shown
  };
  const Case cases[] = {
      {Entry(D(5, 3, 2024), D(5, 3, 2024)), 8, 8},
      {Entry(D(28, 3, 2024), D(10, 4, 2024)), 31, 41},  // into the next month, cut at the 42nd day
      {Entry(D(1, 2, 2024), D(27, 2, 2024)), 0, 1},     // from before the first day shown
      {Entry(D(1, 1, 2024), D(30, 6, 2024)), 0, 41},    // across the whole grid
      {Entry(D(7, 4, 2024), D(7, 4, 2024)), 41, 41},    // the last day shown
      {Entry(D(8, 4, 2024), D(9, 4, 2024)), 0, -1},     // after the grid
      {Entry(D(1, 2, 2024), D(25, 2, 2024)), 0, -1},    // before it
      {Entry(D(5, 3, 2024), D(5, 3, 2024), ""), 0, -1}, // removed
      {Entry(D(5, 3, 2024), CDatum()), 8, 8},           // no end: its start day
      {Entry(D(5, 3, 2024), D(1, 3, 2024)), 8, 8},      // end before start: its start day
      {Entry(CDatum(), D(5, 3, 2024)), 0, -1},          // no start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e.Beginn.Format() + " - " + c.e.Ende.Format() + " '" + c.e.Text + "'");
    const DaySpan span = CoveredDays(c.e, first);
    if (c.to < c.from) {
      EXPECT_TRUE(span.Empty());
    } else {
      EXPECT_EQ(span.first, c.from);
      EXPECT_EQ(span.last, c.to);
    }
  }
}

// ---- Lines of the cells ---------------------------------------------------------------

class MonthCellsTest : public ::testing::Test {
 protected:
  void Add(const CDatum& start, const CDatum& end, const std::string& text = "Termin") {
    entries_.push_back(Entry(start, end, text));
  }
  const CellLines& Day(const CDatum& d) {
    FillCells(entries_.data(), static_cast<int>(entries_.size()), first_, cells_);
    return cells_[static_cast<size_t>(d.DaysSince(first_))];
  }

  CDatum first_ = FirstShownDate(D(1, 3, 2024));
  std::vector<MonthEntry> entries_;
  Cells cells_{};
};

TEST_F(MonthCellsTest, FourEntriesFillADayTheFifthTurnsTheLastLineIntoTheMark) {
  for (int i = 0; i < 4; ++i) Add(D(12, 3, 2024), D(12, 3, 2024));
  EXPECT_EQ(Day(D(12, 3, 2024)), (CellLines{0, 1, 2, 3}));
  Add(D(12, 3, 2024), D(12, 3, 2024));
  EXPECT_EQ(Day(D(12, 3, 2024)), (CellLines{0, 1, 2, kOverflow}));
  Add(D(12, 3, 2024), D(12, 3, 2024));
  EXPECT_EQ(Day(D(12, 3, 2024)), (CellLines{0, 1, 2, kOverflow}));
  // The day before and after stay free.
  EXPECT_EQ(Day(D(11, 3, 2024)), (CellLines{kEmpty, kEmpty, kEmpty, kEmpty}));
  EXPECT_EQ(Day(D(13, 3, 2024)), (CellLines{kEmpty, kEmpty, kEmpty, kEmpty}));
}

TEST_F(MonthCellsTest, SeveralDayEntriesTakeTheFirstFreeLineOfEachDay) {
  Add(D(4, 3, 2024), D(4, 3, 2024), "Zahnarzt");
  Add(D(4, 3, 2024), D(6, 3, 2024), "Messe");
  Add(D(5, 3, 2024), D(5, 3, 2024), "Friseur");
  EXPECT_EQ(Day(D(4, 3, 2024)), (CellLines{0, 1, kEmpty, kEmpty}));
  EXPECT_EQ(Day(D(5, 3, 2024)), (CellLines{1, 2, kEmpty, kEmpty}));  // the Messe moves up a line
  EXPECT_EQ(Day(D(6, 3, 2024)), (CellLines{1, kEmpty, kEmpty, kEmpty}));
}

TEST_F(MonthCellsTest, AnEntryIntoTheNextMonthIsOnEveryDayItCovers) {
  Add(D(29, 3, 2024), D(3, 4, 2024), "Urlaub");
  Add(D(20, 2, 2024), D(27, 2, 2024), "Kur");
  for (int d = 29; d <= 31; ++d) EXPECT_EQ(Day(D(d, 3, 2024))[0], 0) << d;
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(Day(D(d, 4, 2024))[0], 0) << d;
  EXPECT_EQ(Day(D(4, 4, 2024))[0], kEmpty);
  EXPECT_EQ(Day(D(26, 2, 2024))[0], 1);
  EXPECT_EQ(Day(D(27, 2, 2024))[0], 1);
  EXPECT_EQ(Day(D(28, 2, 2024))[0], kEmpty);
  // Across the week rows: the bar is cut at each Sunday.
  const DaySpan span = CoveredDays(entries_[0], first_);
  const std::vector<WeekSegment> expected{{4, 4, 6}, {5, 0, 2}};
  EXPECT_EQ(WeekSegments(span), expected);
}

TEST_F(MonthCellsTest, RemovedEntriesLeaveTheirLinesFree) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "");
  Add(D(12, 3, 2024), D(12, 3, 2024), "Bank");
  EXPECT_EQ(Day(D(12, 3, 2024)), (CellLines{1, kEmpty, kEmpty, kEmpty}));
}

TEST(MonthGridSegmentsTest, WeekSegmentsOfSpans) {
  struct Case {
    DaySpan span;
    std::vector<WeekSegment> segments;
  };
  const std::vector<Case> cases = {
      {{3, 3}, {{0, 3, 3}}},
      {{5, 16}, {{0, 5, 6}, {1, 0, 6}, {2, 0, 2}}},
      {{7, 13}, {{1, 0, 6}}},
      {{0, 41}, {{0, 0, 6}, {1, 0, 6}, {2, 0, 6}, {3, 0, 6}, {4, 0, 6}, {5, 0, 6}}},
      {{4, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.span.first) + ".." + std::to_string(c.span.last));
    EXPECT_EQ(WeekSegments(c.span), c.segments);
  }
}

// ---- Geometry, scrolling and hits ---------------------------------------------------

TEST(MonthGridGeometryTest, CellsAndVisibleRows) {
  // 702 x 452 client: area 700 x 450, L = 18: cells 100 x 90.
  const GridMetrics g = MakeGridMetrics(geo::Rect{0, 0, 702, 452}, 18, 4);
  EXPECT_EQ(g.area, (geo::Rect{1, 1, 701, 451}));
  EXPECT_EQ(g.cellWidth, 100);
  EXPECT_EQ(g.cellHeight, 90);
  EXPECT_EQ(g.visibleRows, 6);  // five whole rows and part of the sixth
  EXPECT_EQ(CellRect(g, 0, 0), (geo::Rect{1, 1, 102, 92}));
  EXPECT_EQ(CellRect(g, 2, 3), (geo::Rect{301, 181, 402, 272}));
  // The last column ends at the area's right edge.
  const GridMetrics odd = MakeGridMetrics(geo::Rect{0, 0, 706, 452}, 18, 4);
  EXPECT_EQ(CellRect(odd, 0, 6).right, 705);
  EXPECT_EQ(CellRect(odd, 0, 5).right, 1 + 5 * 100 + 101);

  const geo::Rect cell = CellRect(g, 0, 0);
  EXPECT_EQ(BandRect(cell, 18), (geo::Rect{1, 1, 102, 19}));
  EXPECT_EQ(LineRect(cell, 18, 0), (geo::Rect{1, 20, 102, 36}));
  EXPECT_EQ(LineRect(cell, 18, 3), (geo::Rect{1, 74, 102, 90}));
  EXPECT_EQ(BarRect(cell, g, 1), (geo::Rect{5, 38, 98, 54}));
  EXPECT_EQ(LineTextRect(cell, g, 1, false), (geo::Rect{9, 38, 94, 54}));
  EXPECT_EQ(LineTextRect(cell, g, 1, true), (geo::Rect{9, 38, 78, 54}));
  // The tick follows the text, but never beyond the text's room.
  EXPECT_EQ(TickX(LineTextRect(cell, g, 1, true), 30, 4), 9 + 30 + 8);
  EXPECT_EQ(TickX(LineTextRect(cell, g, 1, true), 90, 4), 78);
}

TEST(MonthGridGeometryTest, ScrollingByWeeks) {
  struct Case {
    int height, visible, max;
  };
  // L = 18: cells 90 high.
  const Case cases[] = {
      {6 * 90 + 2, 7, 0},  // all six weeks: nothing to scroll
      {452, 6, 1},
      {272, 4, 3},         // three whole rows
      {30, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const GridMetrics g = MakeGridMetrics(geo::Rect{0, 0, 702, c.height}, 18, 4);
    EXPECT_EQ(g.visibleRows, c.visible);
    EXPECT_EQ(ScrollMax(g.visibleRows), c.max);
    EXPECT_FALSE(CanScrollUp(0));
    if (c.max > 0) {
      EXPECT_TRUE(CanScrollDown(c.max - 1, g.visibleRows));
    }
    EXPECT_FALSE(CanScrollDown(c.max, g.visibleRows));
    EXPECT_EQ(ClampScroll(9, g.visibleRows), c.max);
    EXPECT_EQ(ClampScroll(-2, g.visibleRows), 0);
  }
}

TEST(MonthGridGeometryTest, DateAtAPoint) {
  const GridMetrics g = MakeGridMetrics(geo::Rect{0, 0, 702, 452}, 18, 4);
  struct Case {
    int scroll, x, y;
    int day;
    bool band;
  };
  const Case cases[] = {
      {0, 5, 5, 0, true},
      {0, 5, 40, 0, false},
      {0, 250, 100, 9, true},     // row 1, column 2, 10 pixels into the cell
      {0, 250, 107, 9, true},
      {0, 250, 108, 9, false},    // the band is L = 18 pixels high
      {0, 699, 40, 6, false},     // the last pixels belong to the last column
      {2, 250, 100, 23, true},    // scrolled two weeks
      {1, 650, 400, 41, false},   // the 42nd day at the bottom right
      {2, 50, 400, -1, false},    // past the 42 days
      {0, 701, 40, -1, false},    // right of the area
      {0, 50, 6 * 90 + 5, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " scroll " + std::to_string(c.scroll));
    const DateHit hit = HitDate(g, c.scroll, c.x, c.y);
    EXPECT_EQ(hit.dayIndex, c.day);
    if (c.day >= 0) {
      EXPECT_EQ(hit.band, c.band);
    }
  }
}

TEST(MonthGridGeometryTest, EntryLineAtAPoint) {
  const GridMetrics g = MakeGridMetrics(geo::Rect{0, 0, 702, 452}, 18, 4);
  Cells cells{};
  for (CellLines& l : cells) l.fill(kEmpty);
  cells[9] = CellLines{4, 7, kEmpty, kOverflow};
  cells[16] = CellLines{2, kEmpty, kEmpty, kEmpty};
  // Cell of day 9: row 1, column 2, left 201, top 91; lines start at 109.
  struct Case {
    int scroll, x, y;
    LineHit hit;
  };
  const Case cases[] = {
      {0, 250, 112, {9, 0}},
      {0, 250, 130, {9, 1}},
      {0, 250, 150, {}},            // line 2 is empty
      {0, 250, 170, {9, 3}},        // the mark can be selected
      {0, 250, 100, {}},            // the band
      {0, 203, 112, {}},            // left of the bar (inside the margin)
      {0, 250, 40, {}},             // day 2 has no entries
      {1, 250, 22, {9, 0}},         // scrolled: day 9 in the top row
      {1, 250, 112, {16, 0}},
      {0, 0, 112, {}},              // the frame, outside the area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " scroll " + std::to_string(c.scroll));
    EXPECT_EQ(HitLine(g, cells, c.scroll, c.x, c.y), c.hit);
  }
}

TEST(MonthGridTextTest, BandAndTitleTexts) {
  EXPECT_EQ(BandText("Dienstag", D(5, 3, 2024)), "Di. 05.03");
  EXPECT_EQ(BandText("Sonntag", D(31, 12, 2023)), "So. 31.12");
  EXPECT_EQ(BandText("Ärztetag", D(1, 1, 2024)), "Är. 01.01");  // an umlaut stays whole
  EXPECT_EQ(TitleText(D(15, 3, 2024)), "März 2024");
  EXPECT_EQ(TitleText(D(1, 12, 2025)), "Dezember 2025");
}

TEST(MonthGridSortTest, AppointmentsSortAmongTheirOwnPlaces) {
  std::vector<MonthEntry> e{
      Entry(D(1, 3, 2024), D(1, 3, 2024), "Neujahr", 1),
      Entry(D(1, 3, 2024), D(1, 3, 2024), "Spät", 0, 900),
      Entry(D(1, 3, 2024), D(1, 3, 2024), "Geburtstag", 2),
      Entry(D(1, 3, 2024), D(1, 3, 2024), "Ganztags", 0, 0),
      Entry(D(1, 3, 2024), D(1, 3, 2024), "Früh", 0, 480),
  };
  SortAppointments(e.data(), static_cast<int>(e.size()));
  std::vector<std::string> texts;
  for (const MonthEntry& x : e) texts.push_back(x.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Neujahr", "Ganztags", "Geburtstag", "Früh", "Spät"}));
}

// ---- The printed month ----------------------------------------------------------------

TEST(MonthGridPrintTest, PageGeometry) {
  // A landscape A4 page at 300 dpi.
  const PrintGeometry p = LayoutPrintedMonth(geo::Rect{0, 0, 3508, 2479}, 30);
  EXPECT_EQ(p.lineHeight, 75);
  EXPECT_EQ(p.cellWidth, 501);
  EXPECT_EQ(p.cellHeight, 375);
  EXPECT_EQ(p.title, (geo::Rect{0, 0, 3508, 75}));
  // Six rows below the title fit on the page.
  const geo::Rect last = PrintCellRect(p, 5, 6);
  EXPECT_EQ(last, (geo::Rect{3006, 75 + 5 * 375, 3006 + 502, 75 + 6 * 375 + 1}));
  EXPECT_LE(last.bottom, 2479);
  EXPECT_EQ(PrintBandRect(last, p), (geo::Rect{3006, last.top - 1, 3508, last.top + 75}));
  // A page width that is a multiple of 7: the last outline is its last pixel.
  const PrintGeometry even = LayoutPrintedMonth(geo::Rect{0, 0, 1169, 827}, 10);
  EXPECT_EQ(PrintCellRect(even, 0, 6).right, 1169);
  EXPECT_EQ(PrintCellRect(even, 0, 5).right, 5 * 167 + 168);
  EXPECT_EQ(PrintLineTextRect(last, p, 2),
            (geo::Rect{3066, last.top + 75 + 1 + 150, 3448, last.top + 75 + 1 + 150 + 73}));
}

TEST(MonthGridPrintTest, BarSpansTheTextHeight) {
  const PrintGeometry p = LayoutPrintedMonth(geo::Rect{0, 0, 3508, 2479}, 30);  // b = 75
  const geo::Rect cell = PrintCellRect(p, 0, 0);
  const int v = cell.top + 75 + 1;
  struct Case {
    int textHeight, top, bottom;
  };
  const Case cases[] = {
      {40, v + 10, v + 73 - 10},
      {200, v + 23, v + 50},  // a quarter past the middle: the two ends swap
      {292, v, v + 73},       // a quarter as high as the line: the whole line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textHeight);
    const geo::Rect bar = PrintBarRect(cell, p, 0, c.textHeight);
    EXPECT_EQ(bar.top, c.top);
    EXPECT_EQ(bar.bottom, c.bottom);
    EXPECT_EQ(bar.left, cell.left + 30);
    EXPECT_EQ(bar.right, cell.right - 30);
  }
}

}  // namespace
