/*
 * Edits one task by way of a working copy. The constructor fills eingabe_ with the values of a new
 * task, LoadFrom replaces them with those of a record, and the field exchange then moves values
 * between the controls and eingabe_. LoadFrom has to run before DoModal, because OnInitDialog
 * writes eingabe_ into the fields. The record itself changes in StoreTo, which Edit calls after
 * OK.
 */
#include "dialogs/aufgabe_edit_dlg.h"

#include "calendar/aufgabe.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "framework/ddx.h"
#include "res/resource.h"
#include "toolkit/new_check_box.h"

namespace {
constexpr COLORREF kKopfFarbe = RGB(10, 90, 180);
}

CAufgabeEditDlg::CAufgabeEditDlg(HWND parent) : CEingabeDlg(IDD_AUFGABE, parent), eingabe_(NeueAufgabeEingabe()) {
  MapCommand(IDC_AUFGABE_DATUMWAHL_ANZEIGEN, &CAufgabeEditDlg::OnAnzeigenAbWaehlen);
  MapCommand(IDC_AUFGABE_DATUMWAHL_BIS, &CAufgabeEditDlg::OnErledigenBisWaehlen);
}

void CAufgabeEditDlg::OnAnzeigenAbWaehlen() { PickDateFor(eingabe_.anzeigenAb); }

void CAufgabeEditDlg::OnErledigenBisWaehlen() { PickDateFor(eingabe_.erledigenBis); }

void CAufgabeEditDlg::LoadFrom(const CAufgabe& aufgabe) { eingabe_ = AufgabeEingabeAus(aufgabe); }

void CAufgabeEditDlg::StoreTo(CAufgabe& aufgabe) const { AufgabeEingabeSpeichern(eingabe_, aufgabe); }

int CAufgabeEditDlg::Edit(CAufgabe& aufgabe, HWND parent) {
  CAufgabeEditDlg dialog(parent);
  dialog.LoadFrom(aufgabe);
  // Any result other than IDOK leaves the record untouched, since the fields were exchanged with
  // the dialog's own copy.
  if (dialog.DoModal() != IDOK) return 0;
  dialog.StoreTo(aufgabe);
  return 1;
}

BOOL CAufgabeEditDlg::OnInitDialog() {
  const BOOL result = CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_AUFGABE_KOPF, IDC_AUFGABE_KOPF_ZEITRAUM}, kKopfFarbe);
  BindDateButton(IDC_AUFGABE_DATUMWAHL_ANZEIGEN);
  BindDateButton(IDC_AUFGABE_DATUMWAHL_BIS);
  FitLabelsBeside(Handle(), {{IDC_AUFGABE_L_AUFGABE, IDC_AUFGABE_TEXT},
                             {IDC_AUFGABE_L_NOTIZ, IDC_AUFGABE_NOTIZ},
                             {IDC_AUFGABE_L_ANZEIGEN, IDC_AUFGABE_ANZEIGEN},
                             {IDC_AUFGABE_L_BIS, IDC_AUFGABE_BIS}});
  WriteFields();
  return result;
}

void CAufgabeEditDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  fw::DDX_Text(dx, IDC_AUFGABE_TEXT, eingabe_.text, kAufgabeTextMax);
  // The check box exchange works on an int, so the flag passes through a local in both directions;
  // a nonzero value comes back as true.
  int wichtig = eingabe_.wichtig ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_AUFGABE_WICHTIG, wichtig);
  eingabe_.wichtig = wichtig != 0;
  fw::DDX_Text(dx, IDC_AUFGABE_NOTIZ, eingabe_.notiz, kAufgabeNotizMax);
  DDX_Datum(dx, IDC_AUFGABE_ANZEIGEN, eingabe_.anzeigenAb, DateFieldReport());
  DDX_Datum(dx, IDC_AUFGABE_BIS, eingabe_.erledigenBis, DateFieldReport());
  int erledigt = eingabe_.erledigt ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_AUFGABE_ERLEDIGT, erledigt);
  eingabe_.erledigt = erledigt != 0;
}

// Each failed check returns before EndDialog, so the dialog stays open for a correction. By then
// eingabe_ may already hold the new input, but the record does not.
void CAufgabeEditDlg::OnOK() {
  if (!ReadFields()) return;
  if (AufgabeTextFehlt(eingabe_)) {
    FailAt(IDC_AUFGABE_TEXT, IDS_AUFGABE_FEHLT);
    return;
  }
  // The || stops at the first text that fails, so the user gets one message and the focus stays in
  // the field it is about.
  if (!CheckStorable(IDC_AUFGABE_TEXT, eingabe_.text) || !CheckStorable(IDC_AUFGABE_NOTIZ, eingabe_.notiz)) return;
  EndDialog(IDOK);
}
