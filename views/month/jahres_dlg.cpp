/*
 * Gives the navigation page base four numbers and maps nothing itself.
 */
#include "views/month/jahres_dlg.h"

CJahresDlg::CJahresDlg() : CNavigationPage(146, 128, 144, 3) {}
