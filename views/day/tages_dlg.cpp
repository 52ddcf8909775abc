/*
 * Runs the day page: a header bar, a small calendar, the day view and a task list, kept in step
 * around the page date. GoToDate is where that date changes, and it brings the calendar, header
 * and day view along. Commands find the selected record through the references in refs_, let
 * CEntryCommands do the work, and then either patch the affected row and the busy counts in place
 * or reload through Refresh, depending on the result. belegung_ holds the counts of one year, from
 * which RenewMarks sets the calendar's marks. OnInitDialog must have run before Refresh or a size
 * change has an effect on the controls.
 */
#include "views/day/tages_dlg.h"

#include <commctrl.h>

#include <memory>
#include <utility>
#include <vector>

#include "calendar/arbeitszeit.h"
#include "calendar/aufgabe.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/frame_wnd.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "toolkit/html_message_box.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/entry_key.h"
#include "views/common/list_logic.h"
#include "views/common/small_month_ctrl.h"

namespace {

// The task list's small images are the 4-bit list symbols.
constexpr int kSymbolColourDepth = 16;

// Turns minutes, as the settings give them, into a time of day.
CZeit TimeOfMinutes(int minutes) {
  CZeit t;
  t.SetMinutes(minutes);
  return t;
}

// Gives the rectangle in the parent's client coordinates, the ones SetWindowPos expects of a child
// window. A null window yields an empty rectangle, so missing controls can go through the layout
// too.
geo::Rect RectOf(HWND window) {
  RECT r{};
  if (window) {
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  }
  return fw::FromRect(r);
}

void Place(HWND window, const geo::Rect& r) {
  if (window)
    SetWindowPos(window, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Starts on the shared current date, which GoToDate writes back, so the page opens where the user
// last was. The mapped handlers can arrive as soon as controls exist, so they check the pointers
// they use.
CTagesDlg::CTagesDlg()
    : CNavigationPage(IDD_TAG, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavTag), pageDate_(CurrentDate()) {
  MapCommand(ID_TERMIN_NEU, &CTagesDlg::OnNewTermin);
  MapCommand(ID_TERMIN_AENDERN, &CTagesDlg::OnChangeTermin);
  MapCommand(ID_TERMIN_LOESCHEN, &CTagesDlg::OnDeleteTermin);
  MapCommand(ID_TERMIN_ERLEDIGT, &CTagesDlg::OnTerminDone);
  MapCommand(ID_TERMINE_DRUCKEN, &CTagesDlg::OnPrint);
  // These three commands need a selected entry; the ones for a new appointment and for printing
  // are left out and do not depend on the selection.
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT})
    MapUpdateUI(id, &CTagesDlg::OnUpdateEntryCommand);
  MapCommand(ID_AUFGABE_NEU, &CTagesDlg::OnNewAufgabe);
  MapCommand(ID_AUFGABE_AENDERN, &CTagesDlg::OnChangeAufgabe);
  MapCommand(ID_AUFGABE_LOESCHEN, &CTagesDlg::OnDeleteAufgabe);
  MapCommand(ID_AUFGABE_ERLEDIGT, &CTagesDlg::OnAufgabeDone);
  for (UINT id : {ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    MapUpdateUI(id, &CTagesDlg::OnUpdateTaskCommand);
  MapControl(IDC_KOPFLEISTE, BN_CLICKED, &CTagesDlg::OnHeaderClicked);
  MapNotify(IDC_TAG_AUFGABEN, NM_DBLCLK, &CTagesDlg::OnTaskDoubleClick);
  MapMessage(kDayViewOpenMessage, &CTagesDlg::OnDayViewOpen);
  MapMessage(kDayClickedMessage, &CTagesDlg::OnDayClicked);
  MapMessage(kMonthShownMessage, &CTagesDlg::OnMonthShown);
}

BOOL CTagesDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();

  header_ = BindHeaderBar();

  // Filled before the calendar shows its month, because the message that follows makes RenewMarks
  // read these counts.
  belegung_.Fill(pageDate_.GetYear());
  if (HWND control = GetItem(IDC_TAG_KALENDER)) {
    auto calendar = std::make_unique<CSmallLumidarCtrl>();
    // The unique_ptr owns the control until it is bound. If binding fails it is destroyed and
    // calendar_ is not set, which the code below and the later handlers test for.
    if (calendar->BindToTemplateControl(control)) {
      calendar_ = calendar.release();
      calendar_->SelectDate(pageDate_, false);
      // Shows the month even when it already is the shown one: the marks
      // follow through the month-shown message.
      calendar_->ShowMonth(pageDate_);
    }
  }

  if (tasks_.SubclassList(IDC_TAG_AUFGABEN, Handle())) {
    tasks_.SetSmallImages(IDB_SYMBOLE, kSymbolColourDepth);
    tasks_.ModifyStyle(0, WS_BORDER);
    // A style change such as WS_BORDER takes effect on the frame only after SWP_FRAMECHANGED;
    // position, size and order stay as they are.
    SetWindowPos(tasks_.Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    tasks_.SetColumnCount(1);
    tasks_.SetColumn(0, fw::LoadResString(IDS_AUFGABEN), LVCFMT_LEFT, lists::kSortText);
    fw::CFrameWnd* frame = GetParentFrame();
    tasks_.SetContextMenu(IDR_MENU_AUFGABEN, frame ? frame->Handle() : nullptr);
    FillTasks();
  }

  if (dayView_.CreateOnControl(Handle(), IDC_TAG_ANSICHT)) dayView_.SetContextMenu(IDR_MENU_TAG);
  // The hours are set without scrolling here; OnActivatePage applies them again and scrolls to
  // them.
  ApplyWorkingHours(false);
  WriteHeader();
  FillDayView();
  // Set before LayoutControls and after the controls are filled: until now OnSize skips the layout
  // and Refresh returns at once, so neither meets half-built controls.
  initialised_ = true;
  LayoutControls();
  return result;
}

daypage::WeekdayNames CTagesDlg::Weekdays() const {
  daypage::WeekdayNames names;
  // The seven names must have consecutive resource ids starting at IDS_WOCHENTAG.
  for (int i = 0; i < 7; ++i) names[static_cast<size_t>(i)] = fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(i));
  return names;
}

void CTagesDlg::WriteHeader() {
  if (header_) header_->SetText(daypage::HeaderText(pageDate_, Weekdays()));
}

// Reads the settings afresh on each call, so changed hours apply without further notice. Scrolling
// is left to the caller because it moves the rows the user is looking at.
void CTagesDlg::ApplyWorkingHours(bool scroll) {
  const CIniProfile ini;
  const CZeit begin = TimeOfMinutes(ReadTerminBegin(ini));
  const CZeit end = TimeOfMinutes(ReadTerminEnde(ini));
  dayView_.SetWorkingHours(begin, end);
  if (scroll) dayView_.ScrollToWorkingHours(begin, end);
}

// ---- Day view ---------------------------------------------------------------------

// The view carries each entry's stable number; the page keeps where and
// how it found it.
void CTagesDlg::AddEntry(const CAgendaEintrag& e) {
  // Automatic entries have no record that could be edited. They get -1 and no reference, and
  // SelectedRecord later refuses them by that number.
  const int32_t nummer = e.Art == agenda::kAutomatisch ? -1 : refs_.Set(e.Art, RefOfEntry(e));
  // Beyond the day view's places an entry is dropped without a word.
  dayView_.Add(e.BeginnZeit, e.EndeZeit, e.Text, e.Symbol, e.BoxFarbe, e.BalkenFarbe, nummer, e.Art, e.Vorkommen);
}

// Replaces the entry at its index and renews its reference, so the next command works from the
// record as it is now.
void CTagesDlg::ChangeEntry(int index, const CAgendaEintrag& e) {
  const int32_t nummer = e.Art == agenda::kAutomatisch ? -1 : refs_.Set(e.Art, RefOfEntry(e));
  dayView_.Change(index, e.BeginnZeit, e.EndeZeit, e.Text, e.Symbol, e.BoxFarbe, e.BalkenFarbe, nummer, e.Art,
                  e.Vorkommen);
}

void CTagesDlg::FillDayView() {
  dayView_.Clear();
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(pageDate_, entries);
  for (const CAgendaEintrag& e : entries) AddEntry(e);
  dayView_.Refresh();
}

// The index can be -1 or lie beyond the entries after a refill, so both ends are checked before
// the entry is read.
bool CTagesDlg::HasSelectedEntry() const {
  const int index = dayView_.Selection().Index;
  return index >= 0 && index < dayView_.Count() && dayView_.Entry(index).Shown();
}

void CTagesDlg::GoToDate(const CDatum& date) {
  // Stopping at an unchanged date also ends the round trip with the calendar, which reports clicks
  // through OnDayClicked and is itself told the date here.
  if (date.IsEmpty() || date == pageDate_) return;
  // Set before the calls below, since the header text and the entries are both made from
  // pageDate_.
  pageDate_ = date;
  CurrentDate(date);
  // The small calendar follows dates reached through the header bar too.
  if (calendar_) calendar_->SelectDate(date, false);
  WriteHeader();
  // A new day starts with the strip at its top row; the time grid is not moved.
  dayView_.Strip().SetFirstRow(0);
  FillDayView();
  if (dayView_.Handle()) ::SetFocus(dayView_.Handle());
}

// Returns false when today is already shown, so the caller can tell that nothing changed.
bool CTagesDlg::GoToToday() {
  CDatum today;
  today.SetToday();
  if (today == pageDate_) return false;
  GoToDate(today);
  return true;
}

void CTagesDlg::OnSettingsChanged() {
  FillDayView();
  ApplyWorkingHours(true);
}

void CTagesDlg::OnActivatePage() { ApplyWorkingHours(true); }

void CTagesDlg::Refresh() {
  if (!initialised_) return;
  // Remembered as a key, not an index, because the same entry can stand at another index after the
  // refill. Both this and the task list's view state must be taken before the fills discard them.
  const EntryKey selected = dayView_.SelectedKey();
  const CSortListCtrl::ViewState tasks = tasks_.SaveViewState();
  // The grid and strip keep their first rows through the fill.
  FillDayView();
  dayView_.ReselectEntry(selected);
  // Recounts the year already held. RenewMarks alone would keep the old counts, as it refills just
  // when the calendar shows another year.
  belegung_.Fill(belegung_.GetYear());
  RenewMarks();
  if (tasks_.Handle()) {
    FillTasks();
    tasks_.RestoreViewState(tasks);
  }
}

// ---- Small calendar -----------------------------------------------------------------

void CTagesDlg::RenewMarks() {
  if (!calendar_) return;
  const CDatum& month = calendar_->GetMonthDate();
  if (month.IsEmpty()) return;
  if (month.GetYear() != belegung_.GetYear()) belegung_.Fill(month.GetYear());
  // Runs to 31 whatever the month, so that marks of a longer month shown before are cleared. In a
  // month of 30 days, day 31 clears slot 30 and stops at the length check, before its count is
  // asked for. Slots count from 0, days from 1.
  for (int day = 1; day <= 31; ++day) {
    // Cleared first, so a renewed mark starts with one count and its colour.
    calendar_->MarkDay(day - 1, false, kBusyMark);
    if (day <= month.DaysInMonth() && belegung_.GetCount(day, month.GetMonth()) > 0)
      calendar_->MarkDay(day - 1, true, kBusyMark);
  }
  calendar_->Refresh();
}

LRESULT CTagesDlg::OnDayClicked(WPARAM, LPARAM) {
  if (calendar_) GoToDate(calendar_->GetSelectedDate());
  return 0;
}

LRESULT CTagesDlg::OnMonthShown(WPARAM, LPARAM) {
  RenewMarks();
  return 0;
}

// ---- Header bar and day view input ---------------------------------------------------

void CTagesDlg::Step(int direction) {
  GoToDate(daypage::DateAfterHeaderClick(pageDate_, direction < 0 ? daypage::kHeaderPrevious : daypage::kHeaderNext));
}

void CTagesDlg::OnHeaderClicked() {
  if (!header_) return;
  // The bar's segments: previous day, the date, next day.
  const int pressed = header_->PressedSegment();
  const int centre = header_->CentreSegment();
  // Stays the title when either segment is unknown, that is negative. With the centre at 1,
  // pressing segment 0 means previous and segment 2 means next.
  int part = daypage::kHeaderTitle;
  if (pressed >= 0 && centre >= 0 && pressed < centre) part = daypage::kHeaderPrevious;
  if (pressed >= 0 && centre >= 0 && pressed > centre) part = daypage::kHeaderNext;
  GoToDate(daypage::DateAfterHeaderClick(pageDate_, part));
}

LRESULT CTagesDlg::OnDayViewOpen(WPARAM, LPARAM) {
  // Posted as a command, so it takes the same path as the menu and runs after the view's mouse
  // handling is over. A shown entry is changed; an empty place starts a new one.
  Post(WM_COMMAND, MAKEWPARAM(HasSelectedEntry() ? ID_TERMIN_AENDERN : ID_TERMIN_NEU, 0), 0);
  return 0;
}

void CTagesDlg::OnTaskDoubleClick(NMHDR&, LRESULT& result) {
  result = 0;
  Post(WM_COMMAND, MAKEWPARAM(ID_AUFGABE_AENDERN, 0), 0);
}

// Asked whenever the command's state is updated, so the menu and toolbar follow the selection
// without being told.
void CTagesDlg::OnUpdateEntryCommand(fw::CCmdUI& ui) { ui.Enable(HasSelectedEntry()); }

void CTagesDlg::OnUpdateTaskCommand(fw::CCmdUI& ui) { ui.Enable(SelectedTaskRow() >= 0); }

// ---- Dialogs and messages ------------------------------------------------------------

int CTagesDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

// Dialogs are owned by the top-level window, so that the whole frame is disabled while one is open
// and not just this page.
HWND CTagesDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

// Built anew for each command, with callbacks bound to this page, so the object must not outlive
// it. The editors in the list open existing records and pass false for isNew; new records come
// through SaveNew with an editor of their own. Without editors_ the editing callbacks return
// false.
CEntryCommands CTagesDlg::Commands() {
  return CEntryCommands([this](UINT id, UINT flags) { return ShowMessage(id, flags); },
                        {[this](CTermin& t) { return EditTermin(t, false); },
                         [this](CSpezialDay& d) { return EditSpezialDay(d, false); },
                         [this](CAufgabe& a) { return EditAufgabe(a, false); },
                         [this](CTermin& t) { return editors_ && editors_->EditVorkommen(t, DialogOwner()); },
                         [this](SerienAktion aktion, SerienUmfang& umfang) {
                           return editors_ && editors_->AskSerienUmfang(aktion, umfang, DialogOwner());
                         }});
}

// Reloads just for kRefresh. After kDone the caller has already patched what changed, and other
// results leave the page as it is.
void CTagesDlg::AfterEntryResult(EntryResult result) {
  if (result == EntryResult::kRefresh) Refresh();
}

bool CTagesDlg::EditTermin(CTermin& termin, bool isNew) {
  return editors_ && editors_->EditTermin(termin, isNew, DialogOwner());
}

bool CTagesDlg::EditSpezialDay(CSpezialDay& day, bool isNew) {
  return editors_ && editors_->EditSpezialDay(day, isNew, DialogOwner());
}

bool CTagesDlg::EditAufgabe(CAufgabe& task, bool isNew) {
  return editors_ && editors_->EditAufgabe(task, isNew, DialogOwner());
}

// Fills the three outputs even when it returns false, so callers must test the result before using
// them. On refusal the user has already seen the message.
bool CTagesDlg::SelectedRecord(int& index, int& record, int& kind) {
  index = dayView_.Selection().Index;
  record = dayView_.RecordNumberOf(index);
  kind = dayView_.KindOf(index);
  if (record < 0 || kind == agenda::kAutomatisch) {
    ShowMessage(IDS_AUTOMATISCH, MB_OK);
    return false;
  }
  return true;
}

// ---- Appointment commands ------------------------------------------------------------

void CTagesDlg::OnNewTermin() {
  CZeit now;
  now.SetNow();
  // The proposed times come from the row selected in the grid and the present time.
  const daypage::NewTimes times = daypage::NewAppointmentTimes(dayView_.Selection().Zeile, now);
  CTermin termin;
  termin.Init();
  termin.Beginn = pageDate_;
  termin.Ende = pageDate_;
  termin.BeginnZeit = times.start;
  termin.EndeZeit = times.end;
  // The editor works on the same object that is saved, which the lambda captures by reference.
  // After kDone, termin therefore holds what the user entered, perhaps on another date than the
  // page's.
  if (Commands().SaveNew(termin, [&] { return EditTermin(termin, true); }) != EntryResult::kDone) return;
  AfterTerminChanged(termin);
  // A new series shows by its occurrences.
  if (IstSerie(termin)) {
    Refresh();
    return;
  }
  // Counted even if the appointment lies on another day, because the calendar marks the whole
  // month. The day view takes it just when it falls on the page date.
  belegung_.AddTermin(termin);
  RenewMarks();
  if (TerminAmTag(termin, pageDate_)) {
    CGruppenTabelle gruppen;
    gruppen.Load();
    // The view drops entries it has no place for. The count tells whether this one got in, and the
    // old count is then the index of the new entry.
    const int before = dayView_.Count();
    AddEntry(TerminEintrag(termin, gruppen));
    // The new entry is selected where the user entered it, so its commands
    // apply to it at once.
    if (dayView_.Count() > before) dayView_.ReselectEntry(KeyOfEntry(dayView_.Entry(before)));
    dayView_.Refresh();
  }
}

void CTagesDlg::OnChangeTermin() {
  // Stays kCancelled for a kind that neither branch knows, so nothing is reloaded for it.
  int index = -1, record = -1, kind = 0;
  if (!SelectedRecord(index, record, kind)) return;
  CGruppenTabelle gruppen;
  EntryResult result = EntryResult::kCancelled;
  if (kind == agenda::kTermin) {
    CTermin before, termin;
    result = Commands().ChangeTermin(refs_.Get(kind, record), before, termin);
    if (result == EntryResult::kDone) {
      // The old version is taken out before the new one is counted, since the dates may have
      // moved. An appointment changed from the 3rd to the 5th lowers the one day and raises the
      // other.
      belegung_.RemoveTermin(before);
      belegung_.AddTermin(termin);
      RenewMarks();
      gruppen.Load();
      // An entry moved off this day leaves the view; one that stays is replaced at its index.
      if (TerminAmTag(termin, pageDate_)) {
        ChangeEntry(index, TerminEintrag(termin, gruppen));
      } else {
        dayView_.Remove(index);
      }
    }
  } else if (kind == agenda::kSpezialDay) {
    CSpezialDay before, day;
    result = Commands().ChangeSpezialDay(refs_.Get(kind, record), before, day);
    if (result == EntryResult::kDone) {
      belegung_.RemoveSpezialDay(before);
      belegung_.AddSpezialDay(day);
      RenewMarks();
      gruppen.Load();
      if (SpezialDayAmTag(day, pageDate_)) {
        // Takes the year of the page in addition to the record, unlike the entry of an
        // appointment.
        ChangeEntry(index, SpezialDayEintrag(day, pageDate_.GetYear(), gruppen));
      } else {
        dayView_.Remove(index);
      }
    }
  }
  AfterEntryResult(result);
}

void CTagesDlg::OnDeleteTermin() {
  int index = -1, record = -1, kind = 0;
  if (!SelectedRecord(index, record, kind)) return;
  // The second button, Cancel, is the default, so pressing Enter by habit deletes nothing.
  const UINT question = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  EntryResult result = EntryResult::kCancelled;
  if (kind == agenda::kTermin) {
    CTermin termin;
    result = Commands().DeleteTermin(refs_.Get(kind, record), IDS_TERMIN_LOESCHEN, question, termin);
    if (result == EntryResult::kDone) {
      dayView_.Remove(index);
      // The command hands back the deleted record, whose dates are needed to lower the right
      // counts.
      belegung_.RemoveTermin(termin);
    }
  } else if (kind == agenda::kSpezialDay) {
    CSpezialDay day;
    result = Commands().DeleteSpezialDay(refs_.Get(kind, record), IDS_TERMIN_LOESCHEN, question, day);
    if (result == EntryResult::kDone) {
      dayView_.Remove(index);
      belegung_.RemoveSpezialDay(day);
    }
  }
  if (result == EntryResult::kDone) RenewMarks();
  AfterEntryResult(result);
}

void CTagesDlg::OnTerminDone() {
  int index = -1, record = -1, kind = 0;
  if (!SelectedRecord(index, record, kind)) return;
  // Special days cannot be marked as done; the command ends here without a message.
  if (kind != agenda::kTermin) return;
  CTermin termin;
  const EntryResult result = Commands().TerminDone(refs_.Get(kind, record), termin);
  if (result == EntryResult::kDone) {
    CGruppenTabelle gruppen;
    gruppen.Load();
    // The entry keeps its place and is redrawn from the updated record. The busy counts are left
    // as they are.
    ChangeEntry(index, TerminEintrag(termin, gruppen));
  }
  AfterEntryResult(result);
}

void CTagesDlg::OnPrint() { dayView_.Print(daypage::PrintTitle(pageDate_, Weekdays()), printDevice_); }

// ---- Tasks ---------------------------------------------------------------------------

// Tasks are kept apart from the day view's kinds.
constexpr int kRefAufgabe = 3;

// The row's item data holds the record's Nummer, the key under which the task commands find the
// reference in refs_. Both are written together, so a row can always be traced to its record.
void CTagesDlg::SetTaskRow(int row, const CAufgabe& task) {
  refs_.Set(kRefAufgabe, RefOf(task));
  tasks_.SetItemText(row, 0, daypage::TaskRowText(task));
  tasks_.SetItemImage(row, 0, task.GetSymbol());
  tasks_.SetItemData(row, static_cast<LPARAM>(task.Nummer));
}

// The choice of tasks depends on today's date and not on the page date, which is why GoToDate
// leaves the list alone.
void CTagesDlg::FillTasks() {
  tasks_.DeleteAllItems();
  CDatum today;
  today.SetToday();
  CAufgabe task;
  CRecordPass pass(AufgabenFile());
  // Collected first and handed over in one call, instead of inserting the rows one by one during
  // the file pass.
  std::vector<CSortListCtrl::NewRow> rows;
  while (pass.Next(task)) {
    if (!daypage::TaskListedAtOpening(task, today)) continue;
    refs_.Set(kRefAufgabe, RefOf(task, &pass));
    rows.push_back({daypage::TaskRowText(task), task.GetSymbol(), static_cast<LPARAM>(task.Nummer)});
  }
  tasks_.AppendRows(rows);
  tasks_.AutoSizeColumns(-1);
}

void CTagesDlg::OnNewAufgabe() {
  CAufgabe task;
  task.Init();
  // Preset to the page date, so an unchanged task is listed at once.
  task.AnzeigenAb = pageDate_;
  if (Commands().SaveNew(task, [&] { return EditAufgabe(task, true); }) != EntryResult::kDone) return;
  // Saved but not listed yet: on a page for the 10th, a task to be shown from the 12th gets no
  // row. An empty date counts as no restriction.
  if (!task.AnzeigenAb.IsEmpty() && task.AnzeigenAb > pageDate_) return;
  // The list decides on the row and returns its index; a negative one means that nothing was
  // inserted.
  const int row = tasks_.InsertRow(daypage::TaskRowText(task));
  if (row >= 0) SetTaskRow(row, task);
}

void CTagesDlg::OnChangeAufgabe() {
  const int row = SelectedTaskRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().ChangeAufgabe(refs_.Get(kRefAufgabe, static_cast<int32_t>(tasks_.GetItemData(row))), task);
  if (result == EntryResult::kDone) {
    // The edit may have taken the task out of the list's range, in which case its row goes while
    // the record stays saved.
    if (daypage::TaskListedAfterEdit(task, pageDate_)) {
      SetTaskRow(row, task);
    } else {
      tasks_.DeleteItem(row);
    }
  }
  AfterEntryResult(result);
}

// The row is removed only after the record was deleted, so a cancelled question leaves the list as
// it was.
void CTagesDlg::OnDeleteAufgabe() {
  const int row = SelectedTaskRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().DeleteAufgabe(refs_.Get(kRefAufgabe, static_cast<int32_t>(tasks_.GetItemData(row))),
                               IDS_AUFGABE_LOESCHEN, MB_OKCANCEL | MB_DEFBUTTON2, task);
  if (result == EntryResult::kDone) tasks_.DeleteItem(row);
  AfterEntryResult(result);
}

void CTagesDlg::OnAufgabeDone() {
  const int row = SelectedTaskRow();
  if (row < 0) return;
  CAufgabe task;
  const EntryResult result =
      Commands().AufgabeDone(refs_.Get(kRefAufgabe, static_cast<int32_t>(tasks_.GetItemData(row))), task);
  // The row stays, now plain and with the done symbol.
  if (result == EntryResult::kDone) SetTaskRow(row, task);
  AfterEntryResult(result);
}

// ---- Layout --------------------------------------------------------------------------

void CTagesDlg::OnSize(UINT type, int cx, int cy) {
  CNavigationPage::OnSize(type, cx, cy);
  // A minimised window reports a size of zero, which would squeeze the controls.
  if (initialised_ && cx > 0 && cy > 0) LayoutControls();
}

// Reads where the controls are now, lets LayoutPage work out the new rectangles and then moves
// them. All positions are read before the first move, so one control's move does not affect the
// next one's input. Without the calendar or the day view the template's arrangement stays.
void CTagesDlg::LayoutControls() {
  if (!calendar_ || !dayView_.Handle()) return;
  daypage::PageRects scaled;
  scaled.dayView = RectOf(dayView_.Handle());
  // Falls back to the plain template control when the header bar could not be bound.
  scaled.header = RectOf(header_ ? header_->Handle() : GetItem(IDC_KOPFLEISTE));
  scaled.calendar = RectOf(calendar_->Handle());
  scaled.tasks = RectOf(tasks_.Handle());
  const SIZE preferred = calendar_->GetPreferredSize();
  const daypage::PageRects placed = daypage::LayoutPage(scaled, preferred.cx, preferred.cy);
  Place(calendar_->Handle(), placed.calendar);
  Place(dayView_.Handle(), placed.dayView);
  Place(header_ ? header_->Handle() : GetItem(IDC_KOPFLEISTE), placed.header);
  if (tasks_.Handle()) {
    Place(tasks_.Handle(), placed.tasks);
    // Comes after the move, because the columns are fitted to the list's new client width.
    tasks_.DistributeWidths(tasks_.ClientRect().right);
  }
}
