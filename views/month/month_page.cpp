/*
 * Hands the month page's resource numbers to the navigation page and selects row 2.
 */
#include "views/month/month_page.h"

CMonatsDlg::CMonatsDlg() : CNavigationPage(143, 128, 131, 2) {}
