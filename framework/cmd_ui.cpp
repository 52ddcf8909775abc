/*
 * Each setter records its value with a changed flag, then passes it to the native item if the
 * object stands for a menu item or a toolbar button. An object of the record kind stops after the
 * first step, and its owner reads the outcome through the getters. Menu items are addressed by
 * position, toolbar buttons by command id.
 */
#include "framework/cmd_ui.h"

#include <commctrl.h>

#include "framework/text.h"

namespace fw {

CCmdUI::CCmdUI(UINT id) : kind_(Kind::Record), id_(id) {}

CCmdUI::CCmdUI(Kind kind, UINT id) : kind_(kind), id_(id) {}

CCmdUI CCmdUI::ForMenuItem(HMENU menu, UINT index, UINT id) {
  CCmdUI ui(Kind::MenuItem, id);
  ui.menu_ = menu;
  ui.index_ = index;
  return ui;
}

CCmdUI CCmdUI::ForToolbarButton(HWND toolbar, UINT id) {
  CCmdUI ui(Kind::ToolbarButton, id);
  ui.toolbar_ = toolbar;
  return ui;
}

void CCmdUI::Enable(bool on) {
  enableChanged_ = true;
  enabled_ = on;
  if (kind_ == Kind::MenuItem) {
    EnableMenuItem(menu_, index_, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (kind_ == Kind::ToolbarButton) {
    SendMessageW(toolbar_, TB_ENABLEBUTTON, id_, MAKELPARAM(on ? TRUE : FALSE, 0));
  }
}

void CCmdUI::SetCheck(int state) {
  checkChanged_ = true;
  check_ = state;
  if (kind_ == Kind::MenuItem) {
    CheckMenuItem(menu_, index_, MF_BYPOSITION | (state ? MF_CHECKED : MF_UNCHECKED));
  } else if (kind_ == Kind::ToolbarButton) {
    SendMessageW(toolbar_, TB_CHECKBUTTON, id_, MAKELPARAM(state ? TRUE : FALSE, 0));
  }
}

void CCmdUI::SetText(const std::string& text) {
  textChanged_ = true;
  text_ = text;
  // For a toolbar button the text is only recorded; its native label stays as it is.
  if (kind_ == Kind::MenuItem) {
    std::wstring wide = Widen(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = wide.data();
    SetMenuItemInfoW(menu_, index_, TRUE, &info);
  }
}


}  // namespace fw
