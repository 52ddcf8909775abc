/*
 * Prepares a settings page as it opens and paints its background from the property page theme.
 * Binding supplies the panel rectangle that later erases draw, and a picture, if the theme names
 * one, is held until the page is destroyed.
 */
#include "toolkit/bg_property_page.h"

#include <utility>

#include "framework/resources.h"
#include "toolkit/bind_controls.h"
#include "toolkit/dialog_items.h"
#include "toolkit/theme.h"

CBgPropertyPage::CBgPropertyPage(UINT templateId, const std::string& caption)
    : fw::CPropertyPage(templateId, caption) {}

CBgPropertyPage::CBgPropertyPage(std::vector<BYTE> memoryTemplate, const std::string& caption)
    : fw::CPropertyPage(std::move(memoryTemplate), caption) {}

BOOL CBgPropertyPage::OnInitDialog() {
  // Number 0 names no template resource, so there are no items to look up.
  if (TemplateId() != 0) FillDialogItems(Handle(), fw::ResourceInstance(), static_cast<int>(TemplateId()));
  const BindResult bound =
      BindControls(Handle(), BindStyle::kPropertyPage, GetTheme(ThemeGroup::kPropertyPage).colour);
  frame_ = bound.frame;
  return fw::CPropertyPage::OnInitDialog();
}

bool CBgPropertyPage::OnEraseBkgnd(HDC dc) {
  const ThemeSettings& theme = GetTheme(ThemeGroup::kPropertyPage);
  if (!theme.picturePath.empty() && !picture_.IsLoaded()) picture_.Load(theme.picturePath);
  // Without a panel frame_ stays all zero, and an empty panel is not drawn.
  PaintBackground(dc, ClientRect(), theme.colour, theme.colour, &picture_, &frame_, theme.colour);
  return true;
}

void CBgPropertyPage::OnDestroy() {
  picture_.Free();
  fw::CPropertyPage::OnDestroy();
}
