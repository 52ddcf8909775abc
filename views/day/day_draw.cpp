/*
 * Draws the horizontal lines and entry frames with plain GDI calls.
 */
#include "views/day/day_draw.h"

#include "views/common/view_draw.h"

namespace dayview {

// LineTo leaves out the end point, so x2 itself stays unpainted.
void HLine(HDC dc, int x1, int x2, int y, HPEN pen) {
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
  SelectObject(dc, old);
}

// Bar and body overlap by one pixel column and so share one outline between them.
void DrawEntryFrame(HDC dc, const geo::Rect& box, int margin, COLORREF bar, COLORREF body) {
  viewdraw::FillOutlined(dc, geo::Rect{box.left, box.top, box.left + 2 * margin + 1, box.bottom}, bar);
  viewdraw::FillOutlined(dc, geo::Rect{box.left + 2 * margin, box.top, box.right, box.bottom}, body);
}

}  // namespace dayview
