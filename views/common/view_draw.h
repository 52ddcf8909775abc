#pragma once
// GDI drawing pieces of the calendar views (the day view, the month grid,
// the one-day list and their printed pages) over the portable layouts'
// rectangles. Each restores the pen and brush it selects; the DC brush
// colour stays as set.
#include <windows.h>

#include <string_view>

#include "geometry/rect.h"

namespace viewdraw {

// Drawn with this pen and filled with this brush.
void FillBox(HDC dc, const geo::Rect& r, HPEN pen, HBRUSH brush);
// A black outline filled in a colour (through the DC brush).
void FillOutlined(HDC dc, const geo::Rect& r, COLORREF fill);
// Filled in a colour (through the DC brush), no outline.
void FillPlain(HDC dc, const geo::Rect& r, COLORREF colour);
// A black outline; the inside stays as it is.
void Outline(HDC dc, const geo::Rect& r);
// UTF-8 text in a rectangle with DrawText's format flags, in the selected
// font and text colour.
void TextIn(HDC dc, std::string_view text, const geo::Rect& r, UINT format);

// The mark of an occurrence of a series before its text: a small circular
// arrow in the text colour, as high as two thirds of a line, its middle at
// `yMiddle`, starting at the text's left edge. Returns the text's new left
// edge (after the mark and a gap).
int SeriesMark(HDC dc, int left, int yMiddle, int lineHeight);
// The room the mark and its gap take before a text of that line height.
int SeriesMarkRoom(int lineHeight);

}  // namespace viewdraw
