/*
 * Stores a colour with each list row and draws the row from it: the swatch is placed by the row
 * height, and the name takes the rest of the width.
 */
#include "toolkit/color_list.h"

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/text_draw.h"

// The right edge lies 4/3 of the swatch's height from the row's left edge. A row 16 high gives a
// swatch 12 high whose right edge is at (64 - 16) / 3 = 16, so it is 14 wide.
RECT ColorSwatchRect(const RECT& row) {
  const int h = row.bottom - row.top;
  return RECT{row.left + 2, row.top + 2, row.left + (4 * h - 16) / 3, row.bottom - 2};
}

void DrawColorRow(const DRAWITEMSTRUCT& dis, const std::string& text) {
  HDC dc = dis.hDC;
  fw::CBrush swatchBrush = fw::MakeSolidBrush(static_cast<COLORREF>(dis.itemData));
  fw::CDcState state(dc);

  const RECT swatch = ColorSwatchRect(dis.rcItem);
  SelectObject(dc, swatchBrush);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);

  RECT textRect{swatch.right + 4, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  // Opaque: only the area behind the characters takes the colour.
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, OPAQUE);
  fw::DrawTextUtf8(dc, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

int CColorList::InsertItem(int index, const std::string& text, COLORREF colour) {
  const int row = InsertString(index, text);
  // The list box reports failure with different negative values; callers see only -1.
  if (row < 0) return -1;
  SetItemData(row, static_cast<LPARAM>(colour));
  return row;
}

void CColorList::DrawItem(const DRAWITEMSTRUCT& dis) {
  if (static_cast<int>(dis.itemID) < 0) return;
  DrawColorRow(dis, GetText(static_cast<int>(dis.itemID)));
}
