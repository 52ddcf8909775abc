#pragma once
// The enable, check and text state of one command's user interface item
// (menu item, toolbar button, status pane) during an update pass.
#include <windows.h>

#include <string>

namespace fw {

class CCmdTarget;

class CCmdUI {
 public:
  // Only records what the handlers set (status panes, queries).
  explicit CCmdUI(UINT id);
  static CCmdUI ForMenuItem(HMENU menu, UINT index, UINT id);
  static CCmdUI ForToolbarButton(HWND toolbar, UINT id);

  UINT Id() const { return id_; }

  void Enable(bool on = true);
  void SetCheck(int state = 1);  // 0 unchecked, 1 checked
  void SetText(const std::string& text);

  bool EnableChanged() const { return enableChanged_; }
  bool Enabled() const { return enabled_; }
  bool CheckChanged() const { return checkChanged_; }
  int Check() const { return check_; }
  bool TextChanged() const { return textChanged_; }
  const std::string& Text() const { return text_; }

  // Offers the item along the target's routing. The first target that has
  // an update or a command handler for the id decides; without any
  // handler the item is disabled when disableIfNoHandler is set.
  void DoUpdate(CCmdTarget& target, bool disableIfNoHandler = true);

 private:
  enum class Kind { Record, MenuItem, ToolbarButton };
  CCmdUI(Kind kind, UINT id);

  Kind kind_;
  UINT id_;
  HMENU menu_ = nullptr;
  UINT index_ = 0;
  HWND toolbar_ = nullptr;
  bool enableChanged_ = false;
  bool enabled_ = true;
  bool checkChanged_ = false;
  int check_ = 0;
  bool textChanged_ = false;
  std::string text_;
};

}  // namespace fw
