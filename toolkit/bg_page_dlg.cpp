#include "toolkit/bg_page_dlg.h"

#include <utility>

#include "toolkit/bind_controls.h"
#include "toolkit/theme.h"

CBgPageDlg::CBgPageDlg(UINT templateId) : CResizeDlg(templateId) {}

CBgPageDlg::CBgPageDlg(std::vector<BYTE> memoryTemplate) : CResizeDlg(std::move(memoryTemplate)) {}

void CBgPageDlg::BindPageControls() {
  BindControls(Handle(), BindStyle::kPageDialog, GetTheme(ThemeGroup::kPageDialog).colour);
}

bool CBgPageDlg::OnEraseBkgnd(HDC dc) {
  const ThemeSettings& theme = GetTheme(ThemeGroup::kPageDialog);
  if (!theme.picturePath.empty() && !picture_.IsLoaded()) picture_.Load(theme.picturePath);
  // The layout moves the placeholder, so its place is looked up each time.
  RECT panel{};
  if (HWND placeholder = GetItem(kPanelControlId)) {
    GetWindowRect(placeholder, &panel);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&panel), 2);
  }
  PaintBackground(dc, ClientRect(), theme.outerFill, theme.colour, &picture_, &panel, theme.colour);
  return true;
}

void CBgPageDlg::OnSize(UINT type, int cx, int cy) {
  CResizeDlg::OnSize(type, cx, cy);
  // The panel and a centred picture move with the size.
  Invalidate(true);
}

void CBgPageDlg::OnDestroy() {
  picture_.Free();
  CResizeDlg::OnDestroy();
}
