/*
 * Runs the week page: it keeps the shown Monday and the seven day lists in step and turns clicks
 * and menu commands into changes of the entries. FillWeek takes the entries from
 * weekpage::WeekEntries, and AddEntry files a reference in refs_ for those that are not automatic.
 * Commands go the other way: SelectedRecord reads number and kind from the focused day, refs_
 * gives the reference, and Commands() does the work. Its result decides whether the page patches
 * the lists or refills them. Refresh and the gluing in OnSize wait until OnInitDialog has set
 * initialised_.
 */
#include "views/week/wochen_dlg.h"

#include <memory>
#include <utility>
#include <vector>

#include "calendar/arbeitszeit.h"
#include "calendar/current_date.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/frame_wnd.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "toolkit/html_message_box.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/print_names.h"
#include "views/common/view_draw.h"
#include "views/common/view_style.h"

namespace {

// Position in the parent's client coordinates, the same ones SetWindowPos expects for a child, so
// a result can go straight to Place. A null window gives an all-zero rectangle.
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

// A modal box or dialog gives the focus back to the frame, not to the day
// list the user was working in; the focused day must survive it.
class CKeepFocus {
 public:
  CKeepFocus() : focus_(GetFocus()) {}
  // The window may have been destroyed while the dialog was open, so the handle is tested before
  // it gets the focus back.
  ~CKeepFocus() {
    if (focus_ && IsWindow(focus_)) SetFocus(focus_);
  }
  CKeepFocus(const CKeepFocus&) = delete;
  CKeepFocus& operator=(const CKeepFocus&) = delete;

 private:
  HWND focus_;
};

CDatum DayOfWeek(const CDatum& monday, int index) {
  CDatum d = monday;
  d.AddDays(index);
  return d;
}

}  // namespace

CWochenDlg::CWochenDlg() : CNavigationPage(IDD_WOCHE, IDR_MENU_HAUPT, IDR_TOOLBAR_TERMINE, kNavWoche) {
  const CDatum date = CurrentDate();
  CurrentDate(date);
  // Only monday_ is moved back to the Monday; the shared date keeps its exact day here. GoToWeek,
  // in contrast, stores the Monday itself.
  monday_ = weekpage::MondayOf(date);
  MapCommand(ID_TERMIN_NEU, &CWochenDlg::OnNewTermin);
  MapCommand(ID_TERMIN_AENDERN, &CWochenDlg::OnChangeTermin);
  MapCommand(ID_TERMIN_LOESCHEN, &CWochenDlg::OnDeleteTermin);
  MapCommand(ID_TERMIN_ERLEDIGT, &CWochenDlg::OnTerminDone);
  MapCommand(ID_TERMINE_DRUCKEN, &CWochenDlg::OnPrint);
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT})
    MapUpdateUI(id, &CWochenDlg::OnUpdateEntryCommand);
  MapControl(IDC_KOPFLEISTE, BN_CLICKED, &CWochenDlg::OnHeaderClicked);
  // The range mapping needs the seven day controls to have consecutive ids, Monday first; the
  // handlers and FocusedDay get the day index by subtracting the first id.
  const UINT lastDay = IDC_WOCHE_TAG_ERSTER + weekpage::kDays - 1;
  MapControlRange(IDC_WOCHE_TAG_ERSTER, lastDay, BN_CLICKED, &CWochenDlg::OnDayClicked);
  MapControlRange(IDC_WOCHE_TAG_ERSTER, lastDay, BN_DOUBLECLICKED, &CWochenDlg::OnDayDoubleClicked);
}

