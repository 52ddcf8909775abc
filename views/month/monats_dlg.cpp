#include "views/month/monats_dlg.h"

CMonatsDlg::CMonatsDlg() : CNavigationPage(143, 128, 131, 2) {}
