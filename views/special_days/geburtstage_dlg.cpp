/*
 * Shows the special days of the data file as a sortable list and runs the commands on the selected
 * row. FillList reads the file into the list and keeps a reference to each record in refs_, while
 * the row itself carries just the number. Change and delete take that number from the selected
 * row, get the reference back from refs_ and hand it to a CEntryCommands object, whose result
 * decides whether the row is rewritten or removed or the file is read again.
 */
#include "views/special_days/geburtstage_dlg.h"

#include <commctrl.h>

#include "calendar/agenda.h"
#include "calendar/data_files.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "framework/resources.h"
#include "printing/print_logic.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"
#include "views/common/list_logic.h"

namespace {

// The list's small images are the 4-bit list symbols.
constexpr int kSymbolColourDepth = 16;

}  // namespace

CGeburtstageDlg::CGeburtstageDlg()
    : CNavigationPage(IDD_GEBURTSTAGE, IDR_MENU_GEBURTSTAGE, IDR_TOOLBAR_GEBURTSTAGE, kNavGeburtstage) {
  MapCommand(ID_TAG_NEU, &CGeburtstageDlg::OnNew);
  MapCommand(ID_TAG_AENDERN, &CGeburtstageDlg::OnChange);
  MapCommand(ID_TAG_LOESCHEN, &CGeburtstageDlg::OnDelete);
  MapCommand(ID_GEBURTSTAGE_DRUCKEN, &CGeburtstageDlg::OnPrint);
  // Change and delete need a selected row; new and print work without one, so they get no such
  // check.
  for (UINT id : {ID_TAG_AENDERN, ID_TAG_LOESCHEN}) MapUpdateUI(id, &CGeburtstageDlg::OnUpdateRowCommand);
  MapNotify(IDC_SEITE_LISTE, NM_DBLCLK, &CGeburtstageDlg::OnListDoubleClick);
}

BOOL CGeburtstageDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();
  // The kind names must be loaded before FillList runs, because the row texts are built from them.
  for (size_t i = 0; i < anlass_.size(); ++i) anlass_[i] = fw::LoadResString(IDS_ANLASS + static_cast<UINT>(i));
  if (list_.SubclassList(IDC_SEITE_LISTE, Handle())) {
    list_.ModifyStyle(0, WS_BORDER);
    SetWindowPos(list_.Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    list_.SetSmallImages(IDB_SYMBOLE, kSymbolColourDepth);
    list_.SetColumnCount(specialdaypage::kColumnCount);
    list_.SetColumnHeaders(IDS_SPALTE_TAGE);
    // Set before FillList, which sorts by this column as its last step.
    list_.SetSortType(specialdaypage::kColDatum, lists::kSortBirthday);
    list_.SetColumnWidthsFromSamples(specialdaypage::kStretchColumn, specialdaypage::WidthSamples());
    FillList();
  }
  return result;
}

// ---- The list ------------------------------------------------------------------------

void CGeburtstageDlg::SetRow(int row, const CSpezialDay& day) {
  const specialdaypage::RowCells cells = specialdaypage::DayCells(day, anlass_);
  for (int column = 0; column < specialdaypage::kColumnCount; ++column)
    list_.SetItemText(row, column, cells[static_cast<size_t>(column)]);
  // A plain list view shows image 0 for a row without one unless told
  // there is none.
  const int symbol = day.GetSymbol();
  list_.SetRowImage(row, symbol >= 0 ? symbol : I_IMAGENONE);
  // The row carries the stable number; the page keeps where and how it
  // found the record.
  refs_.Set(agenda::kSpezialDay, RefOf(day));
  list_.SetItemData(row, static_cast<LPARAM>(day.Nummer));
}

