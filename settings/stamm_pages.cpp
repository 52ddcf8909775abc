/*
 * Holds the behaviour shared by the settings pages and the pages for options, groups, holidays and
 * cleanup. Values live in page members: UpdateData(true) runs DoDataExchange to read the controls
 * into them, UpdateData(false) shows them again, while the list boxes are filled by hand. The
 * layout helpers run from OnInitDialog after the base has set the page up, because they measure
 * the texts and positions found there. Edits change only the members, but the cleanup button works
 * on the appointment data at once.
 */
#include "settings/stamm_pages.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/dialog_fields.h"
#include "dialogs/gruppe_edit_dlg.h"
#include "dialogs/label_fit.h"
#include "framework/data_exchange.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "framework/window.h"
#include "markup/markup_layout.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "settings/einstellungen_logic.h"
#include "toolkit/gdi_measurer.h"
#include "toolkit/html_message_box.h"
#include "toolkit/new_check_box.h"

namespace {

// The days field: its leading number in, "90 Tag(e)" out.
void DDX_Tage(fw::CDataExchange& dx, int id, int& tage) {
  HWND control = dx.Control(id);
  if (dx.Failed() || !control) return;
  if (dx.Saving()) {
    // No text is refused here: whatever ParseTage makes of it becomes the value, and
    // OnJetztAufraeumen turns away results of 0 or less.
    tage = settings::ParseTage(fw::WindowText(control));
  } else {
    SetWindowTextW(control, fw::Widen(settings::FormatTage(tage, fw::LoadResString(IDS_TAGE))).c_str());
  }
}

// The page's own progress bar during "Jetzt aufräumen".
class PageProgress : public IAufraeumenProgress {
 public:
  // The bar may be null; the methods then do nothing and the cleanup runs without a display.
  explicit PageProgress(HWND bar) : bar_(bar) {}
  void Show() override {
    if (!bar_) return;
    ShowWindow(bar_, SW_SHOW);
    UpdateWindow(bar_);
  }
  void SetRange(int lower, int upper) override {
    if (bar_) SendMessageW(bar_, PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  }
  void SetPosition(int position) override {
    if (!bar_) return;
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    // The pass runs without the message loop.
    UpdateWindow(bar_);
  }

 private:
  HWND bar_;
};

// The control's rectangle in its parent's client coordinates, which SetWindowPos expects for a
// child window. MapWindowPoints takes the RECT as two points, hence the count of 2.
RECT RectInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Every child of the page whose top lies at or below `from` moves down.
void MoveDownFrom(HWND page, int from, int by) {
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = RectInParent(child);
    // SWP_NOZORDER matters twice: the loop walks the siblings in z-order, and the tab order
    // follows it too.
    if (r.top >= from) SetWindowPos(child, nullptr, r.left, r.top + by, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

// Lays the text out at the view's present width and takes the bottom of the result as the height
// needed. Positions are read afresh on each call, so several views of a page can be fitted one
// after the other. If no memory DC can be made, the height counts as sufficient and nothing moves.
void CStammPage::FitMarkupHeight(HWND page, int id) {
  HWND view = GetDlgItem(page, id);
  if (!view) return;
  const RECT r = ::RectInParent(view);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  int needed = height;
  HDC screen = GetDC(view);
  if (HDC dc = CreateCompatibleDC(screen)) {
    {
      // The inner block ends the measurer's life before the DC it draws on is deleted.
      CGdiMarkupMeasurer measurer(dc);
      markup::LayoutOptions options;
      options.noBackground = true;
      needed = markup::LayoutMarkup(fw::WindowText(view), geo::Rect{0, 0, width, height}, measurer, options).bottom;
    }
    DeleteDC(dc);
  }
  ReleaseDC(view, screen);
  if (needed <= height) return;
  // With the view from 10 to 50 and a needed height of 70, the children starting at 50 or lower
  // move down by 30. The view itself starts above that limit and stays where it is.
  MoveDownFrom(page, r.bottom, needed - height);
  SetWindowPos(view, nullptr, 0, 0, width, needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// Labels above each other whose fields start in one column: each label gets
// the width of its text and the column moves right as far as the widest
// needs, so the fields stay aligned. A field with arrows moves with them;
// one without keeps its right end (a button follows it) and gets narrower.
struct LabelRow {
  int label;
  int field;
  int spin;  // 0: none
};
void FitLabelColumn(HWND page, std::initializer_list<LabelRow> rows) {
  RECT client{};
  GetClientRect(page, &client);
  const int gap = 4;
  int shift = 0;
  for (const LabelRow& row : rows) {
    HWND l = GetDlgItem(page, row.label);
    HWND f = GetDlgItem(page, row.field);
    if (!l || !f) continue;
    FitLabelToText(l, client.right);
    // The largest overlap decides for all rows. A label ending at 90 beside a field starting at 80
    // asks for 90 + 4 - 80 = 14; if another row asks for 6, both fields still move by 14.
    shift = std::max(shift, static_cast<int>(RectInParent(l).right + gap - RectInParent(f).left));
  }
  // Zero or less means that the labels already fit; the column never moves left.
  if (shift <= 0) return;
  for (const LabelRow& row : rows) {
    HWND f = GetDlgItem(page, row.field);
    if (!f) continue;
    const RECT r = RectInParent(f);
    if (row.spin) {
      for (HWND moved : {f, GetDlgItem(page, row.spin)}) {
        if (!moved) continue;
        const RECT m = RectInParent(moved);
        SetWindowPos(moved, nullptr, m.left + shift, m.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    } else {
      // A field from 60 to 200 with a shift of 14 then starts at 74 and is 126 wide, so it still
      // ends at 200. The lower bound of 1 keeps a large shift from giving a negative width.
      const int width = std::max(static_cast<int>(r.right - r.left) - shift, 1);
      SetWindowPos(f, nullptr, r.left + shift, r.top, width, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

}  // namespace

// ---- Shared -------------------------------------------------------------------------

int CStammPage::ShowMessage(const std::string& markup, UINT flags) { return HtmlMessageBox(markup, flags); }

void CStammPage::OnFieldLeft() {
  // A message about the field moves the focus again: that reads nothing.
  if (readingField_) return;
  // Going to the sheet's "Abbrechen" reads nothing, so Cancel always works.
  HWND next = ::GetFocus();
  // The parent comparison ties the id to a button of the sheet itself; a control elsewhere with
  // the same id does not count.
  if (next && GetDlgCtrlID(next) == IDCANCEL && GetParent(next) == GetParent(Handle())) return;
  readingField_ = true;
  // When saving fails the fields are not shown again, so the rejected text stays there to be
  // corrected.
  if (UpdateData(true)) UpdateData(false);
  readingField_ = false;
}

// Only the sign is kept, so an accelerated step of -5 still counts as -1. The header must come
// from UDN_DELTAPOS, since it is read as an NMUPDOWN.
int CStammPage::DeltaOf(const NMHDR& nm) {
  const auto& ud = reinterpret_cast<const NMUPDOWN&>(nm);
  return ud.iDelta < 0 ? -1 : (ud.iDelta > 0 ? 1 : 0);
}

// ---- Options ------------------------------------------------------------------------

CStammOptionPage::CStammOptionPage() : CStammPage(IDD_STAMM_OPTIONEN) {
  MapNotify(IDC_OPTIONEN_BEGINN_SPIN, UDN_DELTAPOS, &CStammOptionPage::OnBeginnSpin);
  MapNotify(IDC_OPTIONEN_ENDE_SPIN, UDN_DELTAPOS, &CStammOptionPage::OnEndeSpin);
  MapControl(IDC_OPTIONEN_BEGINN, EN_KILLFOCUS, &CStammOptionPage::OnFieldLeft);
  MapControl(IDC_OPTIONEN_ENDE, EN_KILLFOCUS, &CStammOptionPage::OnFieldLeft);
  MapCommand(IDC_OPTIONEN_SOUND_WAEHLEN, &CStammOptionPage::OnSoundWaehlen);
}

BOOL CStammOptionPage::OnInitDialog() {
  const BOOL result = CStammPage::OnInitDialog();
  // The two times form one column and share one shift; the sound field is fitted by a call of its
  // own, so a long label there does not push the times aside.
  FitLabelColumn(Handle(), {{IDC_OPTIONEN_L_BEGINN, IDC_OPTIONEN_BEGINN, IDC_OPTIONEN_BEGINN_SPIN},
                            {IDC_OPTIONEN_L_ENDE, IDC_OPTIONEN_ENDE, IDC_OPTIONEN_ENDE_SPIN}});
  FitLabelColumn(Handle(), {{IDC_OPTIONEN_L_SOUND, IDC_OPTIONEN_SOUND, 0}});
  PrepareStepSpin(GetItem(IDC_OPTIONEN_BEGINN_SPIN));
  PrepareStepSpin(GetItem(IDC_OPTIONEN_ENDE_SPIN));
  return result;
}

void CStammOptionPage::DoDataExchange(fw::CDataExchange& dx) {
  CStammPage::DoDataExchange(dx);
  auto show = [this](const std::string& markup, UINT flags) { return ShowMessage(markup, flags); };
  DDX_Zeit(dx, IDC_OPTIONEN_BEGINN, beginn, TimeFieldReport(Handle(), IDS_FELD_BEGINN_MORGENS, show));
  DDX_Zeit(dx, IDC_OPTIONEN_ENDE, ende, TimeFieldReport(Handle(), IDS_FELD_ENDE_ABENDS, show));
  DDX_NewCheckBox(dx, IDC_OPTIONEN_GEBURTSTAGE, adressGeburtstag);
  fw::DDX_Text(dx, IDC_OPTIONEN_SOUND, sound);
}

// Applies the same limits as OnKillActive but drops the result, so a correction made here brings
// no message.
void CStammOptionPage::OnOK() {
  UpdateData(true);
  settings::ConfirmZeiten(beginn, ende);
  UpdateData(false);
}

bool CStammOptionPage::OnKillActive() {
  if (!CStammPage::OnKillActive()) return false;
  const std::string message = UnstorableTextMessage(sound);
  if (!message.empty()) {
    ShowMessage(message, MB_OK);
    GotoDlgCtrl(GetItem(IDC_OPTIONEN_SOUND));
    return false;
  }
  // A working hour out of its limits is corrected where the user sees it,
  // with a word saying to what; the page stays for a look.
  const CZeit beginnVorher = beginn;
  const CZeit endeVorher = ende;
  // ConfirmZeiten changes both times in place, which is why the old values are copied before the
  // call.
  const settings::ZeitKorrektur korrektur = settings::ConfirmZeiten(beginn, ende);
  UpdateData(false);
  if (!korrektur.Any()) return true;
  std::string text;
  auto add = [&text](UINT id, const CZeit& vorher, const CZeit& nachher) {
    std::string part = fw::LoadResString(id);
    // Each pass fills the first "%s" still left, so the old time must come before the new one. A
    // text with fewer placeholders simply leaves out the rest.
    for (const std::string& zeit : {vorher.Format(), nachher.Format()}) {
      const size_t at = part.find("%s");
      if (at != std::string::npos) part.replace(at, 2, zeit);
    }
    text += (text.empty() ? "" : "<br><br>") + part;
  };
  if (korrektur.beginn) add(IDS_BEGINN_KORRIGIERT, beginnVorher, beginn);
  if (korrektur.ende) add(IDS_ENDE_KORRIGIERT, endeVorher, ende);
  ShowMessage(text, MB_OK);
  // If both times were corrected, the focus goes to the beginning.
  GotoDlgCtrl(GetItem(korrektur.beginn ? IDC_OPTIONEN_BEGINN : IDC_OPTIONEN_ENDE));
  return false;
}

void CStammOptionPage::OnBeginnSpin(NMHDR& nm, LRESULT& result) {
  result = 0;
  // A time just typed is saved first and becomes the base of the step; if it cannot be saved, no
  // step is made.
  if (!UpdateData(true)) return;
  if (settings::StepBeginn(beginn, DeltaOf(nm))) UpdateData(false);
}

void CStammOptionPage::OnEndeSpin(NMHDR& nm, LRESULT& result) {
  result = 0;
  if (!UpdateData(true)) return;
  if (settings::StepEnde(ende, DeltaOf(nm))) UpdateData(false);
}

bool CStammOptionPage::ChooseSoundFile(std::string& path) {
  // The buffer serves both ways: it carries the start pattern in and the chosen path out. The zero
  // fill also ends the pattern.
  std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
  const std::wstring start = L"*.wav";
  std::copy(start.begin(), start.end(), file.begin());
  // The filter is a list of zero-ended pairs, label and pattern, closed by an empty string.
  static const wchar_t kFilter[] = L"WAV-Dateien (*.wav)\0*.wav\0\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = Handle();
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  // The dialog may change the process's current folder; the data files are
  // found through the base folder, but nothing else should see it move.
  wchar_t folder[MAX_PATH * 2] = {};
  const DWORD kept = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  const BOOL chosen = GetOpenFileNameW(&ofn);
  // A result of 0 means failure, and one of the buffer's size or more means the path did not fit;
  // in both cases there is nothing to restore. This comes before the test of `chosen`, because a
  // cancelled dialog may have changed the folder as well.
  if (kept > 0 && kept < MAX_PATH * 2) SetCurrentDirectoryW(folder);
  if (!chosen) return false;
  path = fw::Narrow(file.data());
  return true;
}

void CStammOptionPage::OnSoundWaehlen() {
  // Saves pending edits first, since UpdateData(false) at the end rewrites the fields from the
  // members.
  if (!UpdateData(true)) return;
  std::string path;
  if (!ChooseSoundFile(path)) return;
  sound = path;
  UpdateData(false);
}

// ---- Groups -------------------------------------------------------------------------

CStammGruppenPage::CStammGruppenPage() : CStammPage(IDD_STAMM_GRUPPEN) {
  MapCommand(IDC_GRUPPEN_BEARBEITEN, &CStammGruppenPage::OnBearbeiten);
  MapControl(IDC_GRUPPEN_LISTE, LBN_DBLCLK, &CStammGruppenPage::OnDoubleClick);
}

BOOL CStammGruppenPage::OnInitDialog() {
  const BOOL result = CStammPage::OnInitDialog();
  if (list_.SubclassDlgItem(IDC_GRUPPEN_LISTE, Handle())) {
    // Row number and group index are the same; OnBearbeiten relies on that when it uses the
    // selected row to address the table.
    for (int i = 0; i < CGruppenTabelle::kCount; ++i) list_.InsertItem(i, gruppen.GetName(i), gruppen.GetFarbe(i));
  }
  return result;
}

// Posts the button's command instead of calling OnBearbeiten, so the list box can finish handling
// the double click before the dialog opens.
void CStammGruppenPage::OnDoubleClick() { Post(WM_COMMAND, MAKEWPARAM(IDC_GRUPPEN_BEARBEITEN, BN_CLICKED), 0); }

void CStammGruppenPage::OnBearbeiten() {
  if (!list_.Handle()) return;
  const int row = list_.GetCurSel();
  // Without a selection the row is negative.
  if (row < 0 || row >= CGruppenTabelle::kCount) return;
  CGruppeEditDlg dialog(GetAncestor(Handle(), GA_ROOT));
  dialog.SetName(gruppen.GetName(row));
  dialog.SetFarbe(gruppen.GetFarbe(row));
  if (dialog.DoModal() != IDOK) return;
  gruppen.SetName(row, dialog.GetName());
  gruppen.SetFarbe(row, dialog.GetFarbe());
  // Set after any OK of the dialog, even if name and colour stayed the same.
  geaendert = true;
  // The row is replaced by deleting it and inserting it at the same index, so the other rows keep
  // their numbers. Deleting it drops the selection, which is therefore set again.
  list_.DeleteString(row);
  list_.InsertItem(row, gruppen.GetName(row), gruppen.GetFarbe(row));
  list_.SetCurSel(row);
}

// ---- Holidays -----------------------------------------------------------------------

CStammFeiertagePage::CStammFeiertagePage() : CStammPage(IDD_STAMM_FEIERTAGE) {
  MapCommand(IDC_FEIERTAGE_UEBERNEHMEN, &CStammFeiertagePage::OnUebernehmen);
}

BOOL CStammFeiertagePage::OnInitDialog() {
  // The region list is filled before the base loads the fields into it.
  if (HWND regions = GetItem(IDC_FEIERTAGE_REGION)) {
    SendMessageW(regions, CB_RESETCONTENT, 0, 0);
    for (int r = 0; r < CFeiertage::kRegionCount; ++r) {
      // The string ids must run on from IDS_REGION in the order of the region numbers, and the
      // combo box must not sort, because the selected index itself is stored as the region.
      const std::wstring name = fw::Widen(fw::LoadResString(IDS_REGION + static_cast<UINT>(r)));
      SendMessageW(regions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  const BOOL result = CStammPage::OnInitDialog();
  if (list_.SubclassDlgItem(IDC_FEIERTAGE_LISTE, Handle())) {
    // The names follow the same scheme: string IDS_FEIERTAG + i belongs to flags[i] and to row i.
    for (int i = 0; i < CFeiertage::kCount; ++i) list_.InsertString(i, fw::LoadResString(IDS_FEIERTAG + static_cast<UINT>(i)));
    ShowFlags();
  }
  return result;
}

void CStammFeiertagePage::ShowFlags() {
  if (!list_.Handle()) return;
  // Only the value 1 shows as ticked; a flag of 2, for example, appears unticked and is saved as 0
  // by OnOK.
  for (int i = 0; i < CFeiertage::kCount; ++i) list_.SetCheck(i, flags[i] == 1 ? 1 : 0);
}

void CStammFeiertagePage::DoDataExchange(fw::CDataExchange& dx) {
  CStammPage::DoDataExchange(dx);
  fw::DDX_ComboIndex(dx, IDC_FEIERTAGE_REGION, region);
}

void CStammFeiertagePage::OnUebernehmen() {
  // The region must be read from the combo box before the presets are looked up. They then replace
  // all ticks, including those set by hand.
  if (!UpdateData(true)) return;
  // Only the page's switches: nothing is stored before the sheet's OK.
  for (int i = 0; i < CFeiertage::kCount; ++i) flags[i] = CFeiertage::RegionPreset(i, region) ? 1 : 0;
  ShowFlags();
  ShowMessage(fw::LoadResString(IDS_FEIERTAGE_HINWEIS), 0);
}

// Ticks set by hand exist only in the list box until this point, as DoDataExchange does not carry
// them.
void CStammFeiertagePage::OnOK() {
  UpdateData(true);
  // If the list was never attached, the flags keep the values they were filled with.
  if (!list_.Handle()) return;
  for (int i = 0; i < CFeiertage::kCount; ++i) flags[i] = list_.GetCheck(i) ? 1 : 0;
}

// ---- Cleanup ------------------------------------------------------------------------

CStammAufraeumenPage::CStammAufraeumenPage() : CStammPage(IDD_STAMM_AUFRAEUMEN) {
  MapNotify(IDC_AUFRAEUMEN_SPIN, UDN_DELTAPOS, &CStammAufraeumenPage::OnSpin);
  MapControl(IDC_AUFRAEUMEN_TAGE, EN_KILLFOCUS, &CStammAufraeumenPage::OnFieldLeft);
  MapCommand(IDC_AUFRAEUMEN_JETZT, &CStammAufraeumenPage::OnJetztAufraeumen);
}

BOOL CStammAufraeumenPage::OnInitDialog() {
  const BOOL result = CStammPage::OnInitDialog();
  FitMarkupHeight(Handle(), IDC_AUFRAEUMEN_TEXT);
  FitLabelColumn(Handle(), {{IDC_AUFRAEUMEN_L_TAGE, IDC_AUFRAEUMEN_TAGE, IDC_AUFRAEUMEN_SPIN}});
  PrepareStepSpin(GetItem(IDC_AUFRAEUMEN_SPIN));
  return result;
}

void CStammAufraeumenPage::DoDataExchange(fw::CDataExchange& dx) {
  CStammPage::DoDataExchange(dx);
  DDX_Tage(dx, IDC_AUFRAEUMEN_TAGE, tage);
  DDX_NewCheckBox(dx, IDC_AUFRAEUMEN_AUTO, automatisch);
}

void CStammAufraeumenPage::OnSpin(NMHDR& nm, LRESULT& result) {
  result = 0;
  // Days just typed are saved first, so the arrows step on from them.
  if (!UpdateData(true)) return;
  tage = settings::StepTage(tage, DeltaOf(nm));
  UpdateData(false);
}

// Uses the days now in the field without waiting for the sheet's OK. The views are refreshed
// through afterCleanup before any message about the result appears, whether or not a backup error
// came back.
void CStammAufraeumenPage::OnJetztAufraeumen() {
  if (!UpdateData(true)) return;
  if (tage <= 0) {
    ShowMessage(fw::LoadResString(IDS_ZEITRAUM_ZU_KURZ), MB_OK);
    GotoDlgCtrl(GetItem(IDC_AUFRAEUMEN_TAGE));
    return;
  }
  HWND button = GetItem(IDC_AUFRAEUMEN_JETZT);
  HWND bar = GetItem(IDC_AUFRAEUMEN_FORTSCHRITT);
  if (button) ::EnableWindow(button, FALSE);
  int deleted = 0;
  std::string sicherungsFehler;
  {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    PageProgress progress(bar);
    // The error text comes back separately from the count and is examined only after the controls
    // are restored and the views refreshed.
    deleted = Aufraeumen(tage, &progress, &sicherungsFehler);
    SetCursor(previous);
  }
  if (bar) ::ShowWindow(bar, SW_HIDE);
  if (button) ::EnableWindow(button, TRUE);
  // Slots may have moved even when nothing was deleted (the file was
  // compacted); what the pages show must not name them any more.
  if (afterCleanup) afterCleanup();
  // A backup error takes the place of the usual result, so the number of deleted appointments is
  // not shown then.
  if (!sicherungsFehler.empty()) {
    ShowMessage(FillText(fw::LoadResString(IDS_SICHERUNG_VOR_AUFRAEUMEN), {markup::MarkupLiteral(sicherungsFehler)}),
                MB_OK | MB_ICONWARNING);
    return;
  }
  // "1 alter Termin", "2 alte Termine".
  char text[512];
  // The resource text is the format string itself, so both variants may use at most one
  // conversion, and it must be for an int. Longer output is cut to 511 characters plus the
  // terminator.
  std::snprintf(text, sizeof(text), fw::LoadResString(deleted == 1 ? IDS_AUFGERAEUMT_EINER : IDS_AUFGERAEUMT).c_str(),
                deleted);
  ShowMessage(text, MB_OK);
}
