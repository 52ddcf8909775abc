/*
 * Sets up a navigation page with four numbers, without own handlers.
 */
#include "views/month/aufgaben_dlg.h"

CAufgabenDlg::CAufgabenDlg() : CNavigationPage(140, 128, 143, 4) {}
