// The day view's geometry without a window: rows of times, the columns of
// overlapping appointments, boxes and hit tests, the working hours and the
// scroll targets, the all-day strip inside the container and the printed day.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "views/day/day_layout_logic.h"

namespace {

using namespace dayview;

CZeit T(int hour, int minute) { return CZeit(hour, minute); }
CZeit None() { return CZeit(); }

CDayEntry Timed(CZeit start, CZeit end, const std::string& text = "Termin") {
  CDayEntry e;
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  return e;
}

CDayEntry AllDay(const std::string& text) { return Timed(None(), None(), text); }

// ---- Rows of times ------------------------------------------------------------

struct RowCase {
  CZeit start, end;
  int startRow, endRow;
};

TEST(DayRowsTest, StartAndEndRowsOfTimes) {
  const RowCase cases[] = {
      {T(9, 0), T(10, 0), 18, 19},   // the end minute belongs to the next row
      {T(9, 0), T(9, 0), 18, 18},    // no length: its start row
      {T(22, 0), T(0, 0), 44, 47},   // ending at midnight runs to the last row
      {T(10, 0), None(), 20, 20},    // no end time
      {T(11, 0), T(9, 0), 22, 22},   // end before start
      {T(9, 15), T(9, 31), 18, 19},
      {T(0, 0), T(0, 30), 0, 0},
      {T(23, 30), T(23, 59), 47, 47},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.start.Format() + " - " + c.end.Format());
    EXPECT_EQ(RowOfTime(c.start), c.startRow);
    EXPECT_EQ(EndRowOf(c.start, c.end), c.endRow);
  }
  EXPECT_EQ(RowOfTime(None()), -1);
}

// ---- Columns ---------------------------------------------------------------------

struct Placed {
  int column, span;
};

struct ColumnCase {
  const char* name;
  std::vector<CDayEntry> entries;
  int columns;
  std::vector<Placed> placed;  // of every entry, in order
};

TEST(DayColumnsTest, OverlappingEntriesGetColumnsAndSpans) {
  std::vector<ColumnCase> cases = {
      {"two overlapping, then one in the gap",
       {Timed(T(9, 0), T(10, 0)), Timed(T(9, 30), T(11, 0)), Timed(T(10, 0), T(10, 30))},
       2,
       {{0, 1}, {1, 1}, {0, 1}}},
      {"one alone fills the width", {Timed(T(10, 0), T(11, 0))}, 1, {{0, 1}}},
      {"a free hour spans both columns",
       {Timed(T(8, 0), T(9, 0)), Timed(T(12, 0), T(13, 0)), Timed(T(8, 30), T(8, 45))},
       2,
       {{0, 1}, {0, 2}, {1, 1}}},
      {"three in a row, the middle one shortest",
       {Timed(T(9, 0), T(12, 0)), Timed(T(9, 0), T(10, 0)), Timed(T(9, 0), T(12, 0)), Timed(T(11, 0), T(11, 30))},
       3,
       {{0, 1}, {1, 1}, {2, 1}, {1, 1}}},
      {"touching end and start do not overlap", {Timed(T(9, 0), T(10, 0)), Timed(T(10, 0), T(11, 0))}, 1,
       {{0, 1}, {0, 1}}},
      // Out of start order (file order): the last one finds no slot that is
      // free in all of its rows below slot 2, so it takes a third column
      // instead of covering the second one.
      {"file order, no box covers another",
       {Timed(T(2, 0), T(2, 30)), Timed(T(2, 0), T(3, 0)), Timed(T(3, 0), T(4, 0)), Timed(T(2, 30), T(3, 30))},
       3,
       {{0, 1}, {1, 1}, {0, 2}, {2, 1}}},
  };
  for (ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = LayoutColumns(c.entries.data(), static_cast<int>(c.entries.size()));
    EXPECT_EQ(n, c.columns);
    ASSERT_EQ(c.entries.size(), c.placed.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.entries[i].Spalte, c.placed[i].column);
      EXPECT_EQ(c.entries[i].Spannweite, c.placed[i].span);
    }
  }
}

TEST(DayColumnsTest, AllDayAndRemovedEntriesTakeNoColumn) {
  std::vector<CDayEntry> e = {AllDay("Feiertag"), Timed(T(9, 0), T(10, 0), ""), Timed(T(9, 0), T(10, 0))};
  e[0].Spalte = 7;  // left alone by the grid's layout
  e[1].Spalte = 7;
  EXPECT_EQ(LayoutColumns(e.data(), 3), 1);
  EXPECT_EQ(e[0].Spalte, 7);
  EXPECT_EQ(e[1].Spalte, 7);
  EXPECT_EQ(e[2].Spalte, 0);
  EXPECT_EQ(e[2].Spannweite, 1);
  EXPECT_EQ(LayoutColumns(e.data(), 0), 1);  // an empty day still has one column
}

