/*
 * Wraps the system up-down control through its 32-bit messages, so range and position are not held
 * to 16 bits. The values stay in the control.
 */
#include "framework/spin_button_ctrl.h"

#include <commctrl.h>

namespace fw {

bool CSpinButtonCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(UPDOWN_CLASSW, {}, style | WS_CHILD, rect, parent, id);
}

void CSpinButtonCtrl::SetRange(int lower, int upper) { Send(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

// Returns the position before the change.
int CSpinButtonCtrl::SetPos(int pos) { return static_cast<int>(Send(UDM_SETPOS32, 0, pos)); }

int CSpinButtonCtrl::GetPos(bool* ok) const {
  BOOL failed = FALSE;
  const int pos = static_cast<int>(Send(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
  // The control reports an error flag, not success, hence the inversion; pos is returned either
  // way.
  if (ok) *ok = !failed;
  return pos;
}

// Returns the earlier buddy, null if there was none.
HWND CSpinButtonCtrl::SetBuddy(HWND buddy) {
  return reinterpret_cast<HWND>(Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)));
}

HWND CSpinButtonCtrl::GetBuddy() const { return reinterpret_cast<HWND>(Send(UDM_GETBUDDY)); }

}  // namespace fw