BOOL CWochenDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();

  // The bar has to be bound before WriteHeader, which does nothing while header_ is null.
  header_ = BindHeaderBar();
  WriteHeader();

  fw::CFrameWnd* frame = GetParentFrame();
  for (int i = 0; i < weekpage::kDays; ++i) {
    COneDayCtrl& day = Day(i);
    if (!day.CreateOnControl(Handle(), IDC_WOCHE_TAG_ERSTER + i)) continue;
    // Indices 5 and 6 are Saturday and Sunday.
    day.SetWeekend(i >= 5);
    day.SetContextMenu(IDR_MENU_TAG, frame ? frame->Handle() : nullptr);
  }
  FillWeek();
  // Set only after the lists are attached and filled. Before this point OnSize must not lay them
  // out and Refresh must not read selections from them.
  initialised_ = true;
  LayoutDays();
  return result;
}

void CWochenDlg::WriteHeader() {
  if (header_) header_->SetText(weekpage::HeaderText(monday_, fw::LoadResString(IDS_WOCHE_KOPF)));
}

// ---- Filling ---------------------------------------------------------------------

void CWochenDlg::AddEntry(int day, const CAgendaEintrag& e, bool repaint) {
  if (day < 0 || day >= weekpage::kDays) return;
  // Beyond a list's 100 places an entry is dropped without a word.
  // The lists carry each entry's stable number; the page keeps where and
  // how it found it.
  const int32_t nummer = e.Art == agenda::kAutomatisch ? -1 : refs_.Set(e.Art, RefOfEntry(e));
  Day(day).AddEntry(e.BeginnZeit, e.EndeZeit, e.Text, e.BoxFarbe, e.Erledigt, nummer, e.Art, repaint, e.Vorkommen);
}

// Clears and fills all seven lists with repainting off and invalidates each one once at the end,
// so a refill does not redraw a list for every entry. refs_ is not cleared here: references are
// only set again through AddEntry.
void CWochenDlg::FillWeek() {
  CDatum today;
  today.SetToday();
  for (int i = 0; i < weekpage::kDays; ++i) {
    const CDatum date = DayOfWeek(monday_, i);
    COneDayCtrl& day = Day(i);
    day.ClearEntries(false);
    day.SetTitle(weekpage::DayTitle(fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(i)), date));
    day.SetToday(date == today);
  }
  for (const weekpage::WeekEntry& w : weekpage::WeekEntries(monday_)) AddEntry(w.day, w.entry, false);
  for (COneDayCtrl& day : days_)
    if (day.Handle()) day.Invalidate(false);
}

void CWochenDlg::Refresh() {
  if (!initialised_) return;
  std::array<EntryKey, weekpage::kDays> selected;
  // The keys must be taken before FillWeek, because it clears the lists and the selections would
  // be lost with them.
  for (int i = 0; i < weekpage::kDays; ++i) selected[static_cast<size_t>(i)] = Day(i).SelectedKey();
  FillWeek();
  for (int i = 0; i < weekpage::kDays; ++i)
    if (Day(i).Handle()) Day(i).ReselectEntry(selected[static_cast<size_t>(i)]);
}

void CWochenDlg::GoToWeek(const CDatum& date) {
  const CDatum monday = weekpage::MondayOf(date);
  // An empty date is ignored. A date in the week already shown also ends here, so neither the
  // lists nor the shared current date are touched.
  if (monday.IsEmpty() || monday == monday_) return;
  monday_ = monday;
  CurrentDate(monday_);
  WriteHeader();
  FillWeek();
}

int CWochenDlg::FocusedDay() const {
  HWND focus = GetFocus();
  // Control ids are unique only within one parent, so a focused window elsewhere in the program
  // could have a matching number. Only direct children of this page count; otherwise the answer is
  // Monday.
  if (!focus || !Handle() || GetParent(focus) != Handle()) return 0;
  return weekpage::FocusedDay(GetDlgCtrlID(focus), IDC_WOCHE_TAG_ERSTER);
}

// ---- Header bar and day lists ----------------------------------------------------

void CWochenDlg::Step(int direction) {
  GoToWeek(weekpage::MondayAfterHeaderClick(monday_, direction < 0 ? weekpage::kPrevious : weekpage::kNext));
}

