/*
 * Paints a push button from the state the system passes in, keeping nothing but its three colours.
 * DrawItem lays down fill and frame, then the shadow edge when pressed, then the text in the
 * rectangle TextRect gives.
 */
#include "toolkit/new_button_ctrl.h"

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/text_draw.h"

bool CNewButtonCtrl::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

// For a client of 80 by 24, released gives 1, 1, 78, 22 and pressed 3, 3, 78, 22; the right and
// bottom stay, so centred text moves by about one pixel.
RECT CNewButtonCtrl::TextRect(const RECT& client, bool pressed) {
  if (pressed) {
    // Two further in at the top and left than released, inside the edge.
    return RECT{client.left + 3, client.top + 3, client.right - 2, client.bottom - 2};
  }
  return RECT{client.left + 1, client.top + 1, client.right - 2, client.bottom - 2};
}

void CNewButtonCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  const RECT client = dis.rcItem;
  const bool pressed = (dis.itemState & ODS_SELECTED) != 0;
  // Made before the state is saved: they must be deselected before they go.
  fw::CBrush fill = fw::MakeSolidBrush(background_);
  fw::CPen shadow = fw::MakePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  fw::CDcState state(dc);

  SelectObject(dc, fill);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, client.left, client.top, client.right, client.bottom);

  if (pressed) {
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    SelectObject(dc, shadow);
    MoveToEx(dc, inner.right - 1, inner.top, nullptr);
    LineTo(dc, inner.left, inner.top);
    // LineTo leaves out its end point, so the line stops just above the bottom frame.
    LineTo(dc, inner.left, inner.bottom);
  }

  const std::string text = GetText();
  if (!text.empty()) {
    RECT r = TextRect(client, pressed);
    const bool enabled = (dis.itemState & ODS_DISABLED) == 0;
    ::SetTextColor(dc, enabled ? text_ : disabledText_);
    SetBkMode(dc, TRANSPARENT);
    fw::DrawTextUtf8(dc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}
