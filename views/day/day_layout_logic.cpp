/*
 * Computes the rows, columns, boxes, hits and scroll limits of the day from plain numbers and
 * entries, without a window. LayoutColumns and LayoutStrip write their results into the entries,
 * and the box functions read them back, so a layout must run before boxes or hits are asked for.
 * The column count that LayoutColumns returns has to be passed on unchanged to EntryBox,
 * HitTestGrid and PrintEntryBox. Screen and print share the same rows and columns and differ only
 * in scale and margins.
 */
#include "views/day/day_layout_logic.h"

#include <algorithm>

namespace dayview {

Metrics MakeMetrics(int spaceWidth, int spaceHeight, int timeTextWidth) {
  Metrics m;
  m.margin = spaceWidth;
  m.textHeight = spaceHeight;
  m.timeColumnWidth = timeTextWidth;
  // Multiplies before dividing, so a text height of 17 gives 21.
  m.rowHeight = spaceHeight * 5 / 4;
  return m;
}

int RowOfTime(const CZeit& time) {
  if (time.IsNone()) return -1;
  return time.GetHour() * 2 + time.GetMinute() / 30;
}

// Taking off a minute keeps an end on the half hour out of the next row: 9:00 to 10:00 ends at
// 9:59, in row 19. An entry from 9:00 to 9:00 would end in row 17 and is lifted to its start row
// 18.
int EndRowOf(const CZeit& start, const CZeit& end) {
  const int startRow = RowOfTime(start);
  if (end.IsNone()) return startRow;
  CZeit last = end;
  last.SubtractMinutes(1);
  return std::max(RowOfTime(last), startRow);
}

// 8:00 to 17:00 leaves rows 16 to 33 unflagged. Without a begin, beginRow is -1 and no early row
// is flagged; without an end, no late one is.
RowFlags WorkingHoursRows(const CZeit& begin, const CZeit& end) {
  const int beginRow = RowOfTime(begin);
  int endRow = kRows - 1;
  if (!end.IsNone()) {
    CZeit last = end;
    last.SubtractMinutes(1);
    endRow = RowOfTime(last);
  }
  RowFlags flags{};
  for (int i = 0; i < kRows; ++i) flags[static_cast<size_t>(i)] = (i < beginRow || i > endRow) ? 1 : 0;
  return flags;
}

// For 8:00 to 17:00 the rows are 16 and 34. With 21 visible rows, 19 >= 18 holds and the target is
// 14; with 12 it is 16. With 40 visible rows the limit 48 - 40 cuts it to 8.
int WorkingHoursScrollTarget(int beginMinutes, int endMinutes, int visibleRows) {
  const int beginRow = beginMinutes / 30;
  const int endRow = endMinutes / 30;
  // Two rows of air above the working hours when the whole day fits.
  int target = (visibleRows - 2 >= endRow - beginRow) ? beginRow - 2 : beginRow;
  target = std::min(target, kRows - visibleRows);
  return std::max(target, 0);
}

// ---- Time grid --------------------------------------------------------------

int LayoutColumns(CDayEntry* entries, int count) {
  int slots[kRows][kSlots];
  // -1 marks a free slot; any other value is the index of the entry holding it.
  for (auto& row : slots) std::fill(std::begin(row), std::end(row), -1);

  // First pass: each entry takes the lowest slot that is free in all of its
  // rows. For entries in order of start time this is the first free slot of
  // the start row; for entries in any other order it never writes over a
  // slot another entry holds (the page adds them in file order).
  int highestSlot = -1;
  for (int i = 0; i < count; ++i) {
    CDayEntry& e = entries[i];
    if (!e.IsTimed()) continue;
    const int s = RowOfTime(e.Beginn);
    const int end = EndRowOf(e.Beginn, e.Ende);
    for (int c = 0; c < kSlots; ++c) {
      bool free = true;
      for (int r = s; r <= end && free; ++r) free = slots[r][c] == -1;
      if (!free) continue;
      for (int r = s; r <= end; ++r) slots[r][c] = i;
      highestSlot = std::max(highestSlot, c);
      break;
    }
  }

  int columns = std::max(1, highestSlot + 1);
  for (const auto& row : slots) {
    columns = std::max(columns, static_cast<int>(std::count_if(std::begin(row), std::end(row),
                                                               [](int v) { return v != -1; })));
  }

  // Second pass: column and span, the span as wide as the free slots to the
  // right allow in every row of the entry.
  for (int i = 0; i < count; ++i) {
    CDayEntry& e = entries[i];
    if (!e.IsTimed()) continue;
    const int s = RowOfTime(e.Beginn);
    const int end = EndRowOf(e.Beginn, e.Ende);
    // Stays -1 when the first pass found none of the slots free in all rows of the entry. EntryBox
    // and PrintEntryBox then return an empty box, so the entry is neither drawn nor hit.
    int column = -1;
    for (int c = 0; c < kSlots; ++c) {
      if (slots[s][c] == i) {
        column = c;
        break;
      }
    }
    int span = columns;
    if (column >= 0) {
      for (int r = s; r <= end; ++r) {
        int n = 1;
        // Counts free slots to the right up to the first taken one; the narrowest row decides.
        // With three columns, an entry in column 1 whose rows all have slot 2 free gets span 2,
        // but one taken slot 2 in a single row cuts it to 1.
        for (int k = column + 1; k < columns && slots[r][k] == -1; ++k) ++n;
        span = std::min(span, n);
      }
    }
    e.StartZeile = s;
    e.EndZeile = end;
    e.Spalte = column;
    e.Spannweite = span;
  }
  return columns;
}

// The extra row covers the one cut off at the bottom: 400 pixels at 20 per row give 21. A row
// height of 0 returns early to avoid dividing by it.
int GridVisibleRows(int clientHeight, int rowHeight) {
  if (rowHeight <= 0) return 0;
  return std::max(clientHeight, 0) / rowHeight + 1;
}

// The 1 makes up for the partly visible row: with 21 visible rows the limit is 28, and rows 28 to
// 47 fill the 20 whole places.
int GridScrollMax(int visibleRows) { return std::max(0, kRows + 1 - visibleRows); }

bool GridCanScrollUp(int firstRow) { return firstRow > 0; }

// Tests the row before the step, so the last step allowed goes from 27 to 28 with 21 visible rows,
// the same end as GridScrollMax.
bool GridCanScrollDown(int firstRow, int visibleRows) { return firstRow <= kRows - visibleRows; }

geo::Rect EntryBox(const CDayEntry& entry, const geo::Rect& client, const Metrics& m, int columns, int firstRow) {
  if (!entry.IsTimed() || entry.Spalte < 0 || columns <= 0) return geo::Rect{};
  const int areaLeft = client.left + m.timeColumnWidth;
  const int w = (client.right - areaLeft) / columns;
  geo::Rect box;
  box.left = areaLeft + w * entry.Spalte + m.margin;
  // A box reaching the last column ends at the client edge, which takes up the division remainder:
  // 350 pixels in 3 columns give 116 each and leave 2. Other boxes stop one margin short of the
  // next column; the 2 margins include the one already in box.left.
  box.right = (entry.Spalte + entry.Spannweite == columns) ? client.right - m.margin
                                                            : box.left + w * entry.Spannweite - 2 * m.margin;
  box.top = client.top + m.rowHeight * (entry.StartZeile - firstRow) + 1;
  // Ends above the row's bottom line, which the grid draws one pixel further down.
  box.bottom = client.top + m.rowHeight * (entry.EndZeile - firstRow + 1) - 2;
  return box;
}

bool GridTextWraps(const CDayEntry& entry, int textWidth, int lineWidth) {
  return textWidth > lineWidth - 10 && entry.EndZeile - entry.StartZeile >= 2;
}

Hit HitTestGrid(const CDayEntry* entries, int count, const geo::Rect& client, const Metrics& m, int columns,
                int firstRow, int x, int y) {
  Hit hit;
  if (m.rowHeight <= 0) return hit;
  const int dy = y - client.top;
  if (dy < 0 || dy >= client.bottom) return hit;
  const int row = dy / m.rowHeight + firstRow;
  if (row < 0 || row >= kRows) return hit;
  hit.row = row;
  // The row stays set when an entry is hit too; where boxes overlap, the lowest index wins.
  for (int i = 0; i < count; ++i) {
    if (EntryBox(entries[i], client, m, columns, firstRow).Contains(x, y)) {
      hit.entry = i;
      break;
    }
  }
  return hit;
}

// ---- All-day strip and container -------------------------------------------

int CountAllDay(const CDayEntry* entries, int count) {
  return static_cast<int>(std::count_if(entries, entries + count, [](const CDayEntry& e) { return e.IsAllDay(); }));
}

int LayoutStrip(CDayEntry* entries, int count) {
  int k = 0;
  for (int i = 0; i < count; ++i) {
    CDayEntry& e = entries[i];
    if (!e.IsAllDay()) continue;
    // Rows follow array order and count only all-day entries, so a timed entry in between leaves
    // no gap.
    e.StartZeile = e.EndZeile = k++;
    e.Spalte = 0;
    e.Spannweite = 1;
  }
  return k;
}

int StripVisibleRows(int clientHeight, int rowHeight) { return GridVisibleRows(clientHeight, rowHeight); }

// Allows for the partly visible row like GridScrollMax: 8 entries with 7 visible rows can scroll
// to row 2.
int StripScrollMax(int allDayCount, int visibleRows) { return std::max(0, allDayCount - visibleRows + 1); }

geo::Rect StripEntryBox(const CDayEntry& entry, const geo::Rect& client, const Metrics& m, int firstRow) {
  if (!entry.IsAllDay()) return geo::Rect{};
  const int k = entry.StartZeile - firstRow;
  geo::Rect box;
  box.left = client.left + m.timeColumnWidth + m.margin;
  box.right = client.right - m.margin;
  box.top = client.top + m.rowHeight * k + 1;
  box.bottom = client.top + m.rowHeight * (k + 1) - 2;
  return box;
}

int HitTestStrip(const CDayEntry* entries, int count, const geo::Rect& client, const Metrics& m, int firstRow, int x,
                 int y) {
  for (int i = 0; i < count; ++i) {
    if (StripEntryBox(entries[i], client, m, firstRow).Contains(x, y)) return i;
  }
  return -1;
}

// The grid starts where the strip ends: with top 0, three entries and 20 pixel rows, the strip
// runs from 1 to 63 and the grid begins at 63. Above kMaxStripRows entries the strip grows no
// further.
ContainerLayout LayoutContainer(const geo::Rect& client, int allDayCount, int rowHeight) {
  const int n = std::min(std::max(allDayCount, 0), kMaxStripRows);
  ContainerLayout out;
  out.grid.left = client.left + 1;
  out.grid.right = client.right - 1;
  out.grid.top = n > 0 ? client.top + n * rowHeight + 3 : client.top + 1;
  out.grid.bottom = client.bottom - 1;
  out.stripVisible = n > 0;
  out.strip.left = client.left + 1;
  out.strip.right = client.right - 1;
  if (n > 0) {
    out.strip.top = client.top + 1;
    out.strip.bottom = out.strip.top + n * rowHeight + 2;
  } else {
    // Still a rectangle of one row's height, but it overlaps the grid; stripVisible tells whether
    // the strip has a place.
    out.strip.top = client.top;
    out.strip.bottom = client.top + rowHeight;
  }
  return out;
}

// ---- Printed day ------------------------------------------------------------

PrintMetrics MakePrintMetrics(int spaceHeight12, int spaceWidth12, int timeTextWidth12, int letterHeight9) {
  PrintMetrics pm;
  pm.H = spaceHeight12;
  pm.S = spaceWidth12;
  pm.T = timeTextWidth12;
  pm.inset = (spaceHeight12 - letterHeight9) / 5;
  return pm;
}

// The 50 is the two rows above the all-day part plus the 48 time rows. With H 50, page top 0 and
// two all-day entries, the grid starts at 200 and the frame ends at 2600, right below the last
// time row.
PrintLayout LayoutPrintedDay(const geo::Rect& page, const PrintMetrics& pm, int allDayCount) {
  PrintLayout pl;
  pl.left = page.left + 2 * pm.H;
  pl.right = page.right - 2 * pm.H;
  pl.title = geo::Rect{pl.left, page.top + pm.H, pl.right, page.top + 2 * pm.H};
  pl.allDayCount = std::max(allDayCount, 0);
  pl.allDayTop = page.top + 2 * pm.H;
  pl.gridTop = page.top + pm.H * (pl.allDayCount + 2);
  pl.frame = geo::Rect{pl.left, page.top + 2 * pm.H - 1, pl.right, page.top + pm.H * (pl.allDayCount + 50)};
  return pl;
}

geo::Rect PrintAllDayRow(const PrintLayout& pl, const PrintMetrics& pm, int index) {
  return geo::Rect{pl.left, pl.allDayTop + pm.H * index, pl.right, pl.allDayTop + pm.H * (index + 1)};
}

geo::Rect PrintTimeRow(const PrintLayout& pl, const PrintMetrics& pm, int row) {
  return geo::Rect{pl.left, pl.gridTop + pm.H * row, pl.right, pl.gridTop + pm.H * (row + 1)};
}

geo::Rect PrintEntryBox(const CDayEntry& entry, const PrintLayout& pl, const PrintMetrics& pm, int columns) {
  if (!entry.IsTimed() || entry.Spalte < 0 || columns <= 0) return geo::Rect{};
  const int areaLeft = pl.left + pm.T;
  const int a = (pl.right - areaLeft) / columns;
  geo::Rect box;
  box.left = areaLeft + a * entry.Spalte + pm.S;
  // As on screen, the last column runs to the right edge so that the division remainder leaves no
  // gap.
  box.right = (entry.Spalte + entry.Spannweite == columns) ? pl.right - pm.S
                                                            : areaLeft + a * (entry.Spalte + entry.Spannweite) - pm.S;
  box.top = pl.gridTop + pm.H * entry.StartZeile + pm.inset;
  box.bottom = pl.gridTop + pm.H * (entry.EndZeile + 1) - pm.inset;
  return box;
}

}  // namespace dayview
