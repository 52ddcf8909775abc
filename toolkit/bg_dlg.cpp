/*
 * Binds a modal dialog's controls as it opens, keeps the panel rectangle found there, and paints
 * theme colour, picture and panel at each erase until the window is destroyed.
 */
#include "toolkit/bg_dlg.h"

#include <utility>

#include "framework/resources.h"
#include "toolkit/bind_controls.h"
#include "toolkit/dialog_items.h"
#include "toolkit/theme.h"

CBgDlg::CBgDlg(UINT templateId, HWND parent) : fw::CDialog(templateId, parent) {}

CBgDlg::CBgDlg(std::vector<BYTE> memoryTemplate, HWND parent) : fw::CDialog(std::move(memoryTemplate), parent) {}

BOOL CBgDlg::OnInitDialog() {
  if (TemplateId() != 0) FillDialogItems(Handle(), fw::ResourceInstance(), static_cast<int>(TemplateId()));
  const BindResult bound = BindControls(Handle(), BindStyle::kDialog, GetTheme(ThemeGroup::kDialog).colour);
  frame_ = bound.frame;
  return fw::CDialog::OnInitDialog();
}

bool CBgDlg::OnEraseBkgnd(HDC dc) {
  const ThemeSettings& theme = GetTheme(ThemeGroup::kDialog);
  // A picture that fails to load is tried again at the next paint.
  if (!theme.picturePath.empty() && !picture_.IsLoaded()) picture_.Load(theme.picturePath);
  // Fill, outline and panel share one colour, so without a picture only the panel's black border
  // shows.
  PaintBackground(dc, ClientRect(), theme.colour, theme.colour, &picture_, &frame_, theme.colour);
  return true;
}

void CBgDlg::OnDestroy() {
  // Also gives back the picture's share in GDI+.
  picture_.Free();
  fw::CDialog::OnDestroy();
}
