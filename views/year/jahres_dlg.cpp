#include "views/year/jahres_dlg.h"

#include "res/resource.h"

CJahresDlg::CJahresDlg() : CNavigationPage(IDD_JAHR, IDR_MENU_HAUPT, IDR_TOOLBAR_JAHR, kNavJahr) {}
