/*
 * Builds a navigation page from four numbers and adds no behaviour.
 */
#include "views/month/geburtstage_dlg.h"

CGeburtstageDlg::CGeburtstageDlg() : CNavigationPage(160, 160, 160, 5) {}