void CWochenDlg::OnHeaderClicked() {
  if (!header_) return;
  const int pressed = header_->PressedSegment();
  const int centre = header_->CentreSegment();
  if (pressed < 0 || centre < 0) return;
  // The segments are judged by their side of the centre one, not by fixed numbers: with the centre
  // at 2, segments 0 and 1 go back a week and 3 goes forward. A click on the centre yields the
  // same Monday, and GoToWeek then returns at once.
  const int part = pressed < centre ? weekpage::kPrevious
                                    : (pressed > centre ? weekpage::kNext : weekpage::kTitle);
  GoToWeek(weekpage::MondayAfterHeaderClick(monday_, part));
}

// Clears the selection and title flag of the six other days, so that one day at most stays marked
// after a click. The clicked list itself is left alone.
void CWochenDlg::OnDayClicked(UINT controlId) {
  const int index = static_cast<int>(controlId - IDC_WOCHE_TAG_ERSTER);
  for (int i = 0; i < weekpage::kDays; ++i) {
    if (i == index) continue;
    Day(i).ClearTitleFlag();
    Day(i).SelectEntry(-1);
  }
}

void CWochenDlg::OnDayDoubleClicked(UINT controlId) {
  const int index = static_cast<int>(controlId - IDC_WOCHE_TAG_ERSTER);
  COneDayCtrl& day = Day(index);
  // A selected entry takes precedence over a clicked title; with neither, the double click starts
  // a new appointment. The commands are posted, not called, so they run after the control has
  // finished with its notification.
  if (day.Selected() >= 0) {
    Post(WM_COMMAND, MAKEWPARAM(ID_TERMIN_AENDERN, 0), 0);
  } else if (day.TitleClicked()) {
    // The date must be stored before the command for the day page is posted, as that page is to
    // open on the day whose title was clicked.
    CurrentDate(DayOfWeek(monday_, index));
    if (HWND target = CommandWindow()) PostMessageW(target, WM_COMMAND, MAKEWPARAM(ID_SEITE_TAG, 0), 0);
  } else {
    Post(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  }
}

void CWochenDlg::OnUpdateEntryCommand(fw::CCmdUI& ui) { ui.Enable(Day(FocusedDay()).Selected() >= 0); }

// ---- Dialogs and messages ----------------------------------------------------------

int CWochenDlg::ShowMessage(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags); }

int CWochenDlg::Ask(UINT stringId, UINT flags) {
  const CKeepFocus keep;
  return ShowMessage(stringId, flags);
}

bool CWochenDlg::EditTermin(CTermin& termin, bool isNew) {
  const CKeepFocus keep;
  return editors_ && editors_->EditTermin(termin, isNew, DialogOwner());
}

bool CWochenDlg::EditSpezialDay(CSpezialDay& day) {
  const CKeepFocus keep;
  return editors_ && editors_->EditSpezialDay(day, false, DialogOwner());
}

// Dialogs are owned by the top-level window around the page, so that the whole frame is disabled
// while one is open and not just the page. Without a window of its own the page returns null.
HWND CWochenDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

bool CWochenDlg::SelectedRecord(int& record, int& kind) {
  const COneDayCtrl& day = Day(FocusedDay());
  const int index = day.Selected();
  // The index is checked against the list before Entry is called, as -1 stands for no selection.
  // For an automatic entry `record` and `kind` are already written when false is returned, so
  // callers must not use them then.
  if (index < 0 || index >= day.Count()) return false;
  record = day.Entry(index).Dnr;
  kind = day.Entry(index).Art;
  if (record < 0 || kind == agenda::kAutomatisch) {
    Ask(IDS_AUTOMATISCH, MB_OK);
    return false;
  }
  return true;
}

// ---- Appointment commands ------------------------------------------------------------

