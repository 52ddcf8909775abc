#pragma once
// Drawing pieces of the time grid, the all-day strip and the printed day;
// the general ones are in views/common/view_draw.h.
#include <windows.h>

#include "geometry/rect.h"

namespace dayview {

void HLine(HDC dc, int x1, int x2, int y, HPEN pen);

// The box of an entry: the bar at the left (2 x margin + 1 wide) in the bar
// colour and the body in the box colour, both outlined black.
void DrawEntryFrame(HDC dc, const geo::Rect& box, int margin, COLORREF bar, COLORREF body);

}  // namespace dayview
