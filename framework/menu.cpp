/*
 * Wraps a menu handle together with a flag that tells whether the object has to destroy it. Load
 * and CreatePopupMenu hand their new menu to Attach, which drops the previous one and takes
 * ownership, while Detach and moving leave the source object empty. The item methods pass their
 * arguments on to the Windows menu functions.
 */
#include "framework/menu.h"

#include <utility>
#include <vector>

#include "framework/resources.h"
#include "framework/text.h"

namespace fw {

CMenu::~CMenu() { Destroy(); }

CMenu::CMenu(CMenu&& other) noexcept
    : menu_(std::exchange(other.menu_, nullptr)), owned_(std::exchange(other.owned_, false)) {}

CMenu& CMenu::operator=(CMenu&& other) noexcept {
  if (this != &other) {
    Destroy();
    menu_ = std::exchange(other.menu_, nullptr);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

void CMenu::Destroy() {
  if (menu_ && owned_) DestroyMenu(menu_);
  menu_ = nullptr;
  owned_ = false;
}

bool CMenu::Load(UINT id) {
  // Loaded into a local first, so a failure leaves the current menu in place.
  HMENU menu = LoadMenuW(ResourceInstance(), MAKEINTRESOURCEW(id));
  if (!menu) return false;
  Attach(menu);
  return true;
}

bool CMenu::CreatePopupMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return false;
  Attach(menu);
  return true;
}

void CMenu::Attach(HMENU menu) {
  Destroy();
  menu_ = menu;
  owned_ = menu != nullptr;
}

HMENU CMenu::Detach() {
  owned_ = false;
  return std::exchange(menu_, nullptr);
}

int CMenu::GetItemCount() const { return menu_ ? GetMenuItemCount(menu_) : 0; }

UINT CMenu::GetItemId(int position) const { return GetMenuItemID(menu_, position); }

std::string CMenu::GetItemText(int position) const {
  // The first call only measures, without the terminator: "Open" gives 4 and needs a buffer of 5.
  const int length = GetMenuStringW(menu_, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  GetMenuStringW(menu_, static_cast<UINT>(position), buffer.data(), length + 1, MF_BYPOSITION);
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(length)));
}

HMENU CMenu::GetSubMenu(int position) const { return ::GetSubMenu(menu_, position); }

bool CMenu::AppendItem(UINT id, const std::string& text, UINT flags) {
  return AppendMenuW(menu_, flags, id, Widen(text).c_str()) != FALSE;
}

bool CMenu::AppendSeparator() { return AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr) != FALSE; }

bool CMenu::AppendPopup(HMENU popup, const std::string& text) {
  // Once appended, the popup is destroyed along with this menu, so a CMenu that owns it has to
  // Detach it.
  return AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), Widen(text).c_str()) != FALSE;
}

bool CMenu::EnableItem(UINT item, bool enable, UINT flags) {
  // The call returns the previous state, or -1 when the item does not exist, so setting a state
  // the item already has also succeeds.
  return EnableMenuItem(menu_, item, flags | (enable ? MF_ENABLED : MF_GRAYED)) != -1;
}

bool CMenu::CheckItem(UINT item, bool check, UINT flags) {
  return CheckMenuItem(menu_, item, flags | (check ? MF_CHECKED : MF_UNCHECKED)) != static_cast<DWORD>(-1);
}

UINT CMenu::GetItemState(UINT item, UINT flags) const { return GetMenuState(menu_, item, flags); }

bool CMenu::TrackPopup(UINT flags, int x, int y, HWND owner) const {
  return menu_ && TrackPopupMenu(menu_, flags, x, y, 0, owner, nullptr) != FALSE;
}

bool CMenu::TrackContextMenu(UINT menuId, int subMenu, POINT screenPt, HWND owner) {
  CMenu menu;
  if (!menu.Load(menuId)) return false;
  // Only a view, since the sub-menu belongs to the loaded menu, which stays alive until tracking
  // has ended.
  CMenu popup(menu.GetSubMenu(subMenu));
  if (!popup.Handle()) return false;
  // The owner must be in front or the menu does not close on a click outside.
  SetForegroundWindow(owner);
  const bool shown = popup.TrackPopup(TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPt.x, screenPt.y, owner);
  // The posted message forces a switch back to the owner's message loop; without it the next menu
  // may close as soon as it appears.
  PostMessageW(owner, WM_NULL, 0, 0);
  return shown;
}

}  // namespace fw
