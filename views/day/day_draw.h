#pragma once
// Drawing pieces shared by the time grid, the all-day strip and the printed
// day.
#include <windows.h>

#include <string>

#include "views/day/day_layout_logic.h"

namespace dayview {

inline RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A rectangle drawn with this pen and filled with this brush.
void FillBox(HDC dc, const Rect& r, HPEN pen, HBRUSH brush);
// A rectangle with a black outline, filled in a colour (through the DC brush).
void FillOutlined(HDC dc, const Rect& r, COLORREF fill);
void HLine(HDC dc, int x1, int x2, int y, HPEN pen);

// The box of an entry: the bar at the left (2 x margin + 1 wide) in the bar
// colour and the body in the box colour, both outlined black.
void DrawEntryFrame(HDC dc, const Rect& box, int margin, COLORREF bar, COLORREF body);

}  // namespace dayview
