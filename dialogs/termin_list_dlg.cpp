/*
 * Lists one date's entries in a modal dialog and runs the new, change, delete, done and print
 * commands on them. Opening builds the list control and fills it; a row carries just a number and
 * a kind, while refs_ maps that pair back to the stored record. Commands read the selected row,
 * fetch its reference and hand it to a CEntryCommands. The result then decides whether one row is
 * patched, the whole list is read again, or nothing happens. changed_ collects the outcome for the
 * caller, who reads it once the modal loop has ended.
 */
#include "dialogs/termin_list_dlg.h"

#include <utility>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/arbeitszeit.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/day_list_logic.h"
#include "framework/resources.h"
#include "framework/running_handlers.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "toolkit/html_message_box.h"

namespace {

CDatum Today() {
  CDatum today;
  today.SetToday();
  return today;
}

// Set in OnInitDialog and cleared in OnDestroy, so it is non-null just while a day list has its
// window, not for the whole life of the object.
CTerminListDlg* g_open = nullptr;

}  // namespace

CTerminListDlg::CTerminListDlg(IEntryEditors* editors, HWND parent)
    : CBgDlg(IDD_TAGESLISTE, parent), editors_(editors), date_(Today()) {
  // The dialog's button and the context menu's item have different ids but share one handler, so
  // both ways in behave the same.
  for (UINT id : {static_cast<UINT>(IDC_TAGESLISTE_NEU), static_cast<UINT>(ID_TERMIN_NEU)})
    MapCommand(id, &CTerminListDlg::OnNew);
  for (UINT id : {static_cast<UINT>(IDC_TAGESLISTE_BEARBEITEN), static_cast<UINT>(ID_TERMIN_AENDERN)})
    MapCommand(id, &CTerminListDlg::OnChange);
  for (UINT id : {static_cast<UINT>(IDC_TAGESLISTE_LOESCHEN), static_cast<UINT>(ID_TERMIN_LOESCHEN)})
    MapCommand(id, &CTerminListDlg::OnDelete);
  MapCommand(ID_TERMIN_ERLEDIGT, &CTerminListDlg::OnDone);
  MapCommand(ID_TERMINE_DRUCKEN, &CTerminListDlg::OnPrint);
  // Update handlers exist for the menu ids alone. The buttons are switched by EnableButtons, which
  // has to be called wherever the selection may have changed.
  MapUpdateUI(ID_TERMIN_AENDERN, &CTerminListDlg::OnUpdateSelected);
  MapUpdateUI(ID_TERMIN_LOESCHEN, &CTerminListDlg::OnUpdateSelected);
  MapUpdateUI(ID_TERMIN_ERLEDIGT, &CTerminListDlg::OnUpdateDone);
  MapControl(IDC_TAGESLISTE_LISTE, BN_CLICKED, &CTerminListDlg::OnListClicked);
  MapControl(IDC_TAGESLISTE_LISTE, BN_DOUBLECLICKED, &CTerminListDlg::OnListDoubleClicked);
}

void CTerminListDlg::SetDate(const CDatum& date) { date_ = daylist::ListDate(date, Today()); }

bool CTerminListDlg::Show(const CDatum& date, IEntryEditors* editors, HWND owner) {
  CTerminListDlg dialog(editors, owner);
  dialog.SetDate(date);
  dialog.DoModal();
  return dialog.Changed();
}

CTerminListDlg* CTerminListDlg::Open() { return g_open; }

bool CTerminListDlg::IsIdle() const {
  // Inside its modal loop a message handler runs on what opened it; one of
  // its own commands in a box or dialog adds itself below.
  return Handle() && fw::RunningHandlers() <= openedAt_;
}

// Does nothing before the list control exists. The key is read before Fill because clearing the
// list loses the selection, and a key still finds the entry when its index has shifted.
void CTerminListDlg::Refresh() {
  if (!Handle() || !list_.Handle()) return;
  const EntryKey selected = list_.SelectedKey();
  Fill();
  list_.ReselectEntry(selected);
  EnableButtons();
}

void CTerminListDlg::OnDestroy() {
  // The comparison keeps a dialog from clearing the pointer when it names another one.
  if (g_open == this) g_open = nullptr;
  CBgDlg::OnDestroy();
}

