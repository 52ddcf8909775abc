#include "views/common/view_draw.h"

#include "framework/rect.h"
#include "framework/text_draw.h"

namespace viewdraw {

void FillBox(HDC dc, const geo::Rect& r, HPEN pen, HBRUSH brush) {
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void FillOutlined(HDC dc, const geo::Rect& r, COLORREF fill) {
  SetDCBrushColor(dc, fill);
  FillBox(dc, r, static_cast<HPEN>(GetStockObject(BLACK_PEN)), static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FillPlain(HDC dc, const geo::Rect& r, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  const RECT rc = fw::ToRect(r);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Outline(HDC dc, const geo::Rect& r) {
  FillBox(dc, r, static_cast<HPEN>(GetStockObject(BLACK_PEN)), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

void TextIn(HDC dc, std::string_view text, const geo::Rect& r, UINT format) {
  RECT rc = fw::ToRect(r);
  fw::DrawTextUtf8(dc, text, rc, format);
}

}  // namespace viewdraw
