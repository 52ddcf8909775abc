/*
 * Hands the special-days page's resource numbers to the navigation page and selects row 5.
 */
#include "views/month/special_days_page.h"

CGeburtstageDlg::CGeburtstageDlg() : CNavigationPage(160, 160, 160, 5) {}
