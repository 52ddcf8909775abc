/*
 * Edits the backup settings and can make a backup straight away. The handlers first save the
 * controls into the members with UpdateData(true), then work on the members and show them again
 * with UpdateData(false). The number of backups is checked in DoDataExchange, so each save of the
 * fields enforces it; the folder is checked by CheckOrdner when the page is left and before a
 * manual backup.
 */
#include <shlobj.h>

#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "settings/einstellungen_logic.h"
#include "settings/stamm_pages.h"
#include "toolkit/new_check_box.h"

CStammSicherungPage::CStammSicherungPage() : CStammPage(IDD_STAMM_SICHERUNG) {
  MapNotify(IDC_SICHERUNG_SPIN, UDN_DELTAPOS, &CStammSicherungPage::OnSpin);
  MapControl(IDC_SICHERUNG_BEHALTEN, EN_KILLFOCUS, &CStammSicherungPage::OnFieldLeft);
  MapCommand(IDC_SICHERUNG_ORDNER_WAEHLEN, &CStammSicherungPage::OnOrdnerWaehlen);
  MapCommand(IDC_SICHERUNG_JETZT, &CStammSicherungPage::OnJetztSichern);
}

BOOL CStammSicherungPage::OnInitDialog() {
  const BOOL result = CStammPage::OnInitDialog();
  FitMarkupHeight(Handle(), IDC_SICHERUNG_TEXT);
  FitMarkupHeight(Handle(), IDC_SICHERUNG_HINWEIS);
  FitLabelsBeside(Handle(), {{IDC_SICHERUNG_L_ORDNER, IDC_SICHERUNG_ORDNER},
                             {IDC_SICHERUNG_L_BEHALTEN, IDC_SICHERUNG_BEHALTEN}});
  PrepareStepSpin(GetItem(IDC_SICHERUNG_SPIN));
  return result;
}

void CStammSicherungPage::DoDataExchange(fw::CDataExchange& dx) {
  CStammPage::DoDataExchange(dx);
  DDX_NewCheckBox(dx, IDC_SICHERUNG_AN, an);
  fw::DDX_Text(dx, IDC_SICHERUNG_ORDNER, ordner, MAX_PATH - 20);
  auto anzahlFalsch = [this](int id) {
    ShowMessage(fw::LoadResString(IDS_SICHERUNG_ANZAHL), MB_OK);
    GotoDlgCtrl(GetItem(id));
  };
  // The number goes through a local, so a value out of range never reaches the member, which keeps
  // its last valid count.
  int wert = behalten;
  fw::DDX_Int(dx, IDC_SICHERUNG_BEHALTEN, wert, anzahlFalsch);
  if (dx.Saving() && !dx.Failed()) {
    if (wert < 1 || wert > kSicherungBehaltenMaximum) {
      dx.Fail(IDC_SICHERUNG_BEHALTEN, anzahlFalsch);
      return;
    }
    behalten = wert;
  }
}

bool CStammSicherungPage::CheckOrdner() {
  // Blanks around a pasted path are no part of it.
  const size_t first = ordner.find_first_not_of(" \t");
  // Once a non-blank character is found there is also a last one, so the length cannot underflow.
  // Two blanks, "D:\x" and one blank give first = 2 and last = 5, hence 4 characters; a field of
  // blanks alone becomes empty.
  ordner = first == std::string::npos ? std::string() : ordner.substr(first, ordner.find_last_not_of(" \t") - first + 1);
  std::string message = UnstorableTextMessage(ordner);
  // An empty folder passes, as it selects the default one.
  if (message.empty() && !ordner.empty() && !settings::IstVollstaendigerOrdner(ordner))
    message = fw::LoadResString(IDS_SICHERUNG_ORDNER_RELATIV);
  if (message.empty()) return true;
  ShowMessage(message, MB_OK);
  GotoDlgCtrl(GetItem(IDC_SICHERUNG_ORDNER));
  return false;
}

bool CStammSicherungPage::OnKillActive() {
  if (!CStammPage::OnKillActive()) return false;
  if (!CheckOrdner()) return false;
  // CheckOrdner may have trimmed the member, so the field is brought in line with it.
  UpdateData(false);
  return true;
}

void CStammSicherungPage::OnSpin(NMHDR& nm, LRESULT& result) {
  result = 0;
  // A count just typed is saved first, so the step starts from it.
  if (!UpdateData(true)) return;
  behalten = settings::StepBehalten(behalten, DeltaOf(nm));
  UpdateData(false);
}

bool CStammSicherungPage::ChooseFolder(std::string& folder) {
  const std::wstring title = fw::Widen(fw::LoadResString(IDS_SICHERUNG_ORDNER_TITEL));
  BROWSEINFOW info{};
  info.hwndOwner = Handle();
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  // The new dialog style needs the apartment; it may be set up already.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  bool ok = false;
  if (chosen) {
    wchar_t path[MAX_PATH] = {};
    ok = SHGetPathFromIDListW(chosen, path) != FALSE && path[0] != L'\0';
    if (ok) folder = fw::Narrow(path);
    CoTaskMemFree(chosen);
  }
  // S_FALSE, for an apartment already set up, counts as success and needs its own CoUninitialize;
  // a failed call must not be balanced.
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

void CStammSicherungPage::OnOrdnerWaehlen() {
  // The other fields are saved first, since UpdateData(false) below rewrites them all from the
  // members.
  if (!UpdateData(true)) return;
  std::string folder;
  if (!ChooseFolder(folder)) return;
  ordner = folder;
  UpdateData(false);
}

void CStammSicherungPage::OnJetztSichern() {
  if (!UpdateData(true) || !CheckOrdner()) return;
  UpdateData(false);
  // The backup uses the page's present values without waiting for the sheet's OK, and `an` is not
  // consulted.
  CSicherungsEinstellung einstellung;
  einstellung.Ordner = ordner;
  einstellung.Behalten = behalten;
  CSicherung sicherung;
  std::string fehler;
  bool ok = false;
  {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ok = SichereDaten(SicherungsOrdner(einstellung), SicherungsAnlass::kVonHand, behalten, &sicherung, &fehler);
    SetCursor(previous);
  }
  if (!ok) {
    ShowMessage(FillText(fw::LoadResString(IDS_SICHERUNG_FEHLGESCHLAGEN), {markup::MarkupLiteral(fehler)}),
                MB_OK | MB_ICONWARNING);
    return;
  }
  ShowMessage(FillText(fw::LoadResString(IDS_SICHERUNG_GEMACHT),
                       {markup::MarkupLiteral(sicherung.Pfad), std::to_string(sicherung.Termine),
                        std::to_string(sicherung.Aufgaben), std::to_string(sicherung.BesondereTage)}),
              MB_OK);
}
