/*
 * Edits a group's name and colour in members that the caller fills before the dialog runs and
 * reads after it. The name travels through the data exchange and is checked on OK, while a new
 * colour is taken into farbe_ at once and shown in the sample box. The hook and the colour table
 * serve the system's colour dialog.
 */
#include "dialogs/gruppe_edit_dlg.h"

#include <commdlg.h>

#include "dialogs/dialog_fields.h"
#include "dialogs/gruppe_edit_logic.h"
#include "dialogs/label_fit.h"
#include "framework/ddx.h"
#include "framework/dialog.h"
#include "framework/resources.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"

namespace {

// The system puts the colour dialog in its owner's corner; ours open over
// their owner.
UINT_PTR CALLBACK CentreColourDialog(HWND dialog, UINT msg, WPARAM, LPARAM) {
  // Zero passes the message on to the colour dialog's own handling.
  if (msg != WM_INITDIALOG) return FALSE;
  fw::CenterOverOwner(dialog);
  return TRUE;
}

// The user's own colours of the colour dialog, kept for the run.
COLORREF g_customColours[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

}  // namespace

CGruppeEditDlg::CGruppeEditDlg(HWND parent) : CBgDlg(IDD_GRUPPE, parent) {
  MapCommand(IDC_GRUPPE_FARBE_AENDERN, &CGruppeEditDlg::OnFarbeAendern);
}

BOOL CGruppeEditDlg::OnInitDialog() {
  const BOOL result = CBgDlg::OnInitDialog();
  FitLabelsBeside(Handle(), {{IDC_GRUPPE_L_NAME, IDC_GRUPPE_NAME}, {IDC_GRUPPE_L_FARBE, IDC_GRUPPE_FARBE}});
  if (sample_.BindToTemplateControl(GetItem(IDC_GRUPPE_FARBE))) {
    // The object is a member: the dialog owns it, not its window.
    sample_.SetAutoDelete(false);
    sample_.SetAlignment(DT_CENTER);
    sample_.SetTransparentText(true);
  }
  UpdateSample();
  return result;
}

void CGruppeEditDlg::DoDataExchange(fw::CDataExchange& dx) {
  CBgDlg::DoDataExchange(dx);
  fw::DDX_Text(dx, IDC_GRUPPE_NAME, name_, kGruppeNameMax);
}

void CGruppeEditDlg::OnOK() {
  if (!UpdateData(true)) return;
  // An empty message means that the name can be stored; otherwise the focus goes back to the name
  // and the dialog stays open.
  const std::string message = UnstorableTextMessage(name_);
  if (!message.empty()) {
    ShowMessage(message, MB_OK);
    GotoDlgCtrl(GetItem(IDC_GRUPPE_NAME));
    return;
  }
  EndDialog(IDOK);
}

int CGruppeEditDlg::ShowMessage(const std::string& markup, UINT flags) { return HtmlMessageBox(markup, flags); }

bool CGruppeEditDlg::ChooseColour(COLORREF& colour) {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = Handle();
  cc.rgbResult = colour;
  cc.lpCustColors = g_customColours;
  // CC_RGBINIT makes the dialog start on rgbResult, and without CC_ENABLEHOOK the hook would not
  // be called.
  cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  cc.lpfnHook = &CentreColourDialog;
  if (!ChooseColorW(&cc)) return false;
  colour = cc.rgbResult;
  return true;
}

void CGruppeEditDlg::OnFarbeAendern() {
  // A copy goes to the colour dialog, so a cancelled choice leaves farbe_ as it was.
  COLORREF colour = farbe_;
  if (!ChooseColour(colour)) return;
  farbe_ = colour;
  UpdateSample();
}

void CGruppeEditDlg::UpdateSample() {
  if (!sample_.Handle()) return;
  sample_.SetBackgroundColor(farbe_);
  // The text colour follows the background, so the sample stays readable on dark and light
  // colours.
  sample_.SetTextColor(static_cast<COLORREF>(GruppeMusterTextfarbe(farbe_)));
  sample_.SetText(fw::LoadResString(IDS_TERMIN));
  sample_.Invalidate(false);
}