TEST(DayColumnsTest, TheEleventhOverlappingEntryGetsNoColumn) {
  std::vector<CDayEntry> e(11, Timed(T(9, 0), T(10, 0)));
  EXPECT_EQ(LayoutColumns(e.data(), 11), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(e[static_cast<size_t>(i)].Spalte, i);
  EXPECT_EQ(e[10].Spalte, -1);
  EXPECT_EQ(e[10].Spannweite, 10);
  const geo::Rect client{0, 0, 600, 800};
  const Metrics m = MakeMetrics(4, 13, 40);
  EXPECT_EQ(EntryBox(e[10], client, m, 10, 0), geo::Rect{});
  EXPECT_EQ(HitTestGrid(e.data(), 11, client, m, 10, 0, 599 - 5, 18 * m.rowHeight + 3).entry, 9);
}

// Whatever the order, two entries that share a row never share a column, and
// every box stays inside the columns.
TEST(DayColumnsTest, RandomDaysNeverOverlapBoxes) {
  std::mt19937 rng(20240312);
  for (int day = 0; day < 300; ++day) {
    std::vector<CDayEntry> e;
    const int count = 1 + static_cast<int>(rng() % kSlots);  // never more than ten at once
    for (int i = 0; i < count; ++i) {
      const int start = static_cast<int>(rng() % 1440);
      const int length = static_cast<int>(rng() % 240);
      CZeit s, en;
      s.SetMinutes(start);
      en.SetMinutes(std::min(start + length, 1439));
      e.push_back(Timed(s, en));
    }
    const int n = LayoutColumns(e.data(), count);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, kSlots);
    for (int i = 0; i < count; ++i) {
      const CDayEntry& a = e[static_cast<size_t>(i)];
      ASSERT_GE(a.Spalte, 0) << "day " << day;
      ASSERT_LE(a.Spalte + a.Spannweite, n);
      ASSERT_GE(a.Spannweite, 1);
      for (int j = i + 1; j < count; ++j) {
        const CDayEntry& b = e[static_cast<size_t>(j)];
        const bool shareRow = a.StartZeile <= b.EndZeile && b.StartZeile <= a.EndZeile;
        const bool shareColumn = a.Spalte < b.Spalte + b.Spannweite && b.Spalte < a.Spalte + a.Spannweite;
        ASSERT_FALSE(shareRow && shareColumn) << "day " << day << " entries " << i << " and " << j;
      }
    }
  }
}

// ---- Boxes and hits ----------------------------------------------------------------

class DayGridGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e_ = {Timed(T(9, 0), T(10, 0), "Zahnarzt"), Timed(T(9, 30), T(11, 0), "Bank"), AllDay("Feiertag"),
          Timed(T(14, 0), T(15, 0), "")};
    columns_ = LayoutColumns(e_.data(), static_cast<int>(e_.size()));
  }
  const geo::Rect client_{0, 0, 440, 300};
  const Metrics m_ = MakeMetrics(4, 16, 40);  // row height 20
  std::vector<CDayEntry> e_;
  int columns_ = 0;
};

TEST_F(DayGridGeometryTest, BoxesFollowColumnsRowsAndScrolling) {
  ASSERT_EQ(columns_, 2);
  // Area 40..440, columns of 200.
  EXPECT_EQ(EntryBox(e_[0], client_, m_, columns_, 0), (geo::Rect{44, 361, 236, 398}));
  EXPECT_EQ(EntryBox(e_[1], client_, m_, columns_, 0), (geo::Rect{244, 381, 436, 438}));
  // Sixteen rows further down the same box moves up by 16 rows.
  EXPECT_EQ(EntryBox(e_[0], client_, m_, columns_, 16), (geo::Rect{44, 41, 236, 78}));
  EXPECT_EQ(EntryBox(e_[2], client_, m_, columns_, 16), geo::Rect{});
  EXPECT_EQ(EntryBox(e_[3], client_, m_, columns_, 16), geo::Rect{});
}

struct HitCase {
  int x, y;
  int row, entry;
};

