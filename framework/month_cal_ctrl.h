#pragma once
// The month calendar control (single selection). A day picked by the user
// arrives as MCN_SELECT at the parent; MCN_SELCHANGE also comes when the
// shown month changes.
#include <windows.h>

#include "framework/window.h"

namespace fw {

class CMonthCalCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  bool GetCurSel(SYSTEMTIME& day) const;
  bool SetCurSel(const SYSTEMTIME& day);
  // Limits the selectable days; a null bound is open.
  bool SetRange(const SYSTEMTIME* first, const SYSTEMTIME* last);
  // Size that shows one whole month.
  bool GetMinReqRect(RECT& rect) const;
};

}  // namespace fw
