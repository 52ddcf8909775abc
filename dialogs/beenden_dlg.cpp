#include "dialogs/beenden_dlg.h"

#include "res/resource.h"
#include "toolkit/new_check_box.h"

CBeendenDlg::CBeendenDlg(HWND parent) : CBgDlg(IDD_BEENDEN, parent) {
  MapCommand(IDC_BEENDEN_JETZT, &CBeendenDlg::OnJetztBeenden);
}

void CBeendenDlg::DoDataExchange(fw::CDataExchange& dx) {
  CBgDlg::DoDataExchange(dx);
  DDX_NewCheckBox(dx, IDC_BEENDEN_NICHT_MEHR, hinweisAus_);
}

void CBeendenDlg::OnJetztBeenden() {
  // Ends at once without reading the box: the hint comes again next time.
  jetztBeenden_ = 1;
  EndDialog(IDOK);
}
