#pragma once
// The up-down control. Its proposed changes arrive as UDN_DELTAPOS
// notifications (NMUPDOWN) at the parent.
#include "framework/window.h"

namespace fw {

class CSpinButtonCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  void SetRange(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  // false in *ok (when given) if the position is not valid.
  int GetPos(bool* ok = nullptr) const;
  HWND SetBuddy(HWND buddy);
  HWND GetBuddy() const;
};

}  // namespace fw