void CWochenDlg::OnNewTermin() {
  const CDatum date = DayOfWeek(monday_, FocusedDay());
  CTermin termin;
  termin.Init();
  termin.Beginn = date;
  termin.Ende = date;
  // The proposal starts at the configured minute of the day and lasts 30 minutes: a start of 480
  // is 8:00 and ends at 8:30.
  termin.BeginnZeit.SetMinutes(ReadTerminBegin(CIniProfile()));
  termin.EndeZeit = termin.BeginnZeit;
  termin.EndeZeit.AddMinutes(30);
  // The lambda edits the same `termin` that is passed to SaveNew, so the code below sees the dates
  // as the user left them, not the proposal.
  if (Commands().SaveNew(termin, [&] { return EditTermin(termin, true); }) != EntryResult::kDone) return;
  AfterTerminChanged(termin);
  // A new series shows by its occurrences.
  if (IstSerie(termin)) {
    Refresh();
    return;
  }
  int first = 0, last = 0;
  // The user may have moved the appointment to another week in the dialog. It is then saved but
  // has no place in these lists.
  if (!weekpage::DaysOfRange(termin.Beginn, termin.Ende, monday_, first, last)) return;
  CGruppenTabelle gruppen;
  gruppen.Load();
  const CAgendaEintrag e = TerminEintrag(termin, gruppen);
  // Adding to the affected days is enough here; a full refill would clear all seven lists. An
  // appointment from Tuesday to Thursday goes into lists 1, 2 and 3.
  for (int day = first; day <= last; ++day) AddEntry(day, e, true);
}

// Built anew for each command. The callbacks capture `this`, so the object must not outlive the
// page. Without editors_ they return false, and the third editor slot is left null.
CEntryCommands CWochenDlg::Commands() {
  return CEntryCommands([this](UINT id, UINT flags) { return Ask(id, flags); },
                        {[this](CTermin& t) { return EditTermin(t, false); },
                         [this](CSpezialDay& d) { return EditSpezialDay(d); }, nullptr,
                         [this](CTermin& t) { return editors_ && editors_->EditVorkommen(t, DialogOwner()); },
                         [this](SerienAktion aktion, SerienUmfang& umfang) {
                           return editors_ && editors_->AskSerienUmfang(aktion, umfang, DialogOwner());
                         }});
}

void CWochenDlg::OnChangeTermin() {
  int record = -1, kind = 0;
  if (!SelectedRecord(record, kind)) return;
  // Starts as cancelled so that a kind handled by neither branch leaves the page as it is.
  EntryResult result = EntryResult::kCancelled;
  if (kind == agenda::kTermin) {
    CTermin before, termin;
    result = Commands().ChangeTermin(refs_.Get(kind, record), before, termin);
  } else if (kind == agenda::kSpezialDay) {
    CSpezialDay before, day;
    result = Commands().ChangeSpezialDay(refs_.Get(kind, record), before, day);
  }
  // A change can move an entry to other days or out of the week, so the lists are refilled instead
  // of patched. That also covers the result that asks for a refresh.
  if (result != EntryResult::kCancelled) Refresh();
}

void CWochenDlg::OnDeleteTermin() {
  int record = -1, kind = 0;
  if (!SelectedRecord(record, kind)) return;
  // Cancel is the default button, so pressing Enter by reflex does not delete the entry.
  const UINT question = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  EntryResult result = EntryResult::kCancelled;
  if (kind == agenda::kTermin) {
    CTermin termin;
    result = Commands().DeleteTermin(refs_.Get(kind, record), IDS_TERMIN_LOESCHEN, question, termin);
  } else if (kind == agenda::kSpezialDay) {
    CSpezialDay day;
    result = Commands().DeleteSpezialDay(refs_.Get(kind, record), IDS_TERMIN_LOESCHEN, question, day);
  }
  if (result == EntryResult::kDone) {
    // An appointment over several days sits in several lists under the same number and kind, so
    // each list is searched. The index differs from list to list, and RemoveEntry has to accept
    // what FindEntry returns for a list without the entry.
    for (COneDayCtrl& day : days_) day.RemoveEntry(day.FindEntry(record, kind), true);
  } else if (result == EntryResult::kRefresh) {
    Refresh();
  }
}

