/*
 * Lets the user pick a backup and puts it in place after a confirmation. OnInitDialog finds the
 * folder and sets up the columns, then FillList reads the backups into sicherungen_ and gives each
 * row its index in that vector as item data. The button and a double click both end in
 * OnWiederherstellen, which goes from row to index to backup. The dialog closes with IDOK after a
 * successful restore; a failure leaves it open with the list read again.
 */
#include "dialogs/wiederherstellen_dlg.h"

#include <commctrl.h>

#include "dialogs/dialog_fields.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "storage/ini_profile.h"

CWiederherstellenDlg::CWiederherstellenDlg(HWND parent) : CEingabeDlg(IDD_WIEDERHERSTELLEN, parent) {
  MapCommand(IDC_WIEDERHERSTELLEN_JETZT, &CWiederherstellenDlg::OnWiederherstellen);
  MapNotify(IDC_WIEDERHERSTELLEN_LISTE, NM_DBLCLK, &CWiederherstellenDlg::OnDoubleClick);
  MapNotify(IDC_WIEDERHERSTELLEN_LISTE, LVN_ITEMCHANGED, &CWiederherstellenDlg::OnItemChanged);
}

BOOL CWiederherstellenDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  {
    // The block ends the profile's life as soon as the folder is known.
    const CIniProfile ini;
    ordner_ = SicherungsOrdner(ReadSicherungsEinstellung(ini));
  }
  if (liste_.SubclassDlgItem(IDC_WIEDERHERSTELLEN_LISTE, Handle())) {
    SendMessageW(liste_.Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const std::string spalten = fw::LoadResString(IDS_SICHERUNG_SPALTEN);
    std::vector<std::string> titel;
    // Splits the headings at the bars: "A|B|C" gives three titles. The piece after the last bar
    // ends the loop, so a text without a bar gives one title.
    for (size_t start = 0;;) {
      const size_t bar = spalten.find('|', start);
      titel.push_back(spalten.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    RECT client{};
    GetClientRect(liste_.Handle(), &client);
    // Room for a vertical scroll bar is kept free, so its appearance does not force a horizontal
    // one.
    int rest = client.right - GetSystemMetrics(SM_CXVSCROLL);
    // The counts as wide as their headings; time and reason share the rest.
    std::vector<int> breiten(titel.size(), 0);
    for (size_t i = 2; i < titel.size(); ++i) {
      const std::wstring w = fw::Widen(titel[i]);
      // The message measures the bare text in the list's font; the 16 pixels added are for the
      // margins.
      breiten[i] = static_cast<int>(SendMessageW(liste_.Handle(), LVM_GETSTRINGWIDTHW, 0,
                                                 reinterpret_cast<LPARAM>(w.c_str()))) + 16;
      rest -= breiten[i];
    }
    if (titel.size() >= 2) {
      // The second column takes what is left instead of its own percentage, so rounding loses no
      // pixel: a rest of 301 gives 165 and 136.
      breiten[0] = rest * 55 / 100;
      breiten[1] = rest - breiten[0];
    }
    for (size_t i = 0; i < titel.size(); ++i)
      liste_.InsertColumn(static_cast<int>(i), titel[i], i >= 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, breiten[i]);
  }
  FillList();
  GotoDlgCtrl(sicherungen_.empty() ? GetItem(IDCANCEL) : liste_.Handle());
  // FALSE keeps the dialog manager from moving the focus that was just set.
  return FALSE;
}

void CWiederherstellenDlg::FillList() {
  sicherungen_ = ListeSicherungen(ordner_);
  if (liste_.Handle()) {
    liste_.DeleteAllItems();
    for (size_t i = 0; i < sicherungen_.size(); ++i) {
      const CSicherung& s = sicherungen_[i];
      // The item data ties the row to its place in sicherungen_, so vector and rows must be
      // refilled together.
      const int row = liste_.InsertItem(static_cast<int>(i), SicherungsZeit(s), -1, static_cast<LPARAM>(i));
      liste_.SetItemText(row, 1, SicherungsAnlassText(s.Anlass));
      liste_.SetItemText(row, 2, std::to_string(s.Termine));
      liste_.SetItemText(row, 3, std::to_string(s.Aufgaben));
      liste_.SetItemText(row, 4, std::to_string(s.BesondereTage));
    }
    if (!sicherungen_.empty()) liste_.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  std::string ort = FillText(fw::LoadResString(IDS_SICHERUNGEN_IN), {ordner_});
  if (sicherungen_.empty()) ort = fw::LoadResString(IDS_KEINE_SICHERUNG) + " " + ort;
  SetLabelText(IDC_WIEDERHERSTELLEN_ORDNER, ort);
  ::EnableWindow(GetItem(IDC_WIEDERHERSTELLEN_JETZT), !sicherungen_.empty());
}

void CWiederherstellenDlg::OnItemChanged(NMHDR&, LRESULT& result) {
  result = 0;
  ::EnableWindow(GetItem(IDC_WIEDERHERSTELLEN_JETZT), liste_.GetSelectedCount() > 0);
}

void CWiederherstellenDlg::OnDoubleClick(NMHDR&, LRESULT& result) {
  result = 0;
  // A double click beside the rows can arrive with nothing selected.
  if (liste_.GetSelectedCount() > 0) OnWiederherstellen();
}

void CWiederherstellenDlg::OnWiederherstellen() {
  const int row = liste_.Handle() ? liste_.GetNextItem(-1, LVNI_SELECTED) : -1;
  if (row < 0) return;
  const size_t index = static_cast<size_t>(liste_.GetItemData(row));
  if (index >= sicherungen_.size()) return;
  // A copy, because FillList replaces the vector after a failed restore.
  const CSicherung gewaehlt = sicherungen_[index];
  // Message texts are read as markup, so inserted text is made literal first.
  const std::string frage =
      FillText(fw::LoadResString(IDS_WIEDERHERSTELLEN_FRAGE), {markup::MarkupLiteral(SicherungsZeit(gewaehlt))});
  if (ShowMessage(frage, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return;
  std::string fehler;
  bool ok = false;
  {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ok = StelleWiederHer(gewaehlt.Pfad, &fehler);
    // The old cursor returns before any message box appears.
    SetCursor(previous);
  }
  if (!ok) {
    ShowMessage(FillText(fw::LoadResString(IDS_WIEDERHERSTELLEN_FEHLER), {markup::MarkupLiteral(fehler)}),
                MB_OK | MB_ICONWARNING);
    // A copy of the state before may have been made all the same.
    FillList();
    return;
  }
  // Set before the dialog ends, so the caller finds it after IDOK.
  wiederhergestellt_ = gewaehlt;
  EndDialog(IDOK);
}
