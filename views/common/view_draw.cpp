/*
 * Turns layout rectangles into GDI calls. FillOutlined and Outline hand stock pens and brushes to
 * FillBox, which selects them around a single Rectangle call; FillPlain goes through FillRect and
 * selects nothing. SeriesMark draws an arc with a triangular head, and both it and SeriesMarkRoom
 * take their size from MarkSize, so a text measured with the room alone starts where the drawn
 * mark leaves off.
 */
#include "views/common/view_draw.h"

#include <algorithm>
#include <cmath>

#include "framework/gdi_object.h"
#include "framework/rect.h"
#include "framework/select_object.h"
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
  // The stock DC_BRUSH takes its colour from the DC, so there is no brush to create or delete
  // here.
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

namespace {

int MarkSize(int lineHeight) { return std::max(9, lineHeight * 3 / 4); }

}  // namespace

// A line height of 16 gives a mark of 12 and a gap of 6, so 18; a line height of 10 falls back to
// the minimum mark of 9 with a gap of 4, so 13.
int SeriesMarkRoom(int lineHeight) {
  const int size = MarkSize(lineHeight);
  return size + std::max(3, size / 2);
}

int SeriesMark(HDC dc, int left, int yMiddle, int lineHeight) {
  const int size = MarkSize(lineHeight);
  const int pen = size >= 14 ? 2 : 1;
  const COLORREF colour = GetTextColor(dc);
  // Half the pen stays inside the mark's size: size 12 with pen 1 gives a radius of 5.5.
  const double radius = (size - pen) / 2.0;
  const double cx = left + size / 2.0, cy = yMiddle;
  const auto at = [&](double degrees) {
    // Degrees count counterclockwise from the right; the sine is subtracted because y grows
    // downwards.
    const double a = degrees * 3.14159265358979 / 180.0;
    return POINT{static_cast<LONG>(std::lround(cx + radius * std::cos(a))),
                 static_cast<LONG>(std::lround(cy - radius * std::sin(a)))};
  };
  // A circle open at the upper right, like "↻": counterclockwise from the
  // top round to the right, the head at the top pointing into the gap.
  constexpr double kTop = 100, kRight = 10;
  {
    fw::CPen line = fw::MakePen(PS_SOLID, pen, colour);
    fw::CSelectObject selected(dc, line);
    const int l = static_cast<int>(std::lround(cx - radius)), t = static_cast<int>(std::lround(cy - radius));
    // Arc leaves out the right and bottom edge of its box, hence the extra pixel.
    const int extent = static_cast<int>(std::lround(2 * radius)) + 1;
    const POINT from = at(kTop), to = at(kRight);
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    Arc(dc, l, t, l + extent, t + extent, from.x, from.y, to.x, to.y);
  }
  {
    // A triangle pointing right: at size 12 its base reaches 3 pixels above and below the arc's
    // start and its tip 3 to the right.
    const LONG head = std::max(2, size / 4);
    const POINT top = at(kTop);
    const POINT points[3] = {POINT{top.x, top.y - head}, POINT{top.x + head, top.y}, POINT{top.x, top.y + head}};
    fw::CPen edge = fw::MakePen(PS_SOLID, 1, colour);
    fw::CBrush fill = fw::MakeSolidBrush(colour);
    fw::CSelectObject selectedPen(dc, edge);
    fw::CSelectObject selectedBrush(dc, fill);
    Polygon(dc, points, 3);
  }
  return left + SeriesMarkRoom(lineHeight);
}

}  // namespace viewdraw