void CWochenDlg::OnTerminDone() {
  int record = -1, kind = 0;
  // Special days are passed over silently, since only appointments can be done. For automatic
  // entries SelectedRecord has already shown its message.
  if (!SelectedRecord(record, kind) || kind != agenda::kTermin) return;
  CTermin termin;
  const EntryResult result = Commands().TerminDone(refs_.Get(kind, record), termin);
  if (result == EntryResult::kDone) {
    // The record has just been rewritten, so its reference is renewed from `termin`; the next
    // command on this entry then starts from the state after this change.
    refs_.Set(kind, RefOf(termin));
    // Every day of a longer appointment shows it done at once.
    for (COneDayCtrl& day : days_) day.SetEntryDone(day.FindEntry(record, agenda::kTermin), 1, true);
  } else if (result == EntryResult::kRefresh) {
    Refresh();
  }
}

weekpage::PrintedWeek CWochenDlg::DrawPrintedWeek(HDC dc, const RECT& area) {
  // Keeps the device context's state, so the font, background mode and text colour set below do
  // not stay behind for the caller.
  fw::CDcState state(dc);
  fw::CFont font;
  font.CreatePointFont(CViewStyle::kFace, 12, dc, FW_BOLD);
  SelectObject(dc, font);
  const int line = fw::MeasureText(dc, "Ag").cy;
  // Measured on the target device, so the band fits its resolution. With a line of 100 units the
  // band is 150 high, and the heading text uses the upper 100 of it.
  const weekpage::PrintedWeek week = weekpage::PrintLayout(fw::FromRect(area), line + line / 2);
  // Which week the sheet shows: its number, its dates and the year.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const geo::Rect text{week.heading.left, week.heading.top, week.heading.right, week.heading.top + line};
  viewdraw::TextIn(dc, weekpage::PrintHeading(monday_, fw::LoadResString(IDS_WOCHE_DRUCK_KOPF)), text,
                   DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The days are printed from the list controls themselves, so the sheet shows the entries they
  // hold now; the files are not read again.
  for (int i = 0; i < weekpage::kDays; ++i) Day(i).Print(dc, fw::ToRect(week.days[static_cast<size_t>(i)]), true);
  return week;
}

void CWochenDlg::OnPrint() {
  printing::CPrintJob job;
  // A set device factory replaces the printer choice. Both ways ask for landscape, and nothing is
  // drawn unless the job and its page have begun.
  const bool begun = printDevice_ ? job.Begin(kTermineDocument, printDevice_(printing::kLandscape))
                                  : job.Begin(kTermineDocument, printing::kLandscape);
  if (!begun || !job.NewPage()) return;
  DrawPrintedWeek(job.Dc(), fw::ToRect(job.PrintArea()));
  job.End();
}

// ---- Layout --------------------------------------------------------------------------

void CWochenDlg::OnSize(UINT type, int cx, int cy) {
  // The base class goes first: LayoutDays reads the windows' current rectangles and closes the
  // gaps left after scaling. A size of zero, as when minimised, is skipped.
  CNavigationPage::OnSize(type, cx, cy);
  if (initialised_ && cx > 0 && cy > 0) LayoutDays();
}

void CWochenDlg::LayoutDays() {
  HWND bar = header_ ? header_->Handle() : GetItem(IDC_KOPFLEISTE);
  if (!bar) return;
  weekpage::DayRects scaled;
  // All rectangles are read before any window is moved, because the gluing compares neighbours as
  // they were scaled. If one list has no window, none is moved.
  for (int i = 0; i < weekpage::kDays; ++i) {
    if (!Day(i).Handle()) return;
    scaled[static_cast<size_t>(i)] = RectOf(Day(i).Handle());
  }
  const weekpage::DayRects glued = weekpage::GlueDays(scaled, RectOf(bar));
  for (int i = 0; i < weekpage::kDays; ++i) Place(Day(i).Handle(), glued[static_cast<size_t>(i)]);
}
