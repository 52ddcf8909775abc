#pragma once
// A push button, check box or radio button.
#include "framework/window.h"

namespace fw {

class CButton : public CWnd {
 public:
  bool Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, UINT id);
  int GetCheck() const;
  void SetCheck(int state);
  // BST_PUSHED, BST_FOCUS, ... of the button's state.
  UINT GetState() const;
  void SetState(bool pushed);
  // As if the user clicked it: the parent gets the click notification.
  void Click();
};

}  // namespace fw
