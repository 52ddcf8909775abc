/*
 * Runs the month page: it fills the grid for the page date's month and carries out commands on the
 * selected entry. A command finds its record through the kind and stable number kept in the grid
 * and in refs_, so both must be renewed together. CEntryCommands does the change and reports a
 * result: done updates one line, refresh fills the whole grid again, and cancelled leaves it
 * alone. Header clicks and steps move the page date through GoToDate, while grid double-clicks are
 * posted as menu commands.
 */
#include "views/month/monats_dlg.h"

#include <memory>
#include <utility>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/current_date.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"
#include "toolkit/link_button_ctrl.h"
#include "views/month/monats_logic.h"

namespace {

// Loads the group table at each call, so no colour is cached here that could go stale after the
// groups change.
COLORREF GroupColour(int group) {
  CGruppenTabelle gruppen;
  gruppen.Load();
  return gruppen.GetFarbe(group);
}

}  // namespace

CMonatsDlg::CMonatsDlg()
    : CNavigationPage(IDD_MONAT, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavMonat), pageDate_(CurrentDate()) {
  MapCommand(ID_TERMIN_NEU, &CMonatsDlg::OnNewTermin);
  MapCommand(ID_TERMIN_AENDERN, &CMonatsDlg::OnChangeTermin);
  MapCommand(ID_TERMIN_LOESCHEN, &CMonatsDlg::OnDeleteTermin);
  MapCommand(ID_TERMIN_ERLEDIGT, &CMonatsDlg::OnTerminDone);
  MapCommand(ID_TAGESLISTE, &CMonatsDlg::OnDayList);
  MapCommand(ID_TERMINE_DRUCKEN, &CMonatsDlg::OnPrint);
  // These three share one handler because they need a selected entry. New and print get none, as
  // they work without a selection.
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT})
    MapUpdateUI(id, &CMonatsDlg::OnUpdateEntryCommand);
  MapUpdateUI(ID_TAGESLISTE, &CMonatsDlg::OnUpdateDayList);
  MapControl(IDC_KOPFLEISTE, BN_CLICKED, &CMonatsDlg::OnHeaderClicked);
  MapControl(IDC_MONAT_ANSICHT, BN_DOUBLECLICKED, &CMonatsDlg::OnGridDoubleClick);
}

BOOL CMonatsDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();
  // The header and grid are bound before they are filled. The header may stay null, so WriteHeader
  // and OnHeaderClicked test it.
  header_ = BindHeaderBar();
  if (grid_.CreateOnControl(Handle(), IDC_MONAT_ANSICHT)) grid_.SetContextMenu(IDR_MENU_MONAT);
  grid_.SetMonth(pageDate_);
  WriteHeader();
  FillGrid();
  return result;
}

void CMonatsDlg::WriteHeader() {
  if (header_) header_->SetText(monthpage::HeaderText(pageDate_));
}

// Replaces the grid's entries with those read for the page month. It does not put the selection
// back; Refresh does that around it.
void CMonatsDlg::FillGrid() {
  grid_.ClearEntries(false);
  std::vector<CMonatsEintrag> entries;
  GetMonatsEintraege(pageDate_.GetMonth(), pageDate_.GetYear(), entries, pageDate_);
  for (const CMonatsEintrag& e : entries) {
    // All-day and untimed appointments sort before the timed ones.
    const int sortKey = e.Art == agenda::kTermin ? e.BeginnMinuten : 0;
    // Beyond the grid's 500 places an entry is dropped without a word.
    // The grid carries each entry's stable number; the page keeps where and
    // how it found it.
    const int32_t nummer = e.Art == agenda::kAutomatisch ? -1 : refs_.Set(e.Art, RefOfEntry(e));
    grid_.AddEntry(e.Beginn, e.Ende, e.Text, e.Farbe, e.Erledigt, nummer, e.Art, false, sortKey, e.Vorkommen);
  }
  // Sorted once after the loop, when all entries and their sort keys are in place.
  grid_.SortEntries();
}

void CMonatsDlg::Refresh() {
  if (!grid_.Handle()) return;
  // The key is taken before the refill and not the index, because the same entry may stand at
  // another index afterwards.
  const EntryKey selected = grid_.SelectedKey();
  FillGrid();
  grid_.ReselectEntry(selected);
}

void CMonatsDlg::GoToDate(const CDatum& date) {
  if (date.IsEmpty() || date == pageDate_) return;
  // Set first, since the grid's month, the header and the refill are all worked out from
  // pageDate_.
  pageDate_ = date;
  grid_.SetMonth(pageDate_);
  WriteHeader();
  FillGrid();
}

bool CMonatsDlg::HasSelectedEntry() {
  const int index = grid_.SelectedEntry();
  // The range is tested before Entry is called, because the selection can also be none or the
  // overflow mark.
  return index >= 0 && index < grid_.EntryCount() && grid_.Entry(index).Shown();
}

