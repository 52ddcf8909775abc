/*
 * Turns printer metrics and measured text sizes into a page layout, using only integer arithmetic
 * and no shared state. PrintArea builds on MarginRect to give the drawing rectangle. LineHeight
 * feeds RowsPerPage, whose result goes into both PageCount and PageRows; these two must get the
 * same value or rows are lost between pages.
 */
#include "printing/print_logic.h"

#include <algorithm>
#include <numeric>

namespace printing {

namespace {

// The printer's own arithmetic: 25 mm to the inch, not 25.4.
constexpr int kMmPerInch = 25;

// Multiplies before dividing, as 10 / 25 alone would be 0; 10 mm at 300 dpi gives 120. Fractions
// are cut off.
int MmToPixels(int mm, int dpi) { return mm * dpi / kMmPerInch; }

}  // namespace

geo::Rect MarginRect(const MarginsMm& m, const DeviceMetrics& d) {
  geo::Rect r;
  r.left = std::max(0, MmToPixels(m.left, d.dpiX) - d.offsetX);
  r.top = std::max(0, MmToPixels(m.top, d.dpiY) - d.offsetY);
  // The paper's unprintable right strip is physicalWidth - offsetX - width, and only the part of
  // the margin beyond it is taken off. With paper 2480, width 2380, offset 50 and margin 120, that
  // is 70, so right is 2310.
  r.right = d.width - std::max(0, MmToPixels(m.right, d.dpiX) + d.offsetX + d.width - d.physicalWidth);
  r.bottom = d.height - std::max(0, MmToPixels(m.bottom, d.dpiY) + d.offsetY + d.height - d.physicalHeight);
  return r;
}

geo::Rect PrintArea(const MarginsMm& wanted, const DeviceMetrics& d) {
  // Zero or negative counts as not given, so a caller cannot ask for a margin of 0.
  auto side = [](int mm) { return mm > 0 ? mm : kStandardMarginMm; };
  geo::Rect r = MarginRect(MarginsMm{side(wanted.left), side(wanted.top), side(wanted.right), side(wanted.bottom)}, d);
  const int insetX = MmToPixels(kPrintableInsetMm, d.dpiX);
  const int insetY = MmToPixels(kPrintableInsetMm, d.dpiY);
  r.left = std::max(r.left, insetX);
  r.top = std::max(r.top, insetY);
  r.right = std::min(r.right, d.width - insetX);
  r.bottom = std::min(r.bottom, d.height - insetY);
  // A device too small for the margins prints on what it has.
  if (r.right <= r.left || r.bottom <= r.top) return geo::Rect{0, 0, d.width, d.height};
  return r;
}

int TableWidth(const std::vector<int>& widths, int gap) {
  // size() is unsigned, so size() - 1 would wrap around for an empty list.
  const int gaps = widths.empty() ? 0 : gap * static_cast<int>(widths.size() - 1);
  return std::accumulate(widths.begin(), widths.end(), 0) + gaps;
}

FittedTable FitTable(int points, bool fitToWidth, int printableWidth, const WidthsAtSize& widthsAt,
                     const GapAtSize& gapAt) {
  auto at = [&](int size) { return FittedTable{size, widthsAt(size), gapAt ? gapAt(size) : 0}; };
  FittedTable table = at(points);
  while (fitToWidth && table.points >= kSmallestShrinkFrom &&
         TableWidth(table.widths, table.gap) > printableWidth + kFitSlack) {
    // Measures widths and gap afresh, since text need not scale evenly with the point size.
    table = at(table.points - 1);
  }
  return table;
}

int ColumnWidth(const std::vector<int>& textWidths, int halfA) {
  int widest = 0;
  for (int w : textWidths) widest = std::max(widest, w);
  return widest + halfA;
}

int LineHeight(int textHeight) {
  const int h = textHeight + textHeight / 5;
  return h == 0 ? 10 : h;
}

int RowsPerPage(int printableHeight, int lineHeight) {
  if (lineHeight <= 0) return 1;
  return std::max(1, printableHeight / lineHeight - kHeaderLines);
}

int PageCount(int rows, int rowsPerPage) {
  if (rows <= 0) return 0;
  rowsPerPage = std::max(1, rowsPerPage);
  // Rounds up: 28 rows at 27 per page make 2 pages.
  return (rows + rowsPerPage - 1) / rowsPerPage;
}

RowRange PageRows(int page, int rowsPerPage, int rows) {
  RowRange range;
  // Clamping both ends to rows makes a page past the last one an empty range.
  range.first = std::min(rows, (page - 1) * rowsPerPage);
  range.end = std::min(rows, page * rowsPerPage);
  return range;
}

geo::Rect Band(const geo::Rect& area, int lineHeight, int index) {
  geo::Rect r = area;
  r.top = area.top + index * lineHeight;
  r.bottom = r.top + lineHeight;
  return r;
}

std::string PageLabel(int page, int pageCount) {
  return "Seite " + std::to_string(page) + "/" + std::to_string(pageCount);
}

TextGrid MeasureTextGrid(int abqWidth, int abqHeight, int pageWidth, int pageHeight) {
  TextGrid g;
  g.charWidth = abqWidth / 3;
  g.lineHeight = abqHeight;
  g.charsPerLine = g.charWidth > 0 ? pageWidth / g.charWidth : 0;
  g.linesPerPage = g.lineHeight > 0 ? pageHeight / g.lineHeight : 0;
  return g;
}

}  // namespace printing
