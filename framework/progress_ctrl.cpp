/*
 * Wraps the system progress bar; range and position are kept by the control and read back with
 * messages.
 */
#include "framework/progress_ctrl.h"

#include <commctrl.h>

namespace fw {

bool CProgressCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(PROGRESS_CLASSW, {}, style | WS_CHILD, rect, parent, id);
}

// PBM_SETRANGE32 takes full ints; PBM_SETRANGE would cut both limits to 16 bits.
void CProgressCtrl::SetRange(int lower, int upper) { Send(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  PBRANGE range{};
  // Both limits come through the structure; the return value carries just one of them.
  Send(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}

int CProgressCtrl::SetPos(int pos) { return static_cast<int>(Send(PBM_SETPOS, static_cast<WPARAM>(pos))); }

int CProgressCtrl::GetPos() const { return static_cast<int>(Send(PBM_GETPOS)); }

}  // namespace fw