TEST_F(DayGridGeometryTest, HitTestGivesRowAndFirstEntry) {
  const int first = 16;
  const HitCase cases[] = {
      {10, 2 * 20 + 5, 18, -1},   // time column: the row, no entry
      {100, 2 * 20 + 5, 18, 0},   // first column
      {300, 3 * 20 + 5, 19, 1},   // second column
      {300, 2 * 20 + 5, 18, -1},  // second column before the second entry starts
      {100, 12 * 20 + 5, 28, -1}, // the removed 14:00 entry is not hit
      {100, -1, -1, -1},          // above the client
      {100, 300, -1, -1},         // at the client bottom
      {100, 2 * 20, 18, -1},      // the line between rows belongs to no box
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const Hit hit = HitTestGrid(e_.data(), static_cast<int>(e_.size()), client_, m_, columns_, first, c.x, c.y);
    EXPECT_EQ(hit.row, c.row);
    EXPECT_EQ(hit.entry, c.entry);
  }
  // Past row 47 when scrolled to the end of a tall client.
  const geo::Rect tall{0, 0, 440, 1200};
  EXPECT_EQ(HitTestGrid(e_.data(), 4, tall, m_, columns_, 29, 100, 19 * 20 + 5).row, -1);
  EXPECT_EQ(HitTestGrid(e_.data(), 4, tall, m_, columns_, 29, 100, 18 * 20 + 5).row, 47);
}

TEST(DayGridTextTest, WrapsOnlyLongTextInBoxesOfThreeRows) {
  CDayEntry e = Timed(T(9, 0), T(10, 30));
  LayoutColumns(&e, 1);
  EXPECT_TRUE(GridTextWraps(e, 200, 150));
  EXPECT_FALSE(GridTextWraps(e, 100, 150));
  EXPECT_TRUE(GridTextWraps(e, 141, 150));  // the last 10 pixels stay free
  e.Ende = T(10, 0);
  LayoutColumns(&e, 1);
  EXPECT_FALSE(GridTextWraps(e, 200, 150));
}

// ---- Working hours and scrolling -----------------------------------------------------

TEST(DayWorkingHoursTest, RowsOutsideTheWorkingHoursAreFlagged) {
  struct Case {
    CZeit begin, end;
    int firstInside, lastInside;
  } cases[] = {
      {T(8, 0), T(20, 0), 16, 39},
      {T(7, 45), T(17, 15), 15, 34},
      {T(0, 0), T(0, 0), 0, 47},  // an end at midnight is the end of the day
      {T(9, 0), T(9, 30), 18, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begin.Format() + " - " + c.end.Format());
    const RowFlags flags = WorkingHoursRows(c.begin, c.end);
    for (int r = 0; r < kRows; ++r) {
      EXPECT_EQ(flags[static_cast<size_t>(r)], (r < c.firstInside || r > c.lastInside) ? 1 : 0) << "row " << r;
    }
  }
}

TEST(DayWorkingHoursTest, ScrollTargets) {
  struct Case {
    int begin, end, visible, target;
  } cases[] = {
      {480, 1200, 20, 16},  // the day does not fit: the first working row on top
      {480, 1020, 30, 14},  // fits: two rows of air above
      {0, 600, 30, 0},      // never above row 0
      {1320, 1440, 20, 28}, // never past the last full page
      {480, 1200, 0, 16},   // before the first layout
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorkingHoursScrollTarget(c.begin, c.end, c.visible), c.target)
        << c.begin << "-" << c.end << " with " << c.visible << " rows";
  }
}

TEST(DayGridScrollTest, LimitsOfTheFirstVisibleRow) {
  EXPECT_EQ(GridVisibleRows(380, 20), 20);
  EXPECT_EQ(GridVisibleRows(400, 20), 21);
  EXPECT_EQ(GridVisibleRows(400, 0), 0);
  EXPECT_EQ(GridScrollMax(20), 29);
  EXPECT_EQ(GridScrollMax(60), 0);
  EXPECT_TRUE(GridCanScrollDown(28, 20));
  EXPECT_FALSE(GridCanScrollDown(29, 20));
  EXPECT_TRUE(GridCanScrollUp(1));
  EXPECT_FALSE(GridCanScrollUp(0));
  // Scrolling down one row at a time from 0 stops at the scroll maximum.
  int first = 0;
  while (GridCanScrollDown(first, 20)) ++first;
  EXPECT_EQ(first, GridScrollMax(20));
}

// ---- All-day strip and container ---------------------------------------------------------

