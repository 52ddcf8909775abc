/*
 * Hands the year page's resource numbers to the navigation page and selects row 3.
 */
#include "views/month/year_page.h"

CJahresDlg::CJahresDlg() : CNavigationPage(146, 128, 144, 3) {}
