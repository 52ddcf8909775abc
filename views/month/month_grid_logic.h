#pragma once
// Geometry and layout of the month grid without a window: the 42 days shown
// (six weeks, Monday first), which line of which day each entry takes, the
// "Weitere..." rule, cell and line rectangles, hit tests, week scrolling,
// the sort of the appointments and the printed month.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "geometry/rect.h"

namespace monthgrid {

constexpr int kMaxEntries = 500;
constexpr int kDaysPerWeek = 7;
constexpr int kWeeks = 6;
constexpr int kCells = kWeeks * kDaysPerWeek;
constexpr int kLines = 4;
// Values of a line in the cell table.
constexpr int kEmpty = -1;
constexpr int kOverflow = 500;  // the "Weitere..." mark
// Room right of a done entry's text for the tick image.
constexpr int kTickWidth = 16;

// One item shown in the grid.
struct MonthEntry {
  CDatum Beginn;
  CDatum Ende;                           // equal to Beginn for one-day items
  std::string Text;                      // UTF-8; empty: not laid out (removed)
  std::uint32_t Farbe = 0x00FFFFFF;      // fill of the bar, 0x00BBGGRR
  int Erledigt = 0;
  int Nummer = -1;                       // stable number of the entry, -1 for none
  int Art = 0;                           // 0 appointment, 1 automatic, 2 special day
  int SortKey = 0;                       // start in minutes for timed appointments
  CDatum Vorkommen;                      // an occurrence of a series: its original date (drawn with the mark)

  bool Shown() const { return !Text.empty(); }
};

// Four lines per day: an entry index, kEmpty or kOverflow.
using CellLines = std::array<int, kLines>;
using Cells = std::array<CellLines, kCells>;

// The Monday on or before the first of the date's month; a month beginning
// on a Monday starts one week earlier, so the first row always shows days
// of the previous month. Empty for the empty date.
CDatum FirstShownDate(const CDatum& month);

// The days 0..41 an entry covers, clipped to the grid; empty when it shows
// on none of them. An end that is empty or before the start counts as the
// start day, so such an item is never lost from sight.
struct DaySpan {
  int first = 0;
  int last = -1;
  bool Empty() const { return last < first; }
  int Days() const { return Empty() ? 0 : last - first + 1; }
};
DaySpan CoveredDays(const MonthEntry& entry, const CDatum& firstShown);

// Lays the entries out in entry order: each takes the first free line of
// every day it covers; a fifth entry of a day turns line 3 into the
// overflow mark.
void FillCells(const MonthEntry* entries, int count, const CDatum& firstShown, Cells& cells);

// The pieces of a several-day bar, one per week row it crosses.
struct WeekSegment {
  int week = 0;
  int firstColumn = 0;
  int lastColumn = 0;
  bool operator==(const WeekSegment& o) const {
    return week == o.week && firstColumn == o.firstColumn && lastColumn == o.lastColumn;
  }
};
std::vector<WeekSegment> WeekSegments(const DaySpan& span);

// ---- Screen geometry ------------------------------------------------------------

struct GridMetrics {
  geo::Rect area;       // the client rectangle shrunk by 1 on each side
  int lineHeight = 0;   // L: the style's row height
  int margin = 0;       // m: width of " " in the label font
  int cellWidth = 0;    // area width / 7
  int cellHeight = 0;   // 5 L
  int visibleRows = 0;  // week rows at least partly visible
};
GridMetrics MakeGridMetrics(const geo::Rect& client, int lineHeight, int margin);

// Scrolling by whole weeks.
int ScrollMax(int visibleRows);
int ClampScroll(int position, int visibleRows);
bool CanScrollUp(int position);
bool CanScrollDown(int position, int visibleRows);

// The cell on screen row `row` (0 = top) and column 0..6.
geo::Rect CellRect(const GridMetrics& g, int row, int column);
// The index into the 42 days of a screen cell; 42 or more past the end.
int DayIndexAt(int row, int column, int scroll);
// The day-number band: the top L pixels of a cell.
geo::Rect BandRect(const geo::Rect& cell, int lineHeight);
// Line i of a cell (below the band, 1 pixel air above and below).
geo::Rect LineRect(const geo::Rect& cell, int lineHeight, int line);
// The bar of an entry in a line, and the room of its text.
geo::Rect BarRect(const geo::Rect& cell, const GridMetrics& g, int line);
geo::Rect LineTextRect(const geo::Rect& cell, const GridMetrics& g, int line, bool done);
// x of the tick image behind a done entry's text.
int TickX(const geo::Rect& text, int textWidth, int margin);

struct DateHit {
  int dayIndex = -1;  // into the 42 days, -1: no date
  bool band = false;  // in the day-number band
};
DateHit HitDate(const GridMetrics& g, int scroll, int x, int y);

struct LineHit {
  int cell = -1;  // into the 42 days
  int line = -1;
  bool operator==(const LineHit& o) const { return cell == o.cell && line == o.line; }
};
LineHit HitLine(const GridMetrics& g, const Cells& cells, int scroll, int x, int y);

// "Mo. 05.03": the first two letters of the weekday name, day and month.
std::string BandText(const std::string& weekdayName, const CDatum& date);
// "März 2024".
std::string TitleText(const CDatum& month);

// Sorts the appointments (kind 0) among the places they occupy by their
// sort key; other entries keep their places.
void SortAppointments(MonthEntry* entries, int count);

// ---- The printed month --------------------------------------------------------------

struct PrintGeometry {
  geo::Rect title;     // the month and year, one line at the top
  geo::Rect grid;      // the page below the title
  int lineHeight = 0;  // b: page height / 33
  int cellWidth = 0;   // page width / 7
  int cellHeight = 0;  // 5 b
  int margin = 0;      // n: width of "A" in the 11 point bold font
};
PrintGeometry LayoutPrintedMonth(const geo::Rect& page, int letterWidth);
geo::Rect PrintCellRect(const PrintGeometry& p, int row, int column);
geo::Rect PrintBandRect(const geo::Rect& cell, const PrintGeometry& p);
geo::Rect PrintLineTextRect(const geo::Rect& cell, const PrintGeometry& p, int line);
// The bar behind an entry's text; textHeight is the one-line height of it.
geo::Rect PrintBarRect(const geo::Rect& cell, const PrintGeometry& p, int line, int textHeight);

}  // namespace monthgrid
