/*
 * Wraps the system month calendar by turning each call into one MCM message, so the selection and
 * the limits live in the control alone.
 */
#include "framework/month_cal_ctrl.h"

#include <commctrl.h>

namespace fw {

bool CMonthCalCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(MONTHCAL_CLASSW, {}, style | WS_CHILD, rect, parent, id);
}

bool CMonthCalCtrl::GetCurSel(SYSTEMTIME& day) const {
  // Cleared first, so day holds no stale date if the control fills nothing in.
  day = SYSTEMTIME{};
  return Send(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day)) != 0;
}

bool CMonthCalCtrl::SetCurSel(const SYSTEMTIME& day) {
  SYSTEMTIME copy = day;
  return Send(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&copy)) != 0;
}

bool CMonthCalCtrl::SetRange(const SYSTEMTIME* first, const SYSTEMTIME* last) {
  // With only first given, flags is GDTR_MIN and the zeroed range[1] is ignored.
  SYSTEMTIME range[2] = {};
  WPARAM flags = 0;
  if (first) {
    range[0] = *first;
    flags |= GDTR_MIN;
  }
  if (last) {
    range[1] = *last;
    flags |= GDTR_MAX;
  }
  return Send(MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)) != 0;
}

bool CMonthCalCtrl::GetMinReqRect(RECT& rect) const {
  return Send(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&rect)) != 0;
}

}  // namespace fw
