/*
 * Hands the task page's resource numbers to the navigation page and selects row 4.
 */
#include "views/month/task_page.h"

CAufgabenDlg::CAufgabenDlg() : CNavigationPage(140, 128, 143, 4) {}
