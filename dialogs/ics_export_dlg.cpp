/*
 * Edits a working copy of the export choice, which Ask hands back only after OK. The choice
 * between all entries and a range is stored by OnOption at the click, while the dates and kinds
 * are read by the data exchange. OnOK reads the fields, lets PruefeIcsExport judge them and either
 * closes the dialog or reports the fault at its field.
 */
#include "dialogs/ics_export_dlg.h"

#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "res/resource.h"
#include "toolkit/new_check_box.h"

namespace {

constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);

// The field that a refusal puts the focus into.
int ControlFor(IcsExportFehler fehler) {
  switch (fehler) {
    case IcsExportFehler::kKeineArt: return IDC_ICS_TERMINE;
    case IcsExportFehler::kZeitraumFehlt: return IDC_ICS_VON;
    case IcsExportFehler::kVonNachBis: return IDC_ICS_BIS;
    case IcsExportFehler::kKeiner: break;
  }
  return 0;
}

UINT MessageFor(IcsExportFehler fehler) {
  switch (fehler) {
    case IcsExportFehler::kKeineArt: return IDS_ICS_KEINE_ART;
    case IcsExportFehler::kZeitraumFehlt: return IDS_ICS_ZEITRAUM_FEHLT;
    case IcsExportFehler::kVonNachBis: return IDS_ICS_VON_NACH_BIS;
    case IcsExportFehler::kKeiner: break;
  }
  return 0;
}

// The check box exchange takes an int, so the flag is turned into 0 or 1 before it and back after
// it.
void DDX_Flag(fw::CDataExchange& dx, int id, bool& flag) {
  int value = flag ? 1 : 0;
  DDX_NewCheckBox(dx, id, value);
  flag = value != 0;
}

}  // namespace

CIcsExportDlg::CIcsExportDlg(HWND parent) : CEingabeDlg(IDD_ICS_EXPORT, parent) {
  // The whole id range leads to OnOption, so an id placed between these two would be taken for
  // "every entry".
  MapCommandRange(IDC_ICS_ALLE, IDC_ICS_ZEITRAUM, &CIcsExportDlg::OnOption);
  MapCommand(IDC_ICS_DATUMWAHL_VON, &CIcsExportDlg::OnVonWaehlen);
  MapCommand(IDC_ICS_DATUMWAHL_BIS, &CIcsExportDlg::OnBisWaehlen);
}

bool CIcsExportDlg::Ask(IcsExportEingabe& eingabe, HWND parent) {
  CIcsExportDlg dialog(parent);
  dialog.LoadFrom(eingabe);
  if (dialog.DoModal() != IDOK) return false;
  dialog.StoreTo(eingabe);
  return true;
}

BOOL CIcsExportDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_ICS_KOPF_ZEITRAUM, IDC_ICS_KOPF_ARTEN}, kKopfFarbe);
  BindDateButton(IDC_ICS_DATUMWAHL_VON);
  BindDateButton(IDC_ICS_DATUMWAHL_BIS);
  // The radio boxes are attached before the fields are written, because the exchange then sets
  // their checks.
  optionen_[0].SubclassDlgItem(IDC_ICS_ALLE, Handle());
  optionen_[1].SubclassDlgItem(IDC_ICS_ZEITRAUM, Handle());
  FitLabelsBeside(Handle(), {{IDC_ICS_L_VON, IDC_ICS_VON}, {IDC_ICS_L_BIS, IDC_ICS_BIS}});
  WriteFields();
  ApplyEnabled();
  GotoDlgCtrl(GetItem(eingabe_.zeitraum ? IDC_ICS_ZEITRAUM : IDC_ICS_ALLE));
  return FALSE;
}

void CIcsExportDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  // Dates of a range not chosen are not read: what is left in them cannot
  // stop the export.
  if (!dx.Saving() || eingabe_.zeitraum) {
    DDX_Datum(dx, IDC_ICS_VON, eingabe_.von, DateFieldReport());
    DDX_Datum(dx, IDC_ICS_BIS, eingabe_.bis, DateFieldReport());
  }
  DDX_Flag(dx, IDC_ICS_TERMINE, eingabe_.termine);
  DDX_Flag(dx, IDC_ICS_AUFGABEN, eingabe_.aufgaben);
  DDX_Flag(dx, IDC_ICS_BESONDERE_TAGE, eingabe_.besondereTage);
  // The buttons are only written here; when saving, eingabe_.zeitraum already holds the choice
  // from OnOption.
  if (!dx.Saving()) {
    optionen_[0].SetChecked(!eingabe_.zeitraum);
    optionen_[1].SetChecked(eingabe_.zeitraum);
  }
}

void CIcsExportDlg::ApplyEnabled() {
  for (int id : {IDC_ICS_VON, IDC_ICS_DATUMWAHL_VON, IDC_ICS_BIS, IDC_ICS_DATUMWAHL_BIS}) {
    if (HWND item = GetItem(id)) ::EnableWindow(item, eingabe_.zeitraum ? TRUE : FALSE);
  }
}

void CIcsExportDlg::OnOption(UINT id) {
  if (Busy()) return;
  eingabe_.zeitraum = id == IDC_ICS_ZEITRAUM;
  optionen_[0].SetChecked(!eingabe_.zeitraum);
  optionen_[1].SetChecked(eingabe_.zeitraum);
  // This comes before the focus is moved, since a disabled date field could not take it.
  ApplyEnabled();
  if (eingabe_.zeitraum) GotoDlgCtrl(GetItem(IDC_ICS_VON));
}

void CIcsExportDlg::OnVonWaehlen() { PickDateFor(eingabe_.von); }

void CIcsExportDlg::OnBisWaehlen() { PickDateFor(eingabe_.bis); }

void CIcsExportDlg::OnOK() {
  if (!ReadFields()) return;
  const IcsExportFehler fehler = PruefeIcsExport(eingabe_);
  if (fehler != IcsExportFehler::kKeiner) {
    // kKeiner has been ruled out above, so neither lookup falls back to 0 here.
    FailAt(ControlFor(fehler), MessageFor(fehler));
    return;
  }
  EndDialog(IDOK);
}