BOOL CTerminListDlg::OnInitDialog() {
  openedAt_ = fw::RunningHandlers();
  // From here on Open() returns this dialog although its list is not created yet; Refresh checks
  // the list's handle for that reason.
  g_open = this;
  const BOOL result = CBgDlg::OnInitDialog();
  if (list_.CreateOnControl(Handle(), IDC_TAGESLISTE_LISTE)) {
    daylist::WeekdayNames names;
    // The weekday names must have seven consecutive string ids, starting at IDS_WOCHENTAG, in the
    // order the title expects.
    for (int i = 0; i < 7; ++i)
      names[static_cast<size_t>(i)] = fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(i));
    list_.SetTitle(daylist::Title(date_, names));
    list_.SetToday(date_ == Today());
    list_.SetWeekend(date_.GetWeekday() >= 5);
    list_.SetContextMenu(IDR_MENU_TAG, Handle());
  }
  Fill();
  EnableButtons();
  return result;
}

int CTerminListDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

void CTerminListDlg::AddEntry(const CAgendaEintrag& e) {
  // Beyond the list's 100 places an entry is dropped without a word.
  // The list carries each entry's stable number; the dialog keeps where and
  // how it found it.
  const int32_t nummer = e.Art == agenda::kAutomatisch ? -1 : refs_.Set(e.Art, RefOfEntry(e));
  list_.AddEntry(e.BeginnZeit, e.EndeZeit, e.Text, daylist::BoxColour(e), e.Erledigt, nummer, e.Art, false,
                 e.Vorkommen);
}

// Reads the date's entries anew and asks for the repaint once, after the last row is in.
void CTerminListDlg::Fill() {
  list_.ClearEntries(false);
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(date_, entries);
  for (const CAgendaEintrag& e : entries) AddEntry(e);
  list_.Invalidate(false);
}

// A negative index means no selection. A button missing from the template is passed over.
void CTerminListDlg::EnableButtons() {
  const bool selected = list_.Selected() >= 0;
  for (int id : {IDC_TAGESLISTE_BEARBEITEN, IDC_TAGESLISTE_LOESCHEN})
    if (HWND button = GetItem(id)) ::EnableWindow(button, selected);
}

void CTerminListDlg::OnListClicked() { EnableButtons(); }

void CTerminListDlg::OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) {
  if (!systemMenu) {
    // The right click selected what lies under it (or nothing): the
    // buttons follow too.
    EnableButtons();
    // Separators and submenus have no command id and are skipped. For the rest DoUpdate asks this
    // dialog's handlers: "new" has no update handler but a command handler, so it is enabled,
    // while an id with neither is greyed.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const UINT id = GetMenuItemID(menu, i);
      if (id == 0 || id == static_cast<UINT>(-1)) continue;
      fw::CCmdUI ui = fw::CCmdUI::ForMenuItem(menu, static_cast<UINT>(i), id);
      ui.DoUpdate(*this, true);
    }
  }
  CBgDlg::OnInitMenuPopup(menu, index, systemMenu);
}

void CTerminListDlg::OnUpdateSelected(fw::CCmdUI& ui) { ui.Enable(list_.Selected() >= 0); }

void CTerminListDlg::OnUpdateDone(fw::CCmdUI& ui) {
  const int index = list_.Selected();
  // Only an appointment can be done; a special day's command does nothing.
  ui.Enable(index >= 0 && index < list_.Count() && list_.Entry(index).Art == agenda::kTermin);
}

void CTerminListDlg::OnListDoubleClicked() {
  const bool change = daylist::DoubleClickAction(list_.Selected()) == daylist::ListOpen::kChange;
  // Posted rather than called, so the list finishes handling its double click before an editor
  // opens its own modal loop. The command then takes the same path as a press of the button.
  Post(WM_COMMAND, MAKEWPARAM(change ? IDC_TAGESLISTE_BEARBEITEN : IDC_TAGESLISTE_NEU, BN_CLICKED), 0);
}

// The index may be used just when this returns true. No selection fails silently; a row without a
// record fails after telling the user.
bool CTerminListDlg::SelectedRecord(int& index) {
  index = list_.Selected();
  if (index < 0 || index >= list_.Count()) return false;
  const CDayEntry& e = list_.Entry(index);
  if (e.Dnr < 0 || e.Art == agenda::kAutomatisch) {
    ShowMessage(IDS_AUTOMATISCH, MB_OK);
    return false;
  }
  return true;
}

void CTerminListDlg::OnNew() {
  const CIniProfile ini;
  const daylist::NewTimes times = daylist::NewAppointmentTimes(ReadTerminBegin(ini));
  CTermin termin;
  termin.Init();
  termin.Beginn = date_;
  termin.Ende = date_;
  termin.BeginnZeit = times.start;
  termin.EndeZeit = times.end;
  if (!editors_) return;
  // Captures termin by reference: the editor works on the same object that is passed to SaveNew
  // and listed below.
  const auto edit = [&] { return editors_->EditTermin(termin, true, DialogOwner()); };
  if (Commands().SaveNew(termin, edit) != EntryResult::kDone) return;
  AfterTerminChanged(termin);
  changed_ = true;
  // A new series shows by its occurrences.
  if (IstSerie(termin)) {
    Fill();
    return;
  }
  // The user may have moved the appointment to another date in the editor. It is saved and counts
  // as a change, but gets no row here.
  if (TerminAmTag(termin, date_)) {
    CGruppenTabelle gruppen;
    gruppen.Load();
    AddEntry(TerminEintrag(termin, gruppen));
  }
  list_.Invalidate(false);
}