void CGeburtstageDlg::FillList() {
  list_.DeleteAllItems();
  CSpezialDay day;
  CRecordPass pass(DaysFile());
  std::vector<CSortListCtrl::NewRow> rows;
  while (pass.Next(day)) {
    const specialdaypage::RowCells cells = specialdaypage::DayCells(day, anlass_);
    const int symbol = day.GetSymbol();
    // The reference is taken inside the loop, while the pass is still at this record.
    refs_.Set(agenda::kSpezialDay, RefOf(day, &pass));
    // The first cell stands alone and the rest follow as a list: the date, then kind and name.
    rows.push_back({cells[0], symbol >= 0 ? symbol : I_IMAGENONE, static_cast<LPARAM>(day.Nummer),
                    {cells.begin() + 1, cells.end()}});
  }
  list_.AppendRows(rows);
  list_.SortByColumn(specialdaypage::kColDatum);
}

// The view state is saved first because FillList deletes the rows and sorts by date again. Without
// a list window there is nothing to refill.
void CGeburtstageDlg::Refresh() {
  if (!list_.Handle()) return;
  const CSortListCtrl::ViewState state = list_.SaveViewState();
  FillList();
  list_.RestoreViewState(state);
}

void CGeburtstageDlg::OnUpdateRowCommand(fw::CCmdUI& ui) { ui.Enable(SelectedRow() >= 0); }

// Posting the change command takes a double click through OnChange, which does nothing when no row
// is selected.
void CGeburtstageDlg::OnListDoubleClick(NMHDR&, LRESULT& result) {
  result = 0;
  Post(WM_COMMAND, MAKEWPARAM(ID_TAG_AENDERN, 0), 0);
}

// ---- Dialogs and messages ------------------------------------------------------------

int CGeburtstageDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

// Gives dialogs the top-level window as owner rather than this page; before the page has a window
// the result is null.
HWND CGeburtstageDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

bool CGeburtstageDlg::EditSpezialDay(CSpezialDay& day, bool isNew) {
  return editors_ && editors_->EditSpezialDay(day, isNew, DialogOwner());
}

// ---- Commands ------------------------------------------------------------------------

void CGeburtstageDlg::OnNew() {
  CSpezialDay day;
  day.Init();
  // The editor callback works on this same day, so after kDone it holds what was entered. Other
  // results leave the list as it is.
  if (Commands().SaveNew(day, [&] { return EditSpezialDay(day, true); }) != EntryResult::kDone) return;
  AfterSpezialDayChanged(day);
  // Appended, not sorted in: it stays last until the list is sorted again.
  const int row = list_.InsertRow(std::string());
  if (row >= 0) SetRow(row, day);
}

// Built anew for each command; the callbacks hold a pointer to this page, and the special-day
// editor is the one editor supplied.
CEntryCommands CGeburtstageDlg::Commands() {
  return CEntryCommands([this](UINT id, UINT flags) { return ShowMessage(id, flags); },
                        {nullptr, [this](CSpezialDay& d) { return EditSpezialDay(d, false); }, nullptr, nullptr, nullptr});
}

void CGeburtstageDlg::OnChange() {
  const int row = SelectedRow();
  if (row < 0) return;
  CSpezialDay before, day;
  const EntryResult result = Commands().ChangeSpezialDay(
      refs_.Get(agenda::kSpezialDay, static_cast<int32_t>(list_.GetItemData(row))), before, day);
  // kDone rewrites this row in place without sorting it again, even if the date changed; kRefresh
  // reads the whole file.
  if (result == EntryResult::kDone) SetRow(row, day);
  if (result == EntryResult::kRefresh) Refresh();
}

void CGeburtstageDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  CSpezialDay day;
  // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter alone does not confirm the
  // deletion.
  const EntryResult result =
      Commands().DeleteSpezialDay(refs_.Get(agenda::kSpezialDay, static_cast<int32_t>(list_.GetItemData(row))),
                                  IDS_TAG_LOESCHEN, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, day);
  if (result == EntryResult::kDone) list_.DeleteItem(row);
  if (result == EntryResult::kRefresh) Refresh();
}

void CGeburtstageDlg::OnPrint() {
  // A cancelled printer dialog or a failing spooler ends it without a word.
  list_.Print(fw::LoadResString(IDS_GEBURTSTAGE), printing::kPortrait, kPrintFontSize, printing::MarginsMm{},
              printDevice_);
}
