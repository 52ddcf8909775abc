/*
 * Works out the month grid from dates and numbers, with no window involved. FirstShownDate fixes
 * day 0, CoveredDays turns an entry into a range of day indexes counted from there, and FillCells
 * spreads these ranges over the lines of the days. The screen functions start from
 * MakeGridMetrics: CellRect and its companions go from day to pixels, HitDate and HitLine from
 * pixels back to day and line. The print functions do the same for a page with their own measures.
 */
#include "views/month/month_grid_logic.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace monthgrid {

CDatum FirstShownDate(const CDatum& month) {
  if (month.IsEmpty()) return CDatum();
  CDatum first(1, month.GetMonth(), month.GetYear());
  const int weekday = first.GetWeekday();  // 0 Monday
  // A month that starts on a Monday still gets a full week of the month before. 1 March 2024 is a
  // Friday (4), so the grid starts on 26 February; 1 April 2024 is a Monday (0), so it starts on
  // 25 March.
  first.SubtractDays(weekday == 0 ? kDaysPerWeek : weekday);
  return first;
}

DaySpan CoveredDays(const MonthEntry& entry, const CDatum& firstShown) {
  DaySpan span;
  if (!entry.Shown() || entry.Beginn.IsEmpty() || firstShown.IsEmpty()) return span;
  const int start = entry.Beginn.DaysSince(firstShown);
  int end = start;
  // A missing end, or one not after the start, counts as a single day.
  if (!entry.Ende.IsEmpty() && entry.Ende > entry.Beginn) end = entry.Ende.DaysSince(firstShown);
  // Tested before the clamping, which would otherwise pull an entry from outside onto the first or
  // last day. With 26 February as day 0, an entry from 24 to 28 February gives -2 to 2 and is cut
  // to 0 to 2.
  if (end < 0 || start >= kCells) return span;
  span.first = std::max(start, 0);
  span.last = std::min(end, kCells - 1);
  return span;
}

// Earlier entries get the upper lines, each day on its own, so a long entry can sit on different
// lines on different days.
void FillCells(const MonthEntry* entries, int count, const CDatum& firstShown, Cells& cells) {
  for (CellLines& lines : cells) lines.fill(kEmpty);
  count = std::clamp(count, 0, kMaxEntries);
  for (int i = 0; i < count; ++i) {
    const DaySpan span = CoveredDays(entries[i], firstShown);
    for (int day = span.first; day <= span.last; ++day) {
      CellLines& lines = cells[static_cast<size_t>(day)];
      auto free = std::find(lines.begin(), lines.end(), kEmpty);
      if (free != lines.end()) {
        *free = i;
      } else {
        // The mark replaces the entry that held the last line: with five entries on a day, the
        // first three stay and the fourth and fifth are both hidden. Further entries find no free
        // line and write the same mark.
        lines[kLines - 1] = kOverflow;
      }
    }
  }
}

// Cuts a range at the week ends. Days 5 to 15 give week 0 columns 5 to 6, week 1 columns 0 to 6
// and week 2 columns 0 to 1.
std::vector<WeekSegment> WeekSegments(const DaySpan& span) {
  std::vector<WeekSegment> segments;
  for (int day = span.first; day <= span.last;) {
    const int week = day / kDaysPerWeek;
    const int weekEnd = std::min(span.last, week * kDaysPerWeek + kDaysPerWeek - 1);
    segments.push_back(WeekSegment{week, day % kDaysPerWeek, weekEnd % kDaysPerWeek});
    day = weekEnd + 1;
  }
  return segments;
}

// ---- Screen geometry ------------------------------------------------------------

GridMetrics MakeGridMetrics(const geo::Rect& client, int lineHeight, int margin) {
  GridMetrics g;
  g.area = client.Inset(1, 1);
  if (g.area.right < g.area.left) g.area.right = g.area.left;
  if (g.area.bottom < g.area.top) g.area.bottom = g.area.top;
  // At least 1, so the cell height is at least 5 and the division for the visible rows cannot be
  // by zero.
  g.lineHeight = std::max(lineHeight, 1);
  g.margin = std::max(margin, 0);
  g.cellWidth = g.area.Width() / kDaysPerWeek;
  g.cellHeight = 5 * g.lineHeight;
  // The extra row is the one cut off at the bottom: 350 pixels with cells of 100 give 3 + 1 = 4.
  g.visibleRows = g.area.Height() / g.cellHeight + 1;
  return g;
}