CEntryCommands CTerminListDlg::Commands() {
  // Built afresh for each command, so it takes the window handle of that moment. The callback
  // sends its message boxes through the virtual ShowMessage, where a derived class can answer
  // them.
  return CEntryCommands(editors_, DialogOwner(), [this](UINT id, UINT flags) { return ShowMessage(id, flags); });
}

void CTerminListDlg::OnChange() {
  int index = -1;
  if (!SelectedRecord(index) || !editors_) return;
  // A copy, so kind and number stay valid whatever happens to the row while the editor is open.
  const CDayEntry entry = list_.Entry(index);
  CGruppenTabelle gruppen;
  EntryResult result = EntryResult::kCancelled;
  if (entry.Art == agenda::kTermin) {
    CTermin before, termin;
    result = Commands().ChangeTermin(refs_.Get(entry.Art, entry.Dnr), before, termin);
    if (result == EntryResult::kDone) {
      // The old row goes first and a new one is added only if the appointment still lies on the
      // date; moved elsewhere, it just disappears from the list.
      list_.RemoveEntry(index, false);
      gruppen.Load();
      // Back at the end of the list; the layout sorts it into place.
      if (TerminAmTag(termin, date_)) AddEntry(TerminEintrag(termin, gruppen));
    }
  } else if (entry.Art == agenda::kSpezialDay) {
    CSpezialDay before, day;
    result = Commands().ChangeSpezialDay(refs_.Get(entry.Art, entry.Dnr), before, day);
    if (result == EntryResult::kDone) {
      list_.RemoveEntry(index, false);
      gruppen.Load();
      if (SpezialDayAmTag(day, date_)) AddEntry(SpezialDayEintrag(day, date_.GetYear(), gruppen));
    }
  }
  // Also the way out for a kind neither branch handles, as result starts as kCancelled.
  if (result == EntryResult::kCancelled) return;
  // A refresh too: the page under the list fills itself again.
  changed_ = true;
  if (result == EntryResult::kRefresh) {
    Refresh();
    return;
  }
  list_.Invalidate(false);
  // The removed row was the selected one, so the buttons must be set again.
  EnableButtons();
}

void CTerminListDlg::OnDelete() {
  int index = -1;
  // Unlike OnChange this goes on without editors_, since deleting needs a question but no editor.
  if (!SelectedRecord(index)) return;
  const CDayEntry entry = list_.Entry(index);
  // "Abbrechen" is the default, as for every delete question: Enter alone
  // must not delete.
  const UINT question = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  EntryResult result = EntryResult::kCancelled;
  if (entry.Art == agenda::kTermin) {
    CTermin termin;
    result = Commands().DeleteTermin(refs_.Get(entry.Art, entry.Dnr), IDS_TERMIN_LOESCHEN, question, termin);
  } else if (entry.Art == agenda::kSpezialDay) {
    CSpezialDay day;
    result = Commands().DeleteSpezialDay(refs_.Get(entry.Art, entry.Dnr), IDS_TERMIN_LOESCHEN, question, day);
  }
  if (result == EntryResult::kCancelled) return;
  changed_ = true;
  if (result == EntryResult::kRefresh) {
    Refresh();
    return;
  }
  // The buttons keep their state until the next click on the list.
  list_.RemoveEntry(index, true);
}

void CTerminListDlg::OnDone() {
  int index = -1;
  if (!SelectedRecord(index)) return;
  const CDayEntry entry = list_.Entry(index);
  if (entry.Art != agenda::kTermin) return;
  CTermin termin;
  // The list keeps its look and the caller is not told: nothing it shows
  // depends on the flag alone.
  const EntryResult result = Commands().TerminDone(refs_.Get(entry.Art, entry.Dnr), termin);
  // Stores the reference of the record as it is after the command, so the next command on this row
  // starts from the current state and not from the one before the flag changed.
  if (result == EntryResult::kDone) refs_.Set(agenda::kTermin, RefOf(termin));
  if (result == EntryResult::kRefresh) {
    changed_ = true;
    Refresh();
  }
}

void CTerminListDlg::OnPrint() { list_.PrintPage(printDevice_); }
