/*
 * Lists the tasks of the task file and runs the commands on them. Change, delete and done follow
 * one path: the selected row's number leads through refs_ to a record reference, the object from
 * Commands() does the work, and its EntryResult decides whether the row is rewritten or removed or
 * the file is read again. Deleting the done tasks leaves that path: it calls the task logic and
 * then refills the list. Messages go through two virtual methods, so a derived class can answer
 * them without a window.
 */
#include "views/tasks/aufgaben_dlg.h"

#include <commctrl.h>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/rueckgaengig.h"
#include "framework/frame_wnd.h"
#include "framework/resources.h"
#include "printing/print_logic.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"
#include "views/common/list_logic.h"

namespace {

// The list's small images are the 4-bit list symbols.
constexpr int kSymbolColourDepth = 16;

}  // namespace

CAufgabenDlg::CAufgabenDlg() : CNavigationPage(IDD_AUFGABEN, IDR_MENU_HAUPT, IDR_TOOLBAR_AUFGABEN, kNavAufgaben) {
  MapCommand(ID_AUFGABE_NEU, &CAufgabenDlg::OnNew);
  MapCommand(ID_AUFGABE_AENDERN, &CAufgabenDlg::OnChange);
  MapCommand(ID_AUFGABE_LOESCHEN, &CAufgabenDlg::OnDelete);
  MapCommand(ID_AUFGABE_ERLEDIGT, &CAufgabenDlg::OnDone);
  MapCommand(ID_AUFGABEN_AUFRAEUMEN, &CAufgabenDlg::OnDeleteAllDone);
  MapCommand(ID_AUFGABEN_DRUCKEN, &CAufgabenDlg::OnPrint);
  for (UINT id : {ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    MapUpdateUI(id, &CAufgabenDlg::OnUpdateRowCommand);
  MapNotify(IDC_SEITE_LISTE, NM_DBLCLK, &CAufgabenDlg::OnListDoubleClick);
}

BOOL CAufgabenDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();
  // Loaded before FillList, which passes it on to build the row texts.
  sofort_ = fw::LoadResString(IDS_SOFORT);
  if (list_.SubclassList(IDC_SEITE_LISTE, Handle())) {
    list_.ModifyStyle(0, WS_BORDER);
    SetWindowPos(list_.Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    list_.SetSmallImages(IDB_SYMBOLE, kSymbolColourDepth);
    list_.SetColumnCount(taskpage::kColumnCount);
    list_.SetColumnHeaders(IDS_SPALTE_AUFGABEN);
    list_.SetSortType(taskpage::kColAnzeigenAb, lists::kSortDate);
    list_.SetSortType(taskpage::kColErledigenBis, lists::kSortDate);
    list_.SetColumnFormat(taskpage::kColErledigenBis, LVCFMT_CENTER);
    fw::CFrameWnd* frame = GetParentFrame();
    // A page without a parent frame passes null as the menu's window.
    list_.SetContextMenu(IDR_MENU_AUFGABEN, frame ? frame->Handle() : nullptr);
    FillList();
  }
  return result;
}

// ---- The list ------------------------------------------------------------------------

namespace {
// The key under which refs_ holds tasks. Storing and looking up must use the same one, or a
// command would not find the record of its row.
constexpr int kRefAufgabe = 3;
}  // namespace

// Brings one row up to date after a command: texts, symbol, reference and number. It starts no
// sort, so a task whose show-from date changed stays in its place for now.
void CAufgabenDlg::SetRow(int row, const CAufgabe& task) {
  const taskpage::RowCells cells = taskpage::TaskCells(task, sofort_);
  for (int column = 0; column < taskpage::kColumnCount; ++column)
    list_.SetItemText(row, column, cells[static_cast<size_t>(column)]);
  list_.SetRowImage(row, task.GetSymbol());
  // The row carries the stable number; the page keeps where and how it
  // found the record.
  refs_.Set(kRefAufgabe, RefOf(task));
  list_.SetItemData(row, static_cast<LPARAM>(task.Nummer));
}

void CAufgabenDlg::FillList() {
  list_.DeleteAllItems();
  CAufgabe task;
  CRecordPass pass(AufgabenFile());
  std::vector<CSortListCtrl::NewRow> rows;
  while (pass.Next(task)) {
    const taskpage::RowCells cells = taskpage::TaskCells(task, sofort_);
    refs_.Set(kRefAufgabe, RefOf(task, &pass));
    // Rows are collected during the pass and handed to the list in one call afterwards.
    rows.push_back({cells[0], task.GetSymbol(), static_cast<LPARAM>(task.Nummer), {cells.begin() + 1, cells.end()}});
  }
  list_.AppendRows(rows);
  // This replaces whatever order the user had clicked, which is why Refresh saves the view state
  // before filling and restores it after.
  list_.SortByColumn(taskpage::kColAnzeigenAb);
  list_.AutoSizeColumns(-1);
}

void CAufgabenDlg::Refresh() {
  if (!list_.Handle()) return;
  const CSortListCtrl::ViewState state = list_.SaveViewState();
  FillList();
  list_.RestoreViewState(state);
}

void CAufgabenDlg::OnUpdateRowCommand(fw::CCmdUI& ui) { ui.Enable(SelectedRow() >= 0); }

void CAufgabenDlg::OnListDoubleClick(NMHDR&, LRESULT& result) {
  result = 0;
  // Posted, so the notification returns first and the editor opens from OnChange like any other
  // change command.
  Post(WM_COMMAND, MAKEWPARAM(ID_AUFGABE_AENDERN, 0), 0);
}

// ---- Dialogs and messages ------------------------------------------------------------

int CAufgabenDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

// The string number is not used here, but an override receives it and can tell messages apart
// without comparing texts.
int CAufgabenDlg::ShowFilledMessage(UINT, const std::string& markup, UINT flags) {
  return HtmlMessageBox(markup, flags);
}

HWND CAufgabenDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

// Without editors the && stops before the call and the result is false, the same as an edit that
// was not accepted.
bool CAufgabenDlg::EditAufgabe(CAufgabe& task, bool isNew) {
  return editors_ && editors_->EditAufgabe(task, isNew, DialogOwner());
}

// ---- Commands ------------------------------------------------------------------------

void CAufgabenDlg::OnNew() {
  CAufgabe task;
  task.Init();
  // The lambda refers to this task, so the edits made in the dialog are in the row written below.
  // No row is added unless the result is kDone.
  if (Commands().SaveNew(task, [&] { return EditAufgabe(task, true); }) != EntryResult::kDone) return;
  // Appended, not sorted in: it stays last until the list is filled again.
  const int row = list_.InsertRow(std::string());
  if (row >= 0) SetRow(row, task);
}

CEntryCommands CAufgabenDlg::Commands() {
  // The page supplies the task editor in the third place; null fills the places of the editors it
  // does not supply.
  return CEntryCommands([this](UINT id, UINT flags) { return ShowMessage(id, flags); },
                        {nullptr, nullptr, [this](CAufgabe& a) { return EditAufgabe(a, false); }, nullptr, nullptr});
}

void CAufgabenDlg::OnChange() {
  const int row = SelectedRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().ChangeAufgabe(refs_.Get(kRefAufgabe, static_cast<int32_t>(list_.GetItemData(row))), task);
  // Both comparisons can fail; then neither the row nor the list is touched.
  if (result == EntryResult::kDone) SetRow(row, task);
  if (result == EntryResult::kRefresh) Refresh();
}

void CAufgabenDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().DeleteAufgabe(refs_.Get(kRefAufgabe, static_cast<int32_t>(list_.GetItemData(row))),
                               IDS_AUFGABE_LOESCHEN, MB_OKCANCEL | MB_DEFBUTTON2, task);
  // The row goes after the command reports kDone, so a deletion that did not take place leaves it
  // standing.
  if (result == EntryResult::kDone) list_.DeleteItem(row);
  if (result == EntryResult::kRefresh) Refresh();
}

void CAufgabenDlg::OnDone() {
  const int row = SelectedRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().AufgabeDone(refs_.Get(kRefAufgabe, static_cast<int32_t>(list_.GetItemData(row))), task);
  // The row stays, now plain and with the done symbol.
  if (result == EntryResult::kDone) SetRow(row, task);
  if (result == EntryResult::kRefresh) Refresh();
}

void CAufgabenDlg::OnDeleteAllDone() {
  // Checked before asking, so a user without done tasks gets a notice instead of a pointless
  // question.
  if (taskpage::CountDoneTasks() == 0) {
    ShowMessage(IDS_KEINE_ERLEDIGTEN, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Cancel is the default button, and any answer other than OK ends the command before a task is
  // deleted.
  if (ShowMessage(IDS_ERLEDIGTE_LOESCHEN, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return;
  int deleted = 0;
  {
    // One step for all of them.
    CSchritt schritt("Alle erledigten löschen", false);
    // Runs while schritt exists. The inner block ends that step before the list is refilled and
    // the closing message waits for the user.
    deleted = taskpage::DeleteDoneTasks();
  }
  // FillList and not Refresh: the list returns to the show-from order, and selection and scroll
  // position are not restored.
  FillList();
  // "1 erledigte Aufgabe", "3 erledigte Aufgaben".
  const UINT text = deleted == 1 ? IDS_AUFGABE_GELOESCHT : IDS_AUFGABEN_GELOESCHT;
  ShowFilledMessage(text, taskpage::WithNumber(fw::LoadResString(text), deleted), MB_OK | MB_ICONINFORMATION);
}

void CAufgabenDlg::OnPrint() {
  // The date is taken anew at each print, so the title is right even when the page has stayed open
  // past midnight.
  CDatum today;
  today.SetToday();
  const std::string title = taskpage::PrintTitle(fw::LoadResString(IDS_AUFGABENLISTE_AM), today);
  // A cancelled printer dialog or a failing spooler ends it without a word.
  list_.Print(title, printing::kPortrait, kPrintFontSize, printing::MarginsMm{}, printDevice_);
}