TEST(DayStripTest, EightAllDayEntriesScrollInSixRows) {
  std::vector<CDayEntry> e;
  for (int i = 0; i < 8; ++i) {
    e.push_back(AllDay("Ganztags " + std::to_string(i)));
    e.push_back(Timed(T(9 + i, 0), T(10 + i, 0)));  // timed entries in between are not counted
  }
  e.push_back(AllDay(""));
  const int count = static_cast<int>(e.size());
  EXPECT_EQ(CountAllDay(e.data(), count), 8);
  ASSERT_EQ(LayoutStrip(e.data(), count), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(e[static_cast<size_t>(2 * i)].StartZeile, i);

  const Metrics m = MakeMetrics(4, 16, 40);  // rows of 20
  const ContainerLayout box = LayoutContainer(geo::Rect{0, 0, 500, 700}, 8, m.rowHeight);
  ASSERT_TRUE(box.stripVisible);
  EXPECT_EQ(box.strip, (geo::Rect{1, 1, 499, 1 + 6 * 20 + 2}));
  EXPECT_EQ(box.grid, (geo::Rect{1, 6 * 20 + 3, 499, 699}));
  const int visible = StripVisibleRows(box.strip.Height(), m.rowHeight);
  EXPECT_EQ(visible, 7);
  EXPECT_EQ(StripScrollMax(8, visible), 2);

  // At position 2 the entries 2 to 7 fill the six rows.
  const geo::Rect client{0, 0, box.strip.Width(), box.strip.Height()};
  for (int i = 0; i < 8; ++i) {
    const geo::Rect r = StripEntryBox(e[static_cast<size_t>(2 * i)], client, m, 2);
    const bool inside = r.top >= 0 && r.bottom <= client.bottom;
    EXPECT_EQ(inside, i >= 2) << "entry " << i;
  }
  EXPECT_EQ(HitTestStrip(e.data(), count, client, m, 2, 100, 5), 4);             // the third all-day entry
  EXPECT_EQ(HitTestStrip(e.data(), count, client, m, 2, 100, 5 * 20 + 5), 14);  // the eighth
  EXPECT_EQ(HitTestStrip(e.data(), count, client, m, 2, 10, 5), -1);            // time column
  EXPECT_EQ(HitTestStrip(e.data(), count, client, m, 0, 100, 5), 0);
}

TEST(DayStripTest, WithoutAllDayEntriesTheStripIsHidden) {
  const ContainerLayout box = LayoutContainer(geo::Rect{0, 0, 500, 700}, 0, 20);
  EXPECT_FALSE(box.stripVisible);
  EXPECT_EQ(box.grid, (geo::Rect{1, 1, 499, 699}));
  EXPECT_EQ(StripScrollMax(0, 7), 0);
  EXPECT_EQ(StripScrollMax(3, 4), 0);
  EXPECT_EQ(LayoutContainer(geo::Rect{0, 0, 500, 700}, 2, 20).grid.top, 43);
}

// ---- Printed day -------------------------------------------------------------------------

TEST(DayPrintLayoutTest, RowsFrameAndBoxesOnThePage) {
  const PrintMetrics pm = MakePrintMetrics(50, 14, 110, 35);
  EXPECT_EQ(pm.inset, 3);
  const PrintLayout pl = LayoutPrintedDay(geo::Rect{0, 0, 2400, 3500}, pm, 2);
  EXPECT_EQ(pl.left, 100);
  EXPECT_EQ(pl.right, 2300);
  EXPECT_EQ(pl.title, (geo::Rect{100, 50, 2300, 100}));
  EXPECT_EQ(PrintAllDayRow(pl, pm, 1), (geo::Rect{100, 150, 2300, 200}));
  EXPECT_EQ(pl.gridTop, 200);
  EXPECT_EQ(PrintTimeRow(pl, pm, 47), (geo::Rect{100, 200 + 47 * 50, 2300, 200 + 48 * 50}));
  EXPECT_EQ(pl.frame, (geo::Rect{100, 99, 2300, 2600}));
  EXPECT_EQ(pl.frame.bottom, PrintTimeRow(pl, pm, 47).bottom);

  std::vector<CDayEntry> e = {Timed(T(9, 0), T(10, 0)), Timed(T(9, 30), T(11, 0)), Timed(T(12, 0), T(12, 30))};
  const int n = LayoutColumns(e.data(), 3);
  ASSERT_EQ(n, 2);
  // Area 210..2300, columns of 1045.
  EXPECT_EQ(PrintEntryBox(e[0], pl, pm, n), (geo::Rect{224, 200 + 18 * 50 + 3, 210 + 1045 - 14, 200 + 20 * 50 - 3}));
  EXPECT_EQ(PrintEntryBox(e[1], pl, pm, n), (geo::Rect{210 + 1045 + 14, 200 + 19 * 50 + 3, 2286, 200 + 22 * 50 - 3}));
  EXPECT_EQ(PrintEntryBox(e[2], pl, pm, n).right, 2286);  // spans both columns
}

}  // namespace
