#include "views/day/day_draw.h"

namespace dayview {

void FillBox(HDC dc, const Rect& r, HPEN pen, HBRUSH brush) {
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void FillOutlined(HDC dc, const Rect& r, COLORREF fill) {
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc, fill);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void HLine(HDC dc, int x1, int x2, int y, HPEN pen) {
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
  SelectObject(dc, old);
}

void DrawEntryFrame(HDC dc, const Rect& box, int margin, COLORREF bar, COLORREF body) {
  FillOutlined(dc, Rect{box.left, box.top, box.left + 2 * margin + 1, box.bottom}, bar);
  FillOutlined(dc, Rect{box.left + 2 * margin, box.top, box.right, box.bottom}, body);
}

}  // namespace dayview
