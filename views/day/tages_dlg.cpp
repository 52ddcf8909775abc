#include "views/day/tages_dlg.h"

#include "calendar/gruppen_tabelle.h"

CTagesDlg::CTagesDlg() : CNavigationPage(132, 128, 131, 0) {}

bool CTagesDlg::GoToToday() {
  CDatum today;
  today.SetToday();
  if (CurrentDate() == today) return false;
  CurrentDate(today);
  return true;
}