// One more than the weeks need, because the last visible row may be cut off. With 4 visible rows
// the maximum is 3, which brings the last week up into row 2.
int ScrollMax(int visibleRows) { return std::max(0, kWeeks + 1 - visibleRows); }

int ClampScroll(int position, int visibleRows) { return std::clamp(position, 0, ScrollMax(visibleRows)); }

bool CanScrollUp(int position) { return position > 0; }

// True while another step stays within ScrollMax: with 4 visible rows, position 2 may still go to
// 3, and 3 may not.
bool CanScrollDown(int position, int visibleRows) { return position <= kWeeks - visibleRows; }

geo::Rect CellRect(const GridMetrics& g, int row, int column) {
  geo::Rect r;
  r.left = g.area.left + column * g.cellWidth;
  r.top = g.area.top + row * g.cellHeight;
  // The extra pixel makes neighbours share a border line. The last column ends at the area's edge
  // and so takes up what the division by seven left over.
  r.right = column == kDaysPerWeek - 1 ? g.area.right : r.left + g.cellWidth + 1;
  r.bottom = r.top + g.cellHeight + 1;
  return r;
}

int DayIndexAt(int row, int column, int scroll) { return (row + scroll) * kDaysPerWeek + column; }

geo::Rect BandRect(const geo::Rect& cell, int lineHeight) {
  return geo::Rect{cell.left, cell.top, cell.right, cell.top + lineHeight};
}

geo::Rect LineRect(const geo::Rect& cell, int lineHeight, int line) {
  const int bandBottom = cell.top + lineHeight;
  return geo::Rect{cell.left, bandBottom + line * lineHeight + 1, cell.right, bandBottom + (line + 1) * lineHeight - 1};
}

geo::Rect BarRect(const geo::Rect& cell, const GridMetrics& g, int line) {
  const geo::Rect l = LineRect(cell, g.lineHeight, line);
  return geo::Rect{cell.left + g.margin, l.top, cell.right - g.margin, l.bottom};
}

geo::Rect LineTextRect(const geo::Rect& cell, const GridMetrics& g, int line, bool done) {
  const geo::Rect l = LineRect(cell, g.lineHeight, line);
  return geo::Rect{cell.left + 2 * g.margin, l.top, cell.right - 2 * g.margin - (done ? kTickWidth : 0), l.bottom};
}

int TickX(const geo::Rect& text, int textWidth, int margin) {
  // Text from 10 to 90 with margin 3: a text 40 wide puts the tick at 56, one 80 wide is held at
  // 90, where LineTextRect has kept room for it.
  return std::min(text.left + textWidth + 2 * margin, text.right);
}

namespace {

// The column under x; the last column reaches to the area's right edge.
int ColumnAt(const GridMetrics& g, int x) {
  if (g.cellWidth <= 0 || x < 0 || x >= g.area.right) return -1;
  // Pixels left over from the division belong to the last column: with cells 99 wide, x = 696
  // gives 7 and is held at 6.
  return std::min(x / g.cellWidth, kDaysPerWeek - 1);
}

}  // namespace

DateHit HitDate(const GridMetrics& g, int scroll, int x, int y) {
  DateHit hit;
  const int column = ColumnAt(g, x);
  if (column < 0 || y < 0 || g.cellHeight <= 0) return hit;
  const int row = y / g.cellHeight;
  if (row >= kWeeks) return hit;
  const int day = DayIndexAt(row, column, scroll);
  if (day >= kCells) return hit;
  hit.dayIndex = day;
  // The band is the first line height of the cell: with cells of 100 and lines of 20, y = 215 is
  // 15 pixels into row 2 and hits it.
  hit.band = y - row * g.cellHeight < g.lineHeight;
  return hit;
}

LineHit HitLine(const GridMetrics& g, const Cells& cells, int scroll, int x, int y) {
  LineHit hit;
  if (!g.area.Contains(x, y)) return hit;
  const int column = ColumnAt(g, x);
  const int row = y / g.cellHeight;
  if (column < 0 || row >= kWeeks) return hit;
  const int day = DayIndexAt(row, column, scroll);
  if (day >= kCells) return hit;
  const geo::Rect cell = CellRect(g, row, column);
  const int L = g.lineHeight;
  for (int i = 0; i < kLines; ++i) {
    // Free lines cannot be hit, but the overflow mark can.
    if (cells[static_cast<size_t>(day)][static_cast<size_t>(i)] == kEmpty) continue;
    const geo::Rect line{cell.left + g.margin, cell.top + L + i * L, cell.left + g.cellWidth + 1 - g.margin,
                         cell.top + L + (i + 1) * L};
    if (line.Contains(x, y)) return LineHit{day, i};
  }
  return hit;
}

