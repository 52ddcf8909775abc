/*
 * Paints the settings sheet and its tab control in one theme colour. The opening sheet gives the
 * colour to the tab object before attaching it to the tab window, so the object's erase and item
 * drawing have it from the first message on. The sheet's own erase loads the picture when needed.
 */
#include "toolkit/bg_property_sheet.h"

#include <commctrl.h>

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/text_draw.h"
#include "toolkit/theme.h"

namespace {

// The pen has the brush's colour because Rectangle draws its border with the current pen, which
// would otherwise show as an edge.
void FillWithPen(HDC dc, const RECT& r, COLORREF colour) {
  fw::CBrush brush = fw::MakeSolidBrush(colour);
  fw::CPen pen = fw::MakePen(PS_SOLID, 1, colour);
  fw::CDcState state(dc);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

bool CBgTabCtrl::OnEraseBkgnd(HDC dc) {
  RECT first{};
  if (GetItemCount() > 0 && GetItemRect(0, first)) {
    RECT below = ClientRect();
    below.top = first.bottom;
    if (below.bottom > below.top) FillWithPen(dc, below, colour_);
  }
  return true;
}

void CBgTabCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  RECT r = dis.rcItem;
  // The fill and the text box both grow: a tab from 0 to 20 is filled to 22 and its text centred
  // on 11 instead of 10.
  if (static_cast<int>(dis.itemID) == GetCurSel()) r.bottom += 2;
  FillWithPen(dc, r, colour_);
  const std::string text = GetItemText(static_cast<int>(dis.itemID), 200);
  fw::CDcState state(dc);
  if (HFONT font = GetFont()) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  fw::DrawTextUtf8(dc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CBgPropertySheet::CBgPropertySheet(const std::string& caption, HWND parent) : fw::CPropertySheet(caption, parent) {}

void CBgPropertySheet::OnInitSheet() {
  fw::CPropertySheet::OnInitSheet();
  tab_.SetColor(GetTheme(ThemeGroup::kPropertySheet).colour);
  HWND tab = GetItem(kTabControlId);
  if (!tab) tab = GetTabControl();
  if (tab && tab_.SubclassWindow(tab)) {
    // This style makes the control request each tab through WM_DRAWITEM; the repaint after it
    // replaces tabs already drawn the standard way.
    tab_.ModifyStyle(0, TCS_OWNERDRAWFIXED);
    tab_.Invalidate();
  }
}

bool CBgPropertySheet::OnEraseBkgnd(HDC dc) {
  const ThemeSettings& theme = GetTheme(ThemeGroup::kPropertySheet);
  if (!theme.picturePath.empty() && !picture_.IsLoaded()) picture_.Load(theme.picturePath);
  PaintBackground(dc, ClientRect(), theme.colour, theme.colour, &picture_, nullptr, theme.colour);
  return true;
}

void CBgPropertySheet::OnDestroy() {
  picture_.Free();
  fw::CPropertySheet::OnDestroy();
}
