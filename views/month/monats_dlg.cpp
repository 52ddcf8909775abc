#include "views/month/monats_dlg.h"

#include "res/resource.h"

CMonatsDlg::CMonatsDlg() : CNavigationPage(IDD_MONAT, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavMonat) {}
