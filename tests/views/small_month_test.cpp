// The small month calendar without a window: fitting the font, the first
// date and the 42 cells, showing and selecting under the month lock, the
// marks with their conflict colour, the look of each cell, the screen layout
// with its hit tests and the printed month.
#include "views/common/small_month_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/clock.h"

namespace smallmonth {
namespace {

// Colours hold blue in the high byte and red in the low one: 0xE0FFFF is blue 224, green 255, red
// 255. The same order makes 0x4040FF a red and 0xC08000 a blue.
constexpr Colour kLight = 0xE0FFFF;   // RGB(255, 255, 224), the day page's mark
constexpr Colour kGroupRed = 0x4040FF;
constexpr Colour kGroupBlue = 0xC08000;

// "A" in the fake fonts: shrinking with the point size as a real font does.
Size FakeA(int tenths) {
  // The keys are tenths of a point, the values the width and height of the letter.
  static const std::map<int, Size> sizes = {
      {80, {7, 13}}, {70, {6, 11}}, {60, {5, 10}}, {50, {4, 8}}, {40, {4, 7}}};
  auto it = sizes.find(tenths);
  // A size missing from the table gives a huge letter, whose grid fits none of the client areas
  // tried below except the 999 x 999 one, where nothing is fitted.
  return it == sizes.end() ? Size{100, 100} : it->second;
}

// ---- metrics ----------------------------------------------------------------

TEST(SmallMonthMetricsTest, RoomyAndCompactCellsFollowTheLetterA) {
  // A roomy cell is four letters wide, 4 * 7 = 28, a compact one three, 3 * 6 = 18. Heights are
  // cut to whole pixels: 39 / 2 gives 19 and 55 / 4 gives 13. The title takes two letter heights
  // in both.
  const Metrics roomy = MakeMetrics(80, false, Size{7, 13});
  EXPECT_EQ(roomy.cellWidth, 28);
  EXPECT_EQ(roomy.cellHeight, 19);  // 13 * 3 / 2
  EXPECT_EQ(roomy.titleHeight, 26);
  const Metrics compact = MakeMetrics(70, true, Size{6, 11});
  EXPECT_EQ(compact.cellWidth, 18);
  EXPECT_EQ(compact.cellHeight, 13);  // 11 * 5 / 4
  EXPECT_EQ(compact.titleHeight, 22);
  // The face changes between 79 and 80 tenths, so 8 points still gets the larger face.
  EXPECT_STREQ(FontFace(80), "Ms Sans Serif");
  EXPECT_STREQ(FontFace(90), "Ms Sans Serif");
  EXPECT_STREQ(FontFace(79), "Small Fonts");
  EXPECT_STREQ(FontFace(40), "Small Fonts");
}

// A client area with the font size and the cell style that fitting must choose for it.
struct FitCase {
  bool autoFit;
  Size client;
  int tenths;
  bool compact;
};

// Grids of the fake fonts: roomy 8 pt 196 x 159, compact 8 pt 147 x 138,
// 7 pt 126 x 113, 6 pt 105 x 104, 5 pt 84 x 86, 4 pt 84 x 70.
TEST(SmallMonthMetricsTest, FittingTakesTheFirstSizeWhoseGridFits) {
  // A grid is seven cells wide and as high as the title plus seven rows. Compact 8 points gives 7
  // * 21 = 147 by 26 + 7 * 16 = 138. The rows step down one pixel at a time around such limits:
  // 126 x 113 still holds 7 points, while 126 x 112 drops to 6.
  const FitCase cases[] = {
      {false, {10, 10}, 80, false},  // no fitting: roomy 8 points whatever the size
      {false, {999, 999}, 80, false},
      {true, {196, 159}, 80, false},  // exactly fits
      {true, {195, 159}, 80, true},   // one pixel too narrow
      {true, {196, 158}, 80, true},   // one pixel too low
      {true, {147, 138}, 80, true},
      {true, {146, 138}, 70, true},
      {true, {126, 113}, 70, true},
      {true, {126, 112}, 60, true},
      {true, {105, 104}, 60, true},
      {true, {84, 86}, 50, true},
      {true, {84, 85}, 40, true},
      {true, {84, 70}, 40, true},
      {true, {10, 10}, 40, true},  // nothing fits: the smallest
  };
  for (const FitCase& c : cases) {
    const Metrics m = FitMetrics(c.autoFit, c.client, FakeA);
    EXPECT_EQ(m.fontTenths, c.tenths) << c.client.cx << "x" << c.client.cy;
    EXPECT_EQ(m.compact, c.compact) << c.client.cx << "x" << c.client.cy;
    // Compares the whole metrics, so that the cell sizes must come from the letter of the chosen
    // font and not from one tried before it.
    EXPECT_EQ(m, MakeMetrics(c.tenths, c.compact, FakeA(c.tenths)));
  }
}

// Both functions accept null and then answer with fixed sizes. With metrics, the preferred size is
// 7 * 28 + 12 = 208 by 9 * 19 = 171, a little more than the bare grid of 196 by 159.
TEST(SmallMonthMetricsTest, SizesHaveDefaultsUntilTheMetricsAreKnown) {
  EXPECT_EQ(PreferredSize(nullptr), (Size{209, 168}));
  EXPECT_EQ(GridSize(nullptr), (Size{80, 100}));
  const Metrics roomy = MakeMetrics(80, false, Size{7, 13});
  EXPECT_EQ(PreferredSize(&roomy), (Size{7 * 28 + 12, 9 * 19}));
  EXPECT_EQ(GridSize(&roomy), (Size{196, 26 + 7 * 19}));
}

// ---- the month shown ----------------------------------------------------

struct FirstCase {
  CDatum monthDate;
  CDatum first;
};

// A first of the month that is itself a Monday moves to the second row, so the day before it stays
// visible. The first thus falls on one of the cells 1 to 7, and even 7 + 31 = 38 days fit into the
// 42 cells.
TEST(SmallMonthCellsTest, FirstDateIsTheMondayBeforeTheFirst) {
  const FirstCase cases[] = {
      {CDatum(15, 5, 2024), CDatum(29, 4, 2024)},    // Wednesday the first
      {CDatum(1, 1, 2024), CDatum(25, 12, 2023)},    // Monday: a whole week earlier
      {CDatum(31, 3, 2004), CDatum(23, 2, 2004)},    // Monday, after a 29 February
      {CDatum(10, 9, 2024), CDatum(26, 8, 2024)},    // Sunday the first
      {CDatum(28, 2, 2026), CDatum(26, 1, 2026)},
      {CDatum(1, 1, 2000), CDatum(27, 12, 1999)},    // reaches into 1999
      {CDatum(1, 1, 2100), CDatum(28, 12, 2099)},
  };
  for (const FirstCase& c : cases) EXPECT_EQ(FirstShownDate(c.monthDate), c.first) << c.monthDate.Format();
}

class SmallMonthStateTest : public ::testing::Test {
 protected:
  // Shows May through its 15th. Showing a month does not select anything, so the selection stays
  // on today, the 20th.
  void SetUp() override { ASSERT_TRUE(state_.ShowMonth(CDatum(15, 5, 2024))); }
  // Must stay declared before state_: members are built in this order, and the state takes today's
  // date from the clock when it is built.
  platform::ScopedClock clock_{platform::LocalTime{2024, 5, 20, 9, 0, 0}};
  CSmallMonthState state_;
};

TEST_F(SmallMonthStateTest, StartsOnTodayAndHasFortyTwoDaysInARow) {
  // Built here while the clock is fixed, to see the starting values before any call to ShowMonth.
  CSmallMonthState fresh;
  EXPECT_EQ(fresh.GetSelectedDate(), CDatum(20, 5, 2024));
  EXPECT_EQ(fresh.GetMonthDate(), CDatum(20, 5, 2024));
  EXPECT_EQ(fresh.GetFirstShownDate(), CDatum(29, 4, 2024));
  EXPECT_EQ(fresh.Title(), "Mai 2024");

  EXPECT_EQ(state_.CellDate(0), CDatum(29, 4, 2024));
  EXPECT_EQ(state_.CellDate(2), CDatum(1, 5, 2024));
  EXPECT_EQ(state_.CellDate(32), CDatum(31, 5, 2024));
  EXPECT_EQ(state_.CellDate(41), CDatum(9, 6, 2024));
  // Indexes outside 0 to 41 give the empty date, so callers can ask without checking the range
  // first.
  EXPECT_TRUE(state_.CellDate(42).IsEmpty());
  EXPECT_TRUE(state_.CellDate(-1).IsEmpty());
  for (int k = 0; k < kCellCount; ++k) {
    // The grid starts on 29 April, so 1 May is cell 2 and 31 May is cell 2 + 30 = 32.
    EXPECT_EQ(state_.CellInMonth(k), k >= 2 && k <= 32) << k;
    // CellOf must undo CellDate for the days of the neighbouring months too, not just for those of
    // May.
    EXPECT_EQ(state_.CellOf(state_.CellDate(k)), k);
  }
  // The days directly before and after the grid, then the empty date: -1 means that the date has
  // no cell.
  EXPECT_EQ(state_.CellOf(CDatum(28, 4, 2024)), -1);
  EXPECT_EQ(state_.CellOf(CDatum(10, 6, 2024)), -1);
  EXPECT_EQ(state_.CellOf(CDatum()), -1);
}

TEST_F(SmallMonthStateTest, ShowMonthTakesOnlyTheYears2000To2100) {
  struct Case {
    CDatum date;
    bool shown;
  };
  // The upper limit is the single day 1 January 2100, not the end of that year: 2 January is
  // already refused. January 2100 can still be shown, but only through its first day.
  const Case cases[] = {
      {CDatum(31, 12, 1999), false}, {CDatum(1, 1, 2000), true}, {CDatum(1, 1, 2100), true},
      {CDatum(2, 1, 2100), false},   {CDatum(), false},          {CDatum(29, 2, 2024), true},
  };
  for (const Case& c : cases) {
    // Returns to a known month before each row, because a refused date must leave exactly this one
    // in place.
    ASSERT_TRUE(state_.ShowMonth(CDatum(15, 5, 2024)));
    EXPECT_EQ(state_.ShowMonth(c.date), c.shown) << c.date.Format();
    EXPECT_EQ(state_.GetMonthDate(), c.shown ? c.date : CDatum(15, 5, 2024)) << c.date.Format();
    EXPECT_EQ(state_.GetFirstShownDate(), FirstShownDate(state_.GetMonthDate()));
  }
}

TEST_F(SmallMonthStateTest, ShowMonthClearsTheMarksButKeepsColoursCountsAndRedText) {
  // Slots count the days of the month from 0, so slot 4 is the 5th. Marking it twice brings the
  // count to 2.
  state_.MarkDay(4, true, kGroupRed);
  state_.MarkDay(4, true, kGroupRed);
  state_.SetRedText(0, true);
  ASSERT_TRUE(state_.ShowMonth(CDatum(1, 6, 2024)));
  // Only the marked flag is reset by a new month. Count and colour outlive it, so a count above 0
  // does not mean that the day is marked.
  EXPECT_FALSE(state_.Slot(4).marked);
  EXPECT_EQ(state_.Slot(4).count, 2);
  EXPECT_EQ(state_.Slot(4).colour, kGroupRed);
  EXPECT_TRUE(state_.Slot(0).red);
  // A refused month leaves the marks alone.
  state_.MarkDay(5, true, kGroupRed);
  EXPECT_FALSE(state_.ShowMonth(CDatum(31, 12, 1999)));
  EXPECT_TRUE(state_.Slot(5).marked);
}

TEST_F(SmallMonthStateTest, StepMonthKeepsTheDayNumberAndStopsAtTheEnds) {
  ASSERT_TRUE(state_.ShowMonth(CDatum(31, 1, 2024)));
  ASSERT_TRUE(state_.StepMonth(1));
  EXPECT_EQ(state_.GetMonthDate(), CDatum(29, 2, 2024));
  // The date keeps 31 as its stored day while it reads as 29 February. That is why the next step
  // lands on 31 March and not on the 29th; storing the shortened day would lose it for good.
  EXPECT_EQ(state_.GetMonthDate().GetStoredDay(), 31);
  ASSERT_TRUE(state_.StepMonth(1));
  EXPECT_EQ(state_.GetMonthDate(), CDatum(31, 3, 2024));
  ASSERT_TRUE(state_.StepMonth(-3));
  // Three months back from March 2024 crosses the year, and the 31st is still there.
  EXPECT_EQ(state_.GetMonthDate(), CDatum(31, 12, 2023));

  ASSERT_TRUE(state_.ShowMonth(CDatum(1, 1, 2000)));
  // A step from 1 January 2000 would reach December 1999, and one from 1 January 2100 would reach
  // February; both are refused and the month date stays.
  EXPECT_FALSE(state_.StepMonth(-1));
  EXPECT_EQ(state_.GetMonthDate(), CDatum(1, 1, 2000));
  ASSERT_TRUE(state_.ShowMonth(CDatum(1, 1, 2100)));
  EXPECT_FALSE(state_.StepMonth(1));
  EXPECT_EQ(state_.GetMonthDate(), CDatum(1, 1, 2100));
}

// One call of SelectDate: the state before it, the three answers it gives, and the two dates it
// leaves behind.
struct SelectCase {
  const char* what;
  bool lock;
  CDatum shown;
  CDatum date;
  // result is false only where the month cannot be shown. A date held back by the lock gives
  // result true with changed false, so callers that want to know whether the selection was set
  // must look at changed.
  bool result, changed, monthShown;
  CDatum selectedAfter;
  CDatum monthAfter;
};

TEST_F(SmallMonthStateTest, SelectDateUnderTheMonthLockAndAtTheEnds) {
  const CDatum may15(15, 5, 2024), may20(20, 5, 2024), jun3(3, 6, 2024), jun1(1, 6, 2024);
  const CDatum today(20, 5, 2024);
  // Selecting in another month sets the month date to the first of that month, as with 3 June and
  // 1 June. This is how 15 January 2100 can be selected although ShowMonth refuses that very date:
  // the month is shown through 1 January 2100. For February 2100 even the first is out of range.
  // The empty date passes the lock, since it needs no month.
  const SelectCase cases[] = {
      {"day of the month", false, may15, CDatum(7, 5, 2024), true, true, false, CDatum(7, 5, 2024), may15},
      {"other month shows it", false, may15, jun3, true, true, true, jun3, jun1},
      {"other month under the lock", true, may15, jun3, true, false, false, today, may15},
      {"day of the month under the lock", true, may15, may20, true, true, false, may20, may15},
      {"empty clears", false, may15, CDatum(), true, true, false, CDatum(), may15},
      {"empty clears under the lock", true, may15, CDatum(), true, true, false, CDatum(), may15},
      {"month before 2000", false, CDatum(1, 1, 2000), CDatum(31, 12, 1999), false, false, false, today,
       CDatum(1, 1, 2000)},
      {"last month shown", false, may15, CDatum(15, 1, 2100), true, true, true, CDatum(15, 1, 2100),
       CDatum(1, 1, 2100)},
      {"month after 2100", false, CDatum(1, 1, 2100), CDatum(3, 2, 2100), false, false, false, today,
       CDatum(1, 1, 2100)},
  };
  for (const SelectCase& c : cases) {
    // A new state for each row, with today selected. The rows that change nothing expect just this
    // date afterwards.
    CSmallMonthState s;
    s.SetMonthLock(c.lock);
    ASSERT_TRUE(s.ShowMonth(c.shown)) << c.what;
    const SelectOutcome out = s.SelectDate(c.date);
    EXPECT_EQ(out.result, c.result) << c.what;
    // changed does not compare with the old selection: the row for 20 May selects today, which is
    // selected already, and still expects true.
    EXPECT_EQ(out.changed, c.changed) << c.what;
    EXPECT_EQ(out.selected, c.changed) << c.what;
    EXPECT_EQ(out.monthShown, c.monthShown) << c.what;
    EXPECT_EQ(s.GetSelectedDate(), c.selectedAfter) << c.what;
    EXPECT_EQ(s.GetMonthDate(), c.monthAfter) << c.what;
  }
}

// ---- marks ------------------------------------------------------------------

struct MarkStep {
  bool mark;
  Colour colour;
};
// The calls made in turn on one day, and what its slot must hold after the last of them.
struct MarkCase {
  const char* what;
  std::vector<MarkStep> steps;
  bool marked;
  int count;
  Colour colour;
};

TEST(SmallMonthMarksTest, CountsAndColoursOfRepeatedMarks) {
  // Each mark adds one to the count. A colour other than the one held turns the slot to
  // kConflictColour, and from then on no further mark brings a group's colour back. Clearing drops
  // the count to 0 at once, however many marks there were, and ignores the colour passed. The slot
  // then holds kConflictColour as well, but with a count of 0 this is no conflict: the next mark
  // puts in its own colour.
  const MarkCase cases[] = {
      {"one mark", {{true, kGroupRed}}, true, 1, kGroupRed},
      {"same colour twice", {{true, kGroupRed}, {true, kGroupRed}}, true, 2, kGroupRed},
      {"another colour", {{true, kGroupRed}, {true, kGroupBlue}}, true, 2, kConflictColour},
      {"conflict stays", {{true, kGroupRed}, {true, kGroupBlue}, {true, kGroupRed}}, true, 3, kConflictColour},
      {"cleared", {{true, kGroupRed}, {true, kGroupRed}, {false, kGroupBlue}}, false, 0, kConflictColour},
      {"marked again after clearing", {{true, kGroupRed}, {false, 0}, {true, kGroupBlue}}, true, 1, kGroupBlue},
      {"clearing an unmarked day", {{false, kGroupRed}}, false, 0, kConflictColour},
  };
  for (const MarkCase& c : cases) {
    // The first, a middle and the last day of a 31-day month, so a shift by one at either end
    // shows up.
    for (int index : {0, 14, 30}) {
      CSmallMonthState s;
      for (const MarkStep& step : c.steps) s.MarkDay(index, step.mark, step.colour);
      EXPECT_EQ(s.Slot(index).marked, c.marked) << c.what;
      EXPECT_EQ(s.Slot(index).count, c.count) << c.what;
      EXPECT_EQ(s.Slot(index).colour, c.colour) << c.what;
      // A mark must not spill into another day's slot.
      for (int other = 0; other < kDaySlots; ++other) {
        if (other != index) {
          EXPECT_EQ(s.Slot(other).count, 0) << c.what << " slot " << other;
        }
      }
    }
  }
}

TEST(SmallMonthMarksTest, IndexesWithoutADayAreIgnored) {
  CSmallMonthState s;
  // Slots run from 0 to 30 for the days 1 to 31, so 31 is the first index past the end.
  for (int index : {-1, 31, 32, 1000}) {
    s.MarkDay(index, true, kGroupRed);
    s.SetRedText(index, true);
  }
  for (int i = 0; i < kDaySlots; ++i) {
    EXPECT_FALSE(s.Slot(i).marked) << i;
    EXPECT_EQ(s.Slot(i).count, 0) << i;
    EXPECT_FALSE(s.Slot(i).red) << i;
  }
  // Reading past the last day is allowed too and gives a slot without marks.
  EXPECT_EQ(s.Slot(31).count, 0);
}

TEST(SmallMonthMarksTest, NumberOnAMarkIsBlackFrom492) {
  struct Case {
    Colour colour;
    bool black;
  };
  // The three colour bytes are added up: kLight gives 255 + 255 + 224 = 734, well over the limit,
  // while pure red gives only 255 and gets a white number.
  const Case cases[] = {
      {kLight, true},     {0xA4A4A4, true},  // 164 * 3 = 492
      {0xA3A4A4, false},                     // 491
      {0x0000FF, false},  {0x000000, false}, {0xFFFFFF, true}, {0xFF00FF, true},  // 510
  };
  for (const Case& c : cases) EXPECT_EQ(BlackOnMark(c.colour), c.black) << std::hex << c.colour;
}

// ---- how cells look -----------------------------------------------------

TEST_F(SmallMonthStateTest, CellLooksForSelectionMarksHolidaysAndOtherMonths) {
  // The 20th is selected from the start; selecting it again still reports a change, and the test
  // then no longer rests on the starting value.
  ASSERT_TRUE(state_.SelectDate(CDatum(20, 5, 2024)).changed);
  state_.MarkDay(9, true, kLight);       // 10 May
  state_.MarkDay(10, true, kGroupBlue);  // 11 May, dark
  state_.MarkDay(8, true, kLight);       // 9 May, also a holiday
  state_.SetRedText(8, true);
  state_.SetRedText(0, true);   // 1 May
  state_.SetRedText(19, true);  // 20 May, selected
  // Slots know only the day number, and both 29 April and 29 May are in this grid, in cells 0 and
  // 30. The look must therefore ask whether the cell belongs to the month before it uses the slot.
  state_.MarkDay(28, true, kGroupBlue);  // 29th: only 29 May, not 29 April

  struct Case {
    CDatum date;
    bool box;
    Colour fill;
    Colour text;
  };
  // The order of precedence: the selection wins over red text, as on the 20th; red text wins over
  // the black or white that suits a mark, as on the 9th; a mark alone picks its text by
  // brightness, black on kLight and white on kGroupBlue, whose bytes add up to 320.
  const Case cases[] = {
      {CDatum(20, 5, 2024), true, kSelectedColour, kWhite},
      {CDatum(10, 5, 2024), true, kLight, kBlack},
      {CDatum(11, 5, 2024), true, kGroupBlue, kWhite},
      {CDatum(9, 5, 2024), true, kLight, kHolidayColour},
      {CDatum(1, 5, 2024), false, kBodyColour, kHolidayColour},
      {CDatum(2, 5, 2024), false, kBodyColour, kBlack},
      {CDatum(29, 5, 2024), true, kGroupBlue, kWhite},
      {CDatum(29, 4, 2024), false, kBodyColour, kOtherMonthColour},
      {CDatum(9, 6, 2024), false, kBodyColour, kOtherMonthColour},
  };
  for (const Case& c : cases) {
    const int cell = state_.CellOf(c.date);
    ASSERT_GE(cell, 0) << c.date.Format();
    const CellLook look = ScreenCellLook(state_, cell);
    EXPECT_EQ(look.text, std::to_string(c.date.GetDay()));
    EXPECT_EQ(look.box, c.box) << c.date.Format();
    // Without a box the fill is not compared, so the fill given in those rows has no effect on the
    // test.
    if (c.box) {
      EXPECT_EQ(look.fill, c.fill) << c.date.Format();
    }
    EXPECT_EQ(look.textColour, c.text) << c.date.Format();
  }

  // Hiding works through the text colour: cells 0 and 41 turn white, while 1 May in cell 2 keeps
  // its holiday colour.
  state_.SetHideOtherDays(true);
  EXPECT_EQ(ScreenCellLook(state_, 0).textColour, kWhite);
  EXPECT_EQ(ScreenCellLook(state_, 41).textColour, kWhite);
  EXPECT_EQ(ScreenCellLook(state_, 2).textColour, kHolidayColour);

  // A selected date of another month is not drawn as selected.
  CSmallMonthState other;
  // Selects 3 June and then goes back to May, where that day still appears in cell 35. The
  // selection itself is kept; only its box is left out as long as another month is shown.
  ASSERT_TRUE(other.ShowMonth(CDatum(1, 6, 2024)));
  ASSERT_TRUE(other.SelectDate(CDatum(3, 6, 2024)).changed);
  ASSERT_TRUE(other.ShowMonth(CDatum(1, 5, 2024)));
  const CellLook june3 = ScreenCellLook(other, other.CellOf(CDatum(3, 6, 2024)));
  EXPECT_FALSE(june3.box);
  EXPECT_EQ(june3.textColour, kOtherMonthColour);
}

// ---- layout and hit tests ------------------------------------------------

class SmallMonthLayoutTest : public ::testing::Test {
 protected:
  // "A" 7 x 13: cells 28 x 19, title 26, grid 196 wide.
  Metrics m_ = MakeMetrics(80, false, Size{7, 13});
  geo::Rect client_{0, 0, 210, 180};
};

TEST_F(SmallMonthLayoutTest, GridIsCentredBelowTitleAndDayNames) {
  // Everything is measured from the inner rectangle, one pixel inside the client area. The day
  // names start below the title at 1 + 26 = 27 and are one letter high, which puts the line at 40.
  // The cells start a full row below the title, at 27 + 19 = 46.
  const Layout l = ComputeLayout(m_, client_, false);
  EXPECT_EQ(l.inner, (geo::Rect{1, 1, 209, 179}));
  EXPECT_EQ(l.titleBand, (geo::Rect{1, 1, 209, 24}));  // title height - 3
  EXPECT_EQ(l.gridLeft, 7);                       // 1 + (208 - 196) / 2
  EXPECT_EQ(l.dayNames[0], (geo::Rect{7, 27, 35, 40}));
  EXPECT_EQ(l.dayNames[6], (geo::Rect{175, 27, 203, 40}));
  EXPECT_EQ(l.lineY, 40);
  EXPECT_EQ(l.cells[0], (geo::Rect{7, 46, 35, 65}));
  // Cells run row by row with seven in each, so cell 8 is the second column of the second row: 7 +
  // 28 = 35 and 46 + 19 = 65.
  EXPECT_EQ(l.cells[8], (geo::Rect{35, 65, 63, 84}));
  EXPECT_EQ(l.cells[41], (geo::Rect{175, 141, 203, 160}));
  // The seven rows are the day names and six weeks. This sum must agree with the height from
  // GridSize, or a font that was found to fit would run over the edge.
  EXPECT_EQ(l.cells[41].bottom, 1 + m_.titleHeight + 7 * m_.cellHeight);
  // Here w and h are the sizes of the letter, not of the cell: 7 / 2 = 3 at the sides and 13 / 6 =
  // 2 above and below.
  EXPECT_EQ(l.cellBoxes[0], (geo::Rect{10, 48, 32, 63}));  // less w/2 and h/6
}

TEST(SmallMonthBoxTest, BoxesNarrowOnlyWhereTheWidestNumberWouldNotFit) {
  struct Case {
    bool compact;
    int numberWidth;
    int inset;
  };
  // "A" 7 x 13: roomy cells 28 wide, compact 21; w/2 = 3.
  const Case cases[] = {
      {false, 0, 3},   // not measured: w/2
      {true, 0, 3},
      {false, 14, 3},  // 28 - 14 - 4 leaves 5 a side
      {true, 13, 2},   // 21 - 13 - 4 = 4: 2 a side
      {true, 14, 1},
      {true, 10, 3},   // room for more than w/2: w/2
      {true, 18, 0},   // never outside the cell
      {true, 30, 0},
  };
  for (const Case& c : cases) {
    Metrics m = MakeMetrics(80, c.compact, Size{7, 13});
    // Set by hand after MakeMetrics, which is given only the letter's size. A width of 0 stands
    // for not measured.
    m.numberWidth = c.numberWidth;
    EXPECT_EQ(CellBoxInset(m), c.inset) << c.compact << " " << c.numberWidth;
    // The layout must use the same inset on both sides, or the box would sit off the centre of its
    // cell.
    const Layout l = ComputeLayout(m, geo::Rect{0, 0, 210, 180}, true);
    EXPECT_EQ(l.cellBoxes[5].left, l.cells[5].left + c.inset);
    EXPECT_EQ(l.cellBoxes[5].right, l.cells[5].right - c.inset);
  }
}

TEST_F(SmallMonthLayoutTest, ArrowsSitInTheTitleUnlessLocked) {
  const Layout l = ComputeLayout(m_, client_, false);
  // The arrow checks below mean something only if the layout has arrows, so the test ends here
  // otherwise.
  ASSERT_TRUE(l.arrows);
  // 3 w by h * 5/4, top (26 - 16 - 4) / 2 below the inner top, w in from the sides.
  EXPECT_EQ(l.arrowRects[0], (geo::Rect{8, 4, 29, 20}));
  EXPECT_EQ(l.arrowRects[1], (geo::Rect{181, 4, 202, 20}));
  // The triangles are 4 wide and 8 high around the middle of the arrow's height, 4 + 16 / 2 = 12.
  // The point comes first in the array, then the upper and the lower corner.
  EXPECT_EQ(l.triangles[0][0], (Point{16, 12}));  // the point, on the left
  EXPECT_EQ(l.triangles[0][1], (Point{20, 8}));
  EXPECT_EQ(l.triangles[0][2], (Point{20, 16}));
  EXPECT_EQ(l.triangles[1][0], (Point{193, 12}));  // the point, on the right
  EXPECT_EQ(l.triangles[1][1], (Point{189, 8}));
  EXPECT_FALSE(ComputeLayout(m_, client_, true).arrows);
}

TEST_F(SmallMonthLayoutTest, HitTestFindsArrowsAndCellsByTheirEdges) {
  // The same points are tested on both layouts. The lock takes away the arrows but must not move
  // or disable the cells.
  const Layout free = ComputeLayout(m_, client_, false);
  const Layout locked = ComputeLayout(m_, client_, true);
  struct Case {
    Point pt;
    HitKind kind;
    int cell;
    HitKind lockedKind;
  };
  // Left and top edges belong to a rectangle, right and bottom edges do not. Neighbours share an
  // edge without both claiming it: x = 34 is still cell 0, x = 35 is cell 1, and y = 65 starts the
  // second row with cell 7. Outside the cells the index is -1, for the arrows too.
  const Case cases[] = {
      {{18, 12}, HitKind::kLeftArrow, -1, HitKind::kNone},
      {{8, 4}, HitKind::kLeftArrow, -1, HitKind::kNone},
      {{29, 12}, HitKind::kNone, -1, HitKind::kNone},  // right edge excluded
      {{181, 4}, HitKind::kRightArrow, -1, HitKind::kNone},
      {{201, 19}, HitKind::kRightArrow, -1, HitKind::kNone},
      {{105, 12}, HitKind::kNone, -1, HitKind::kNone},  // title text
      {{20, 33}, HitKind::kNone, -1, HitKind::kNone},   // day names
      {{7, 46}, HitKind::kCell, 0, HitKind::kCell},
      {{34, 64}, HitKind::kCell, 0, HitKind::kCell},
      {{35, 46}, HitKind::kCell, 1, HitKind::kCell},
      {{34, 65}, HitKind::kCell, 7, HitKind::kCell},
      {{6, 50}, HitKind::kNone, -1, HitKind::kNone},
      {{202, 159}, HitKind::kCell, 41, HitKind::kCell},
      {{203, 159}, HitKind::kNone, -1, HitKind::kNone},
      {{202, 160}, HitKind::kNone, -1, HitKind::kNone},
  };
  for (const Case& c : cases) {
    const Hit h = HitTest(free, c.pt);
    EXPECT_EQ(h.kind, c.kind) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(h.cell, c.cell) << c.pt.x << "," << c.pt.y;
    const Hit hl = HitTest(locked, c.pt);
    EXPECT_EQ(hl.kind, c.lockedKind) << c.pt.x << "," << c.pt.y;
  }
}

// ---- printing -----------------------------------------------------------

TEST(SmallMonthPrintTest, PrintedMonthTakesEightRowsWithACentredGrid) {
  // "AbqD" 40 x 12: rows of 20.
  const PrintLayout p = ComputePrintLayout(100, 50, 400, Size{40, 12});
  EXPECT_EQ(p.rowHeight, 20);
  EXPECT_EQ(p.title, (geo::Rect{100, 50, 400, 70}));
  EXPECT_EQ(p.gridLeft, 110);  // 100 + (300 - 280) / 2
  EXPECT_EQ(p.dayNames[0], (geo::Rect{110, 70, 150, 90}));
  EXPECT_EQ(p.dayNames[6], (geo::Rect{350, 70, 390, 90}));
  // The line lies directly on the upper edge of the first week; unlike on the screen there is no
  // gap between them.
  EXPECT_EQ(p.lineFrom, (Point{110, 90}));
  EXPECT_EQ(p.lineTo, (Point{390, 90}));
  EXPECT_EQ(p.cells[0], (geo::Rect{110, 90, 150, 110}));
  EXPECT_EQ(p.cells[9], (geo::Rect{190, 110, 230, 130}));
  EXPECT_EQ(p.cells[41], (geo::Rect{350, 190, 390, 210}));
  EXPECT_EQ(p.markBoxes[0], (geo::Rect{115, 92, 145, 108}));  // w/8 and h/6 in
  // Title, day names and six weeks make eight rows: 50 + 8 * 20 = 210. A caller can place whatever
  // follows the month from here.
  EXPECT_EQ(p.bottom, 210);
  EXPECT_EQ(ComputePrintLayout(0, 0, 100, Size{10, 30}).bottom, 8 * 50);
}

TEST_F(SmallMonthStateTest, PrintedCellsAreTheMonthsDaysWithoutTheSelection) {
  // The selection is set so that the loop can show it has no effect: 20 May must come out black
  // and without a box.
  ASSERT_TRUE(state_.SelectDate(CDatum(20, 5, 2024)).changed);
  state_.MarkDay(9, true, kLight);
  state_.MarkDay(10, true, kGroupBlue);
  state_.SetRedText(0, true);
  state_.SetRedText(10, true);
  for (int k = 0; k < kCellCount; ++k) {
    const PrintCellLook look = PrintedCellLook(state_, k);
    EXPECT_EQ(look.printed, state_.CellInMonth(k)) << k;
    // Days of other months are not printed, so their remaining fields are not compared.
    if (!look.printed) continue;
    const int day = state_.CellDate(k).GetDay();
    EXPECT_EQ(look.text, std::to_string(day));
    EXPECT_EQ(look.box, day == 10 || day == 11) << day;
    Colour expected = kBlack;
    // The 11th has a dark mark and red text. The second condition replaces the white again, just
    // as red text wins over the mark's contrast on the screen.
    if (day == 11) expected = kWhite;
    if (day == 1 || day == 11) expected = kHolidayColour;
    EXPECT_EQ(look.textColour, expected) << day;
    if (day == 10) {
      EXPECT_EQ(look.fill, kLight);
    }
  }
}

}  // namespace
}  // namespace smallmonth