// ---- Input -------------------------------------------------------------------------

void CMonatsDlg::Step(int direction) {
  GoToDate(
      monthpage::DateAfterHeaderClick(pageDate_, direction < 0 ? monthpage::kHeaderPrevious : monthpage::kHeaderNext));
}

void CMonatsDlg::OnHeaderClicked() {
  if (!header_) return;
  // The bar's segments: previous month, the month, next month.
  const int pressed = header_->PressedSegment();
  const int centre = header_->CentreSegment();
  // Starting from the title leaves the date unchanged when no segment is known (a negative
  // number). With the centre at 1, pressing 0 goes back a month and pressing 2 goes forward.
  int part = monthpage::kHeaderTitle;
  if (pressed >= 0 && centre >= 0 && pressed < centre) part = monthpage::kHeaderPrevious;
  if (pressed >= 0 && centre >= 0 && pressed > centre) part = monthpage::kHeaderNext;
  GoToDate(monthpage::DateAfterHeaderClick(pageDate_, part));
}

void CMonatsDlg::OnGridDoubleClick() {
  const int index = grid_.SelectedEntry();
  const bool entry = index >= 0 && index < grid_.EntryCount();
  // A selection outside the entries counts as having no number. Automatic entries also carry -1,
  // so a double-click on a holiday opens the day list instead of the change dialog.
  const int nummer = entry ? grid_.Entry(index).Nummer : -1;
  UINT command = ID_TERMIN_NEU;
  HWND target = Handle();
  switch (monthpage::DoubleClickAction(index, monthgrid::kOverflow, nummer, grid_.BandClicked())) {
    case monthpage::GridOpen::kChange: command = ID_TERMIN_AENDERN; break;
    case monthpage::GridOpen::kDayList: command = ID_TAGESLISTE; break;
    case monthpage::GridOpen::kNew: command = ID_TERMIN_NEU; break;
    case monthpage::GridOpen::kDayListOfDate:
      if (grid_.SelectedDate().IsEmpty()) return;
      // The posted command carries no date, so the clicked day is stored as the shared current
      // date before the command goes to the top-level window.
      CurrentDate(grid_.SelectedDate());
      command = ID_TAGESLISTE;
      if (HWND root = GetAncestor(Handle(), GA_ROOT)) target = root;
      break;
  }
  // Posted rather than called, so the grid's double-click notification returns before a dialog
  // opens.
  PostMessageW(target, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CMonatsDlg::OnUpdateEntryCommand(fw::CCmdUI& ui) { ui.Enable(HasSelectedEntry()); }

void CMonatsDlg::OnUpdateDayList(fw::CCmdUI& ui) { ui.Enable(!grid_.SelectedDate().IsEmpty()); }

// ---- Dialogs and messages ------------------------------------------------------------

int CMonatsDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

HWND CMonatsDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

bool CMonatsDlg::SelectedRecord(int& index) {
  // The index is written even when the result is false; callers may use it only after true. Having
  // no selection fails silently, while an automatic entry brings up a message.
  index = grid_.SelectedEntry();
  if (index < 0 || index >= grid_.EntryCount() || !grid_.Entry(index).Shown()) return false;
  const monthgrid::MonthEntry& e = grid_.Entry(index);
  if (e.Nummer < 0 || e.Art == agenda::kAutomatisch) {
    ShowMessage(IDS_AUTOMATISCH, MB_OK);
    return false;
  }
  return true;
}

// ---- Commands ------------------------------------------------------------------------

void CMonatsDlg::OnNewTermin() {
  // Takes the selected day, or the first of the page month without one. The draft starts as an
  // all-day appointment on that single day.
  const CDatum date = monthpage::NewAppointmentDate(grid_.SelectedDate(), pageDate_);
  CTermin termin;
  termin.Init();
  termin.Beginn = date;
  termin.Ende = date;
  termin.Ganztags = 1;
  if (!editors_) return;
  // Captures by reference, so the dialog call works on the same termin that SaveNew is given, not
  // on a copy.
  const auto edit = [&] { return editors_->EditTermin(termin, true, DialogOwner()); };
  // Anything but done leaves here, so the reminder logic and the grid never hear of an appointment
  // that was not saved.
  if (Commands().SaveNew(termin, edit) != EntryResult::kDone) return;
  AfterTerminChanged(termin);
  // A new series shows by its occurrences.
  if (IstSerie(termin)) {
    Refresh();
    return;
  }
  // The dialog may have moved the appointment to another month; it is then saved but not added to
  // this grid.
  if (monthpage::CoversMonth(termin.Beginn, termin.Ende, pageDate_)) {
    refs_.Set(agenda::kTermin, RefOf(termin));
    grid_.AddEntry(termin.Beginn, termin.Ende, termin.GetText(), GroupColour(termin.Gruppe), termin.Erledigt,
                   termin.Nummer, agenda::kTermin, true, 0);
  }
}

CEntryCommands CMonatsDlg::Commands() {
  return CEntryCommands(editors_, DialogOwner(), [this](UINT id, UINT flags) { return ShowMessage(id, flags); });
}

void CMonatsDlg::OnChangeTermin() {
  int index = -1;
  if (!SelectedRecord(index) || !editors_) return;
  // A copy, so kind and number stay usable after the grid's line is changed or removed.
  const monthgrid::MonthEntry entry = grid_.Entry(index);
  EntryResult result = EntryResult::kCancelled;
  if (entry.Art == agenda::kTermin) {
    CTermin before, termin;
    result = Commands().ChangeTermin(refs_.Get(entry.Art, entry.Nummer), before, termin);
    if (result == EntryResult::kDone) {
      // Moved from 30 March to 2 April, an appointment no longer touches the March page, so its
      // line is removed instead of redrawn.
      if (monthpage::CoversMonth(termin.Beginn, termin.Ende, pageDate_)) {
        refs_.Set(agenda::kTermin, RefOf(termin));
        grid_.ChangeEntry(index, termin.Beginn, termin.Ende, termin.GetText(), GroupColour(termin.Gruppe),
                          termin.Erledigt, termin.Nummer, agenda::kTermin, true);
      } else {
        grid_.RemoveEntry(index, true);
      }
    }
  } else if (entry.Art == agenda::kSpezialDay) {
    CSpezialDay before, day;
    result = Commands().ChangeSpezialDay(refs_.Get(entry.Art, entry.Nummer), before, day);
    if (result == EntryResult::kDone) {
      // A special day keeps its own year but is drawn in the page's year: 12 May 1960 stands on 12
      // May 2004. If that yields an empty date, the line is removed.
      const CDatum shownOn = DatumImJahr(day.Datum, pageDate_.GetYear());
      if (monthpage::SpezialDayShown(day.Datum, pageDate_) && !shownOn.IsEmpty()) {
        refs_.Set(agenda::kSpezialDay, RefOf(day));
        grid_.ChangeEntry(index, shownOn, shownOn, day.GetDisplayText(pageDate_.GetYear()),
                          GroupColour(CGruppenTabelle::kGeburtstage), 0, day.Nummer, agenda::kSpezialDay, true);
      } else {
        grid_.RemoveEntry(index, true);
      }
    }
  }
  // One line can't be patched reliably after this result, so the whole month is read again.
  if (result == EntryResult::kRefresh) Refresh();
}

void CMonatsDlg::OnDeleteTermin() {
  int index = -1;
  if (!SelectedRecord(index)) return;
  const monthgrid::MonthEntry entry = grid_.Entry(index);
  // The second button, Cancel, is the default, so pressing Enter at once deletes nothing.
  const UINT question = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  EntryResult result = EntryResult::kCancelled;
  if (entry.Art == agenda::kTermin) {
    CTermin termin;
    result = Commands().DeleteTermin(refs_.Get(entry.Art, entry.Nummer), IDS_TERMIN_LOESCHEN, question, termin);
  } else if (entry.Art == agenda::kSpezialDay) {
    CSpezialDay day;
    result = Commands().DeleteSpezialDay(refs_.Get(entry.Art, entry.Nummer), IDS_TERMIN_LOESCHEN, question, day);
  }
  if (result == EntryResult::kDone) grid_.RemoveEntry(index, true);
  if (result == EntryResult::kRefresh) Refresh();
}

void CMonatsDlg::OnTerminDone() {
  int index = -1;
  if (!SelectedRecord(index)) return;
  const monthgrid::MonthEntry entry = grid_.Entry(index);
  // Special days have no done state here; the command leaves them unchanged without a message.
  if (entry.Art != agenda::kTermin) return;
  CTermin termin;
  const EntryResult result = Commands().TerminDone(refs_.Get(entry.Art, entry.Nummer), termin);
  if (result == EntryResult::kDone) {
    refs_.Set(agenda::kTermin, RefOf(termin));
    grid_.ChangeEntry(index, termin.Beginn, termin.Ende, termin.GetText(), GroupColour(termin.Gruppe), 1,
                      termin.Nummer, agenda::kTermin, true);
  }
  if (result == EntryResult::kRefresh) Refresh();
}

void CMonatsDlg::OnDayList() {
  const CDatum date = grid_.SelectedDate();
  if (date.IsEmpty() || !editors_) return;
  // The day list can alter several entries, so a true result refills the grid instead of changing
  // single lines.
  if (editors_->ShowDayList(date, DialogOwner())) FillGrid();
}

void CMonatsDlg::OnPrint() { grid_.Print(printDevice_); }
