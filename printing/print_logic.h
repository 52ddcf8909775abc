#pragma once
// The page maths of printing, without a device: margins in device pixels,
// the font size a list table is printed at, line bands, rows per page and
// page numbering. The print job and PrintList measure and draw; these
// functions decide.
#include <functional>
#include <string>
#include <vector>

#include "geometry/rect.h"

namespace printing {

// Paper orientation as the print dialog library takes it.
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

// What a printer reports about itself, in device pixels.
struct DeviceMetrics {
  int dpiX = 0;
  int dpiY = 0;
  int offsetX = 0;  // where the printable area starts on the paper
  int offsetY = 0;
  int width = 0;  // printable area
  int height = 0;
  int physicalWidth = 0;  // the whole paper
  int physicalHeight = 0;
};

// Page margins in millimetres, measured from the paper's edges.
struct MarginsMm {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Any() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
};

// Margins counted at 25 mm per inch from the paper edge, turned into the
// printable area's coordinates; never outside the printable area.
geo::Rect MarginRect(const MarginsMm& margins, const DeviceMetrics& device);

// Where every print draws. A side the caller gives a margin for keeps that
// margin from the paper's edge, any other side kStandardMarginMm; and no
// side comes closer than kPrintableInsetMm to the edge of the printable
// area, which a printer that reports the whole sheet as printable would
// otherwise cut.
constexpr int kStandardMarginMm = 10;
constexpr int kPrintableInsetMm = 3;
geo::Rect PrintArea(const MarginsMm& wanted, const DeviceMetrics& device);

// Column widths of the table at a font size; the fit loop asks for them.
using WidthsAtSize = std::function<std::vector<int>(int points)>;
// The gap between two columns at a font size (none without it).
using GapAtSize = std::function<int(int points)>;

struct FittedTable {
  int points = 0;
  std::vector<int> widths;
  int gap = 0;
};

// The columns side by side with the gap between each two of them.
int TableWidth(const std::vector<int>& widths, int gap);

// A table may be this much wider than the printable area before it shrinks.
constexpr int kFitSlack = 10;
// Shrinking goes one point at a time while the size is at least this.
constexpr int kSmallestShrinkFrom = 7;

// The size a list table prints at: when its columns at `points`, with the
// gaps between them, are wider than printableWidth + kFitSlack and fitting
// is on, one point smaller, until it fits or the size falls below
// kSmallestShrinkFrom (ends at 6).
FittedTable FitTable(int points, bool fitToWidth, int printableWidth, const WidthsAtSize& widthsAt,
                     const GapAtSize& gapAt = {});

// A column is as wide as its widest text (title or cell) plus half an "A".
int ColumnWidth(const std::vector<int>& textWidths, int halfA);

// A table line: the text height and a fifth of it; 10 when that is 0.
int LineHeight(int textHeight);

// Three lines of each page go to the header, the separator and the column
// titles; at least one row per page, however short the page.
constexpr int kHeaderLines = 3;
int RowsPerPage(int printableHeight, int lineHeight);
int PageCount(int rows, int rowsPerPage);

struct RowRange {
  int first = 0;
  int end = 0;  // exclusive
};
// The rows of page `page` (from 1).
RowRange PageRows(int page, int rowsPerPage, int rows);

// Line `index` (from 0) of the area, `lineHeight` high.
geo::Rect Band(const geo::Rect& area, int lineHeight, int index);

// "Seite 1/2".
std::string PageLabel(int page, int pageCount);

// What a new page measures with "Abq" in the current font.
struct TextGrid {
  int charWidth = 0;
  int lineHeight = 0;
  int charsPerLine = 0;
  int linesPerPage = 0;
};
TextGrid MeasureTextGrid(int abqWidth, int abqHeight, int pageWidth, int pageHeight);

}  // namespace printing
