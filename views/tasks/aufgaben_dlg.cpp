#include "views/tasks/aufgaben_dlg.h"

#include "res/resource.h"

CAufgabenDlg::CAufgabenDlg() : CNavigationPage(IDD_AUFGABEN, IDR_MENU_HAUPT, IDR_TOOLBAR_AUFGABEN, kNavAufgaben) {}
