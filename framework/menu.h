#pragma once
// A menu owned by the object (loaded or created), or a view of one owned
// elsewhere (a sub-menu, a window's menu).
#include <windows.h>

#include <string>

namespace fw {

class CMenu {
 public:
  CMenu() = default;
  // A view: the menu is not destroyed with the object.
  explicit CMenu(HMENU view) : menu_(view) {}
  ~CMenu();
  CMenu(CMenu&& other) noexcept;
  CMenu& operator=(CMenu&& other) noexcept;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  bool Load(UINT id);
  bool CreatePopupMenu();
  // Takes ownership.
  void Attach(HMENU menu);
  // Gives up ownership.
  HMENU Detach();
  void Destroy();

  HMENU Handle() const { return menu_; }
  operator HMENU() const { return menu_; }

  int GetItemCount() const;
  // 0 for a separator, (UINT)-1 for a sub-menu.
  UINT GetItemId(int position) const;
  std::string GetItemText(int position) const;
  HMENU GetSubMenu(int position) const;
  bool AppendItem(UINT id, const std::string& text, UINT flags = MF_STRING);
  bool AppendSeparator();
  bool AppendPopup(HMENU popup, const std::string& text);
  // MF_BYCOMMAND or MF_BYPOSITION in flags.
  bool EnableItem(UINT item, bool enable, UINT flags = MF_BYCOMMAND);
  bool CheckItem(UINT item, bool check, UINT flags = MF_BYCOMMAND);
  UINT GetItemState(UINT item, UINT flags = MF_BYCOMMAND) const;

  // Shows the menu at a screen point; the command goes to the owner as
  // WM_COMMAND (the owner also gets WM_INITMENUPOPUP first).
  bool TrackPopup(UINT flags, int x, int y, HWND owner) const;
  // Loads the menu resource and tracks its sub-menu with left-button tracking.
  static bool TrackContextMenu(UINT menuId, int subMenu, POINT screenPt, HWND owner);

 private:
  HMENU menu_ = nullptr;
  bool owned_ = false;
};

}  // namespace fw
