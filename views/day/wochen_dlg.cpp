/*
 * Hands the navigation page base its four numbers; maps no commands.
 */
#include "views/day/wochen_dlg.h"

CWochenDlg::CWochenDlg() : CNavigationPage(147, 128, 131, 1) {}
