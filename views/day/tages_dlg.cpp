#include "views/day/tages_dlg.h"

#include "calendar/current_date.h"
#include "res/resource.h"

CTagesDlg::CTagesDlg() : CNavigationPage(IDD_TAG, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavTag) {}

bool CTagesDlg::GoToToday() {
  CDatum today;
  today.SetToday();
  if (CurrentDate() == today) return false;
  CurrentDate(today);
  return true;
}
