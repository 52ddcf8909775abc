/*
 * Runs a modal month calendar and keeps two dates: datum_ is the result, shown_ the day the
 * calendar opened on. OnOK compares the selection with shown_ to tell whether the user moved it,
 * while a click on a day goes through OnSelect and is taken without that comparison. PickDate puts
 * the caller's date in before DoModal and copies the result back after IDOK.
 */
#include "dialogs/datum_auswahl_dlg.h"

// After windows.h.
#include <commctrl.h>

#include <algorithm>

#include "dialogs/datum_auswahl_logic.h"
#include "res/resource.h"

namespace {

SYSTEMTIME ToSystemTime(const CDatum& d) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(d.GetYear());
  st.wMonth = static_cast<WORD>(d.GetMonth());
  st.wDay = static_cast<WORD>(d.GetDay());
  return st;
}

CDatum FromSystemTime(const SYSTEMTIME& st) { return CDatum(st.wDay, st.wMonth, st.wYear); }

}  // namespace

void CDatumAuswahlDlg::FitToCalendar(HWND calendar) {
  // The calendar needs more room in some fonts than the template gives; a
  // cut-off "today" line or weekday column would look broken.
  RECT need{};
  if (!SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need))) return;
  RECT have{};
  ::GetClientRect(calendar, &have);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. The calendar
  // can grow but not shrink: 180 wide with 200 needed gives 200, 220 stays 220.
  const int width = std::max(have.right, need.right - need.left);
  const int height = std::max(have.bottom, need.bottom - need.top);
  if (width == have.right && height == have.bottom) return;
  SetWindowPos(calendar, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT frame{0, 0, width, height};
  // Turns the wanted client size into the outer window size. Left and top can become negative, so
  // the size is taken from the differences: -3 to 203 is 206 wide.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDatumAuswahlDlg::CDatumAuswahlDlg(HWND parent) : fw::CDialog(IDD_DATUM, parent) {
  MapNotify(IDC_DATUM_KALENDER, MCN_SELECT, &CDatumAuswahlDlg::OnSelect);
}

BOOL CDatumAuswahlDlg::OnInitDialog() {
  fw::CDialog::OnInitDialog();
  CDatum heute;
  heute.SetToday();
  shown_ = DatumAuswahlStart(datum_, heute);
  HWND calendar = GetItem(IDC_DATUM_KALENDER);
  if (calendar && !shown_.IsEmpty()) {
    SYSTEMTIME st = ToSystemTime(shown_);
    // The platform knows no 29 February 2100; the calendar then keeps today.
    if (!SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) shown_ = heute;
  }
  if (calendar) {
    FitToCalendar(calendar);
    ::SetFocus(calendar);
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would move the
    // focus to its default control and away from the calendar.
    return FALSE;
  }
  return TRUE;
}

bool CDatumAuswahlDlg::CurrentSelection(CDatum& day) const {
  HWND calendar = GetItem(IDC_DATUM_KALENDER);
  SYSTEMTIME st{};
  if (!calendar || !SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return false;
  day = FromSystemTime(st);
  // The day is overwritten before this test, so on false it may hold an empty date and must not be
  // used.
  return !day.IsEmpty();
}

void CDatumAuswahlDlg::OnOK() {
  CDatum selected;
  // The calendar may open on another day than datum_. An empty date shows today, and Enter without
  // a move keeps it empty; a date in 1985 shows as 1990 and still returns as 1985.
  if (CurrentSelection(selected) && selected != shown_) datum_ = selected;
  EndDialog(IDOK);
}

void CDatumAuswahlDlg::OnSelect(NMHDR& header, LRESULT& result) {
  result = 0;
  // The header is the first member of the structure that MCN_SELECT sends, which is why the cast
  // reaches the selected day.
  const auto& change = reinterpret_cast<const NMSELCHANGE&>(header);
  const CDatum day = FromSystemTime(change.stSelStart);
  if (day.IsEmpty()) return;
  datum_ = day;
  EndDialog(IDOK);
}

bool PickDate(CDatum& date, HWND parent) {
  CDatumAuswahlDlg dialog(parent);
  dialog.SetDatum(date);
  if (dialog.DoModal() != IDOK) return false;
  date = dialog.GetDatum();
  return true;
}
