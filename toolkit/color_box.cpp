/*
 * Keeps each row's colour in its item data, from which DrawColorRow paints the swatch.
 */
#include "toolkit/color_box.h"

#include "toolkit/color_list.h"

int CColorBox::InsertItem(int index, const std::string& text, COLORREF colour) {
  const int row = InsertString(index, text);
  if (row < 0) return -1;
  SetItemData(row, static_cast<LPARAM>(colour));
  return row;
}

void CColorBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  // Item -1 means there is no row to draw.
  if (static_cast<int>(dis.itemID) < 0) return;
  DrawColorRow(dis, GetLBText(static_cast<int>(dis.itemID)));
}
