#pragma once
// What the entry dialog tests share: posted presses (a message box or a
// picker opened by the press then runs outside the driver's step), typing
// into fields, and a dialog that records its messages before showing them.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "tests/framework/gui_support.h"

namespace dlgtest {

inline void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void Type(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextW(dialog, id, fw::Widen(text).c_str());
}

inline std::string Text(HWND dialog, int id) { return guitest::TextOf(GetDlgItem(dialog, id)); }

inline int FocusId() { return GetDlgCtrlID(GetFocus()); }

// Moves the focus the way Tab or a click does: the edit left gets its
// kill-focus notification with the new window already focused.
inline void FocusTo(HWND dialog, int id) { SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE); }

// A dialog class whose messages are recorded and then shown for real.
template <class Dialog>
class Recording : public Dialog {
 public:
  using Dialog::Dialog;
  std::vector<std::string> messages;

 protected:
  int ShowMessage(const std::string& markup, UINT flags) override {
    messages.push_back(markup);
    return Dialog::ShowMessage(markup, flags);
  }
};

// Saves a picture of the dialog when LUMIDAR_SHOT_DIR is set.
inline void Shot(HWND dialog, const char* name) {
  guitest::PumpUntilPainted(dialog);
  guitest::SaveShot(dialog, name);
}

}  // namespace dlgtest
