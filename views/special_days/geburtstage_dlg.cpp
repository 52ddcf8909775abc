#include "views/special_days/geburtstage_dlg.h"

#include "res/resource.h"

CGeburtstageDlg::CGeburtstageDlg() : CNavigationPage(IDD_GEBURTSTAGE, IDR_MENU_GEBURTSTAGE, IDR_TOOLBAR_GEBURTSTAGE, kNavGeburtstage) {}
