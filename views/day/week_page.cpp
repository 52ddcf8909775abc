/*
 * Passes four fixed numbers to the navigation page base, nothing more.
 */
#include "views/day/week_page.h"

CWochenDlg::CWochenDlg() : CNavigationPage(147, 128, 131, 1) {}
