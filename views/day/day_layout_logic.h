#pragma once
// Geometry of the day view: the 48 half-hour rows, the columns of
// overlapping appointments, the boxes, hit tests and scroll limits of the
// time grid and the all-day strip, the places of the two inside the day
// container, and the printed day. No window needed: the controls only draw
// what these functions compute.
#include <array>

#include "calendar/datum.h"
#include "geometry/rect.h"
#include "views/common/day_entry.h"

namespace dayview {

constexpr int kRows = 48;
constexpr int kSlots = 10;
constexpr int kMaxEntries = 200;
// The strip shows at most this many rows and scrolls the rest.
constexpr int kMaxStripRows = 6;

// Text metrics of the views, measured in the label font.
struct Metrics {
  int margin = 0;           // width of " "
  int textHeight = 0;       // height of " "
  int timeColumnWidth = 0;  // width of " 00:00 "
  int rowHeight = 0;        // textHeight * 5 / 4
};
Metrics MakeMetrics(int spaceWidth, int spaceHeight, int timeTextWidth);

// hour * 2 + minute / 30; -1 for no time.
int RowOfTime(const CZeit& time);
// The last row an item covers: the row of (end - 1 minute, wrapping at
// midnight), never before the start row.
int EndRowOf(const CZeit& start, const CZeit& end);

// 1 for every row outside the working hours.
using RowFlags = std::array<int, kRows>;
RowFlags WorkingHoursRows(const CZeit& begin, const CZeit& end);
// The grid's first row that shows the working hours (minutes after midnight)
// with `visibleRows` rows on screen.
int WorkingHoursScrollTarget(int beginMinutes, int endMinutes, int visibleRows);

// ---- Time grid --------------------------------------------------------------

// Lays out the timed entries in columns where they overlap: writes the rows,
// the column and the span of each. Returns the number of columns (at least 1).
int LayoutColumns(CDayEntry* entries, int count);

int GridVisibleRows(int clientHeight, int rowHeight);
// The largest first visible row the scroll bar offers.
int GridScrollMax(int visibleRows);
bool GridCanScrollUp(int firstRow);
bool GridCanScrollDown(int firstRow, int visibleRows);

// The box of a timed entry with a column; empty for any other.
geo::Rect EntryBox(const CDayEntry& entry, const geo::Rect& client, const Metrics& m, int columns, int firstRow);

// Text of a box: word-wrapped when it is too wide for one line and the box
// covers at least three rows.
bool GridTextWraps(const CDayEntry& entry, int textWidth, int lineWidth);

struct Hit {
  int row = -1;
  int entry = -1;
};
Hit HitTestGrid(const CDayEntry* entries, int count, const geo::Rect& client, const Metrics& m, int columns,
                int firstRow, int x, int y);

// ---- All-day strip and container -------------------------------------------

int CountAllDay(const CDayEntry* entries, int count);
// Gives every all-day entry its row (its place among them); returns their number.
int LayoutStrip(CDayEntry* entries, int count);
int StripVisibleRows(int clientHeight, int rowHeight);
int StripScrollMax(int allDayCount, int visibleRows);
// The box of an all-day entry at its row (bar and body together).
geo::Rect StripEntryBox(const CDayEntry& entry, const geo::Rect& client, const Metrics& m, int firstRow);
// Index of the first all-day entry hit, -1 for none.
int HitTestStrip(const CDayEntry* entries, int count, const geo::Rect& client, const Metrics& m, int firstRow, int x,
                 int y);

struct ContainerLayout {
  geo::Rect grid;
  geo::Rect strip;
  bool stripVisible = false;
};
ContainerLayout LayoutContainer(const geo::Rect& client, int allDayCount, int rowHeight);

// ---- Printed day ------------------------------------------------------------

struct PrintMetrics {
  int H = 0;      // row height: height of " " in the 12 point font
  int S = 0;      // width of " " in the 12 point font
  int T = 0;      // time column: width of " 00:00 " in the 12 point font
  int inset = 0;  // (H - height of "A" in the 9 point font) / 5
};
PrintMetrics MakePrintMetrics(int spaceHeight12, int spaceWidth12, int timeTextWidth12, int letterHeight9);

struct PrintLayout {
  int left = 0, right = 0;  // the working width
  geo::Rect title;
  int allDayTop = 0;        // first all-day row
  int allDayCount = 0;
  int gridTop = 0;          // row 0 of the time rows
  geo::Rect frame;          // around all rows
};
PrintLayout LayoutPrintedDay(const geo::Rect& page, const PrintMetrics& pm, int allDayCount);
// Row i of the all-day rows or of the time rows.
geo::Rect PrintAllDayRow(const PrintLayout& pl, const PrintMetrics& pm, int index);
geo::Rect PrintTimeRow(const PrintLayout& pl, const PrintMetrics& pm, int row);
// The box of a timed entry, in the columns of the grid's layout; empty for
// an entry without a column.
geo::Rect PrintEntryBox(const CDayEntry& entry, const PrintLayout& pl, const PrintMetrics& pm, int columns);

}  // namespace dayview
