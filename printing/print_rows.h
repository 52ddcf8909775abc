#pragma once
// What PrintList needs from a list: its size, the width of each text as it
// prints, and the drawing of one row. The list controls provide it; row -1
// stands for the column-title row throughout.
#include <windows.h>

#include <vector>

namespace printing {

class IPrintRows {
 public:
  virtual ~IPrintRows() = default;
  virtual int PrintRowCount() const = 0;
  virtual int PrintColumnCount() const = 0;
  // Width of a cell's text (row -1: the column title) in the current font.
  virtual int MeasurePrintCell(HDC dc, int row, int column) = 0;
  // One row in the band; column widths from the left edge with the gap
  // between them; shaded rows alternate.
  virtual void DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                            bool shaded) = 0;
  // The line under the page header.
  virtual void DrawPrintSeparator(HDC dc, const RECT& rect) const = 0;
};

}  // namespace printing
