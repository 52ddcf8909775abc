#include "views/week/wochen_dlg.h"

#include "res/resource.h"

CWochenDlg::CWochenDlg() : CNavigationPage(IDD_WOCHE, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavWoche) {}
