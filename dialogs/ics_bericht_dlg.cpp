/*
 * Fills the import report once, while the dialog opens: heading, file name, four counts and the
 * notes. The report is held by reference and must outlive the dialog; Show keeps to this by
 * running the dialog modally within its own call. The file name is copied.
 */
#include "dialogs/ics_bericht_dlg.h"

#include "dialogs/dialog_fields.h"
#include "dialogs/ics_dialog_logic.h"
#include "dialogs/label_fit.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "toolkit/html_ctrl.h"

namespace {
constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);
constexpr COLORREF kFehlerFarbe = RGB(160, 32, 32);
}  // namespace

CIcsBerichtDlg::CIcsBerichtDlg(const CIcsImportBericht& bericht, const std::string& datei, HWND parent)
    : CEingabeDlg(IDD_ICS_BERICHT, parent), bericht_(bericht), datei_(datei) {}

void CIcsBerichtDlg::Show(const CIcsImportBericht& bericht, const std::string& datei, HWND parent) {
  CIcsBerichtDlg dialog(bericht, datei, parent);
  dialog.DoModal();
}

BOOL CIcsBerichtDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  // A failed import changes both the heading's text and its colour; otherwise the template's text
  // stands.
  if (bericht_.Fehler) SetLabelText(IDC_ICS_BERICHT_KOPF, fw::LoadResString(IDS_ICS_FEHLER));
  ColourHeadings({IDC_ICS_BERICHT_KOPF}, bericht_.Fehler ? kFehlerFarbe : kKopfFarbe);
  ColourHeadings({IDC_ICS_KOPF_HINWEISE}, kKopfFarbe);
  FitLabelsBeside(Handle(), {{IDC_ICS_L_NEU, IDC_ICS_NEU},
                             {IDC_ICS_L_GEAENDERT, IDC_ICS_GEAENDERT},
                             {IDC_ICS_L_UNVERAENDERT, IDC_ICS_UNVERAENDERT},
                             {IDC_ICS_L_UEBERSPRUNGEN, IDC_ICS_UEBERSPRUNGEN}});
  if (auto* datei = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetItem(IDC_ICS_BERICHT_DATEI)))) {
    // The name alone: the user has just chosen it, and a whole path would
    // wrap into a line that scrolls.
    const size_t slash = datei_.find_last_of("\\/");
    // In "C:\Daten\mai.ics" the last separator is at index 8, so "mai.ics" is left; a name without
    // a separator is used whole.
    const std::string name = slash == std::string::npos ? datei_ : datei_.substr(slash + 1);
    // The control reads markup, so the name is made literal before it goes into the text.
    datei->SetText(FillText(fw::LoadResString(IDS_ICS_DATEI), {markup::MarkupLiteral(name)}));
    datei->Invalidate(false);
  }
  SetLabelText(IDC_ICS_NEU, std::to_string(bericht_.Neu));
  SetLabelText(IDC_ICS_GEAENDERT, std::to_string(bericht_.Geaendert));
  SetLabelText(IDC_ICS_UNVERAENDERT, std::to_string(bericht_.Unveraendert));
  SetLabelText(IDC_ICS_UEBERSPRUNGEN, std::to_string(bericht_.Uebersprungen));
  if (HWND hinweise = GetItem(IDC_ICS_HINWEISE)) {
    // The field's own limit is for typing; the notes may be longer.
    SendMessageW(hinweise, EM_SETLIMITTEXT, 0, 0);
    const std::string text =
        IcsHinweiseText(bericht_.Hinweise, kHinweiseHoechstens, fw::LoadResString(IDS_ICS_KEINE_HINWEISE),
                        fw::LoadResString(IDS_ICS_WEITERE_HINWEISE));
    SetWindowTextW(hinweise, fw::Widen(text).c_str());
  }
  // The focus is set here, and FALSE tells Windows not to move it to its default control.
  GotoDlgCtrl(GetItem(IDOK));
  return FALSE;
}