namespace {

// The first n characters of a UTF-8 text (umlauts stay whole).
std::string FirstCharacters(const std::string& text, int n) {
  size_t end = 0;
  while (end < text.size() && n > 0) {
    // Steps over the lead byte, then over its continuation bytes (binary 10xxxxxx). Two characters
    // of "Übung" are thus three bytes; a shorter text comes back whole.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    --n;
  }
  return text.substr(0, end);
}

}  // namespace

std::string BandText(const std::string& weekdayName, const CDatum& date) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), ". %02d.%02d", date.GetDay(), date.GetMonth());
  return FirstCharacters(weekdayName, 2) + digits;
}

std::string TitleText(const CDatum& month) {
  char year[16];
  std::snprintf(year, sizeof(year), " %04d", month.GetYear());
  return std::string(MonthName(month.GetMonth())) + year;
}

// Entries of other kinds keep their places: appointment 30, another kind, appointment 10 becomes
// 10, the other kind, 30. Equal keys may change their order, as an exchange can carry one past the
// other.
void SortAppointments(MonthEntry* entries, int count) {
  std::vector<int> places;
  for (int i = 0; i < count; ++i) {
    if (entries[i].Art == 0) places.push_back(i);
  }
  // An exchange sort over the appointments' own places.
  for (size_t a = 0; a + 1 < places.size(); ++a) {
    for (size_t b = a + 1; b < places.size(); ++b) {
      MonthEntry& x = entries[places[a]];
      MonthEntry& y = entries[places[b]];
      if (x.SortKey > y.SortKey) std::swap(x, y);
    }
  }
}

// ---- The printed month --------------------------------------------------------------

PrintGeometry LayoutPrintedMonth(const geo::Rect& page, int letterWidth) {
  PrintGeometry p;
  // The title takes one line and six weeks of five lines take 30, so two of the 33 stay free at
  // the bottom.
  p.lineHeight = page.Height() / 33;
  p.cellWidth = page.Width() / kDaysPerWeek;
  p.cellHeight = 5 * p.lineHeight;
  p.margin = letterWidth;
  p.title = geo::Rect{page.left, page.top, page.right, page.top + p.lineHeight};
  p.grid = geo::Rect{page.left, page.top + p.lineHeight, page.right, page.bottom};
  return p;
}

geo::Rect PrintCellRect(const PrintGeometry& p, int row, int column) {
  geo::Rect r;
  r.left = p.grid.left + column * p.cellWidth;
  r.top = p.grid.top + row * p.cellHeight;
  // The last column's outline stays on the page.
  r.right = std::min(r.left + p.cellWidth + 1, p.grid.right);
  r.bottom = r.top + p.cellHeight + 1;
  return r;
}

geo::Rect PrintBandRect(const geo::Rect& cell, const PrintGeometry& p) {
  return geo::Rect{cell.left, cell.top - 1, cell.right, cell.top + p.lineHeight};
}

geo::Rect PrintLineTextRect(const geo::Rect& cell, const PrintGeometry& p, int line) {
  const int b = p.lineHeight;
  // The same spacing as LineRect on the screen: the first line starts one band height below the
  // cell's top, with a pixel free above and below.
  const int v = cell.top + b + 1 + line * b;
  return geo::Rect{cell.left + 2 * p.margin, v, cell.right - 2 * p.margin, v + b - 2};
}

geo::Rect PrintBarRect(const geo::Rect& cell, const PrintGeometry& p, int line, int textHeight) {
  const int b = p.lineHeight;
  const int v = cell.top + b + 1 + line * b;
  const int quarter = textHeight / 4;
  int top = v + quarter;
  int bottom = v + b - 2 - quarter;
  // The bar is a quarter of the text height shorter at either end: lines of 100 and text of 80
  // give v + 20 to v + 78. If the quarter alone would use up the line, the bar fills it instead.
  if (quarter >= b - 2) {
    top = v;
    bottom = v + b - 2;
  }
  // Between those cases the edges can cross: lines of 12 with a quarter of 6 give top v + 6 and
  // bottom v + 4, which are exchanged.
  if (top > bottom) std::swap(top, bottom);
  return geo::Rect{cell.left + p.margin, top, cell.right - p.margin, bottom};
}

}  // namespace monthgrid
