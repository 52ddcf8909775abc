#include "shell/main_frame.h"

#include <algorithm>
#include <iterator>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "calendar/adressbuch.h"
#include "calendar/current_date.h"
#include "calendar/data_folder.h"
#include "calendar/rueckgaengig.h"
#include "dialogs/dialog_fields.h"
#include "calendar/agenda.h"
#include "dialogs/erinnern_dlg.h"
#include "dialogs/such_dlg.h"
#include "dialogs/termin_list_dlg.h"
#include "dialogs/wiederherstellen_dlg.h"
#include "framework/cmd_ui.h"
#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/running_handlers.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "settings/einstellungen_sheet.h"
#include "shell/frame_settings.h"
#include "shell/ics_commands.h"
#include "shell/tray_icon.h"
#include "storage/ini_profile.h"
#include "storage/paths.h"
#include "toolkit/html_message_box.h"
#include "toolkit/web_link.h"
#include "views/day/tages_dlg.h"
#include "views/month/monats_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

CMainFrame::CMainFrame() : CMainFrame(Options{}) {}

CMainFrame::CMainFrame(Options options) : options_(std::move(options)), listener_(options_.mailslot) {
  for (UINT id : kPageCommands) MapCommandRange(id, id, &CMainFrame::OnPageCommand);
  MapCommand(ID_HEUTE, &CMainFrame::OnHeute);
  MapCommand(ID_HANDBUCH, &CMainFrame::OnHandbuch);
  MapCommand(fw::ids::kAppAbout, &CMainFrame::OnAbout);
  MapCommand(fw::ids::kAppExit, &CMainFrame::OnExit);
  MapCommand(ID_EINSTELLUNGEN, &CMainFrame::OnEinstellungen);
  MapCommand(ID_IMPORTIEREN, &CMainFrame::OnImportieren);
  MapCommand(ID_EXPORTIEREN, &CMainFrame::OnExportieren);
  MapCommand(ID_WIEDERHERSTELLEN, &CMainFrame::OnWiederherstellen);
  for (UINT id : {ID_NEU, ID_AENDERN, ID_LOESCHEN, ID_ERLEDIGT, ID_DRUCKEN})
    MapCommand(id, [this, id] { OnSeitenTaste(id); });
  MapCommand(ID_SCHRITT_ZURUECK, [this] { OnSchritt(-1); });
  MapCommand(ID_SCHRITT_VOR, [this] { OnSchritt(1); });
  MapCommand(ID_AKTUALISIEREN, [this] { DataChanged(); });
  MapCommand(ID_SUCHEN, &CMainFrame::OnSuchen);
  MapCommand(ID_EDIT_UNDO, [this] { RunJournal(true); });
  MapCommand(ID_WIEDERHOLEN, [this] { RunJournal(false); });
  for (UINT id : {ID_EDIT_UNDO, ID_WIEDERHOLEN}) MapUpdateUI(id, &CMainFrame::OnUpdateJournal);
  // Without a tray these are not handled at all: the frame's own entries.
  if (options_.useTray) {
    MapCommand(ID_ANZEIGEN, [this] { OnShowFromTray(); });
    MapCommand(ID_MINIMIEREN, [this] { OnHideToTray(); });
    MapMessage(kTrayMessage, [this](WPARAM wp, LPARAM lp) { return OnTray(wp, lp); });
  }
  MapMessage(kReminderMessage, &CMainFrame::OnReminderMessage);
  MapMessage(kIncompleteReadMessage, &CMainFrame::OnIncompleteRead);
  MapMessage(kMailslotWindowMessage, &CMainFrame::OnMailslot);
}

CMainFrame::~CMainFrame() {
  if (&GetStorageUi() == this) SetStorageUi(nullptr);
  if (GetProgressDisplay() == &statusBar_) SetProgressDisplay(nullptr);
}

int CMainFrame::OnCreate(CREATESTRUCTW& cs) {
  if (fw::CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  if (!rebar_.Create(Handle(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_TOP | RBS_BANDBORDERS,
                     fw::ids::kRebar))
    return -1;
  if (!statusBar_.Create(Handle())) return -1;
  if (!statusBar_.SetMainIndicators()) return -1;
  if (!statusBar_.InstallProgressPane()) return -1;
  auto child = std::make_unique<CMainChildFrame>();
  if (child->CreateChild(*this)) {
    child->SetRebar(&rebar_);
    child_ = std::move(child);
  }
  previousUi_ = &GetStorageUi();
  previousProgress_ = GetProgressDisplay();
  SetStorageUi(this);
  SetProgressDisplay(&statusBar_);
  // A session's journal starts empty with its frame.
  BeobachteDatenDateien();
  Journal().Leeren();
  timerRunning_ = SetTimer(Handle(), kReminderTimerId, kReminderTimerMs, nullptr) != 0;
  dataWatch_.Watch(DataFolder());
  watchTimerRunning_ = SetTimer(Handle(), kDataWatchTimerId, kDataWatchTimerMs, nullptr) != 0;
  RecalcLayout();
  // "Bereit" from the start, not only after the first menu.
  ShowPrompt(0);
  return 0;
}

void CMainFrame::OnDestroy() {
  if (timerRunning_) KillTimer(Handle(), kReminderTimerId);
  timerRunning_ = false;
  if (watchTimerRunning_) KillTimer(Handle(), kDataWatchTimerId);
  watchTimerRunning_ = false;
  dataWatch_.Stop();
  listener_.StopListener();
  if (trayAdded_) DeleteTrayIcon(Handle());
  trayAdded_ = false;
  {
    CIniProfile ini;
    WriteStartPage(ini, page_);
  }
  if (child_ && child_->Handle()) {
    child_->SetPage(nullptr, {});
    page_ = 0;
  }
  TrenneDatenDateien();
  if (&GetStorageUi() == this) SetStorageUi(previousUi_);
  if (GetProgressDisplay() == &statusBar_) SetProgressDisplay(previousProgress_);
  fw::CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnClose() {
  if (exiting_ || !options_.useTray) {
    fw::CMDIFrameWnd::OnClose();
    return;
  }
  // The close box only hides; the program goes on in the notification area.
  HideToTray(Handle());
}

void CMainFrame::OnSysCommand(UINT id, LPARAM lp) {
  if (options_.useTray && RedirectCloseToHide(Handle(), id)) return;
  fw::CMDIFrameWnd::OnSysCommand(id, lp);
}

void CMainFrame::PositionClient(const RECT& rect) {
  fw::CMDIFrameWnd::PositionClient(rect);
  if (child_ && child_->Handle()) child_->FillClient();
}

void CMainFrame::OnExit() {
  exiting_ = true;
  Send(WM_CLOSE);
}

void CMainFrame::OnShowFromTray() { ShowFromTray(Handle()); }

void CMainFrame::OnHideToTray() { HideToTray(Handle()); }

LRESULT CMainFrame::OnTray(WPARAM, LPARAM lp) {
  OnTrayMessage(Handle(), lp);
  return 0;
}

LRESULT CMainFrame::OnMailslot(WPARAM wp, LPARAM lp) {
  if (OnMailslotWindowMessage(Handle(), wp, lp) == kMailslotEnd) Post(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
  return 0;
}

bool CMainFrame::StartListener() { return listener_.StartListener(Handle()); }

bool CMainFrame::AddTray() {
  if (!options_.useTray) return false;
  trayAdded_ = AddTrayIcon(Handle());
  return trayAdded_;
}

PagePtr CMainFrame::CreatePageObject(int page, IEntryEditors* editors) {
  switch (page) {
    case 1: {
      PagePtr day = MakePage<CTagesDlg>();
      static_cast<CTagesDlg*>(day.get())->SetEntryEditors(editors);
      return day;
    }
    case 2: {
      PagePtr tasks = MakePage<CAufgabenDlg>();
      static_cast<CAufgabenDlg*>(tasks.get())->SetEntryEditors(editors);
      return tasks;
    }
    case 3: {
      PagePtr month = MakePage<CMonatsDlg>();
      static_cast<CMonatsDlg*>(month.get())->SetEntryEditors(editors);
      return month;
    }
    case 4: {
      PagePtr year = MakePage<CJahresDlg>();
      static_cast<CJahresDlg*>(year.get())->SetEntryEditors(editors);
      return year;
    }
    case 5: {
      PagePtr week = MakePage<CWochenDlg>();
      static_cast<CWochenDlg*>(week.get())->SetEntryEditors(editors);
      return week;
    }
    case 6: {
      PagePtr days = MakePage<CGeburtstageDlg>();
      static_cast<CGeburtstageDlg*>(days.get())->SetEntryEditors(editors);
      return days;
    }
    default: return nullptr;
  }
}

std::string CMainFrame::PageTitle(int page) { return fw::LoadResString(IDS_SEITENTITEL + static_cast<UINT>(page)); }

void CMainFrame::ShowPage(int page) {
  if (page == page_) return;
  PagePtr object = CreatePageObject(page, editors_);
  if (!object || !child_ || !child_->Handle()) return;
  const std::string title = PageTitle(page);
  if (!child_->SetPage(std::move(object), title)) return;
  page_ = page;
  // The frame's title carries the page's.
  std::string frameTitle = fw::CommandPrompt(fw::LoadResString(IDR_MAINFRAME));
  if (!title.empty()) frameTitle += " - " + title;
  SetText(frameTitle);
}

void CMainFrame::OnPageCommand(UINT id) {
  const UINT* found = std::find(std::begin(kPageCommands), std::end(kPageCommands), id);
  if (found != std::end(kPageCommands)) ShowPage(static_cast<int>(found - std::begin(kPageCommands)) + 1);
}

void CMainFrame::OnHeute() {
  if (page_ == 1 && child_) {
    if (auto* day = dynamic_cast<CTagesDlg*>(child_->Page())) day->GoToToday();
    return;
  }
  CDatum today;
  today.SetToday();
  CurrentDate(today);
  Post(WM_COMMAND, MAKEWPARAM(ID_SEITE_TAG, 0), 0);
}

void CMainFrame::OnHandbuch() { OpenHandbook(HandbookPath()); }

std::string CMainFrame::HandbookPath() {
  wchar_t path[MAX_PATH]{};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  folder = folder.substr(0, folder.find_last_of(L"\\/") + 1);
  return fw::Narrow(folder) + "handbuch\\index.htm";
}

namespace {
// Plain system boxes, as for a missing browser of a web link.
void SayWithPath(HWND owner, UINT id, const std::string& path) {
  std::string text = fw::LoadResString(id);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  MessageBoxW(owner, fw::Widen(text).c_str(), fw::Widen(fw::LoadResString(fw::ids::kAppTitle)).c_str(),
              MB_OK | MB_ICONWARNING);
}
}  // namespace

void CMainFrame::OpenHandbook(const std::string& path) {
  if (GetFileAttributesW(fw::Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    SayWithPath(Handle(), IDS_HANDBUCH_FEHLT, path);
    return;
  }
  if (OpenInBrowser(path)) return;
  // No registered browser: whatever opens .htm files on this system.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(Handle(), L"open", fw::Widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) SayWithPath(Handle(), IDS_HANDBUCH_NICHT_GEOEFFNET, path);
}

std::string CMainFrame::VersionText() { return fw::LoadResString(IDS_VERSION); }

std::string CMainFrame::AboutMarkup() {
  return "<strong>" + markup::MarkupLiteral(fw::LoadResString(fw::ids::kAppTitle)) + "</strong><br>Version " +
         VersionText();
}

void CMainFrame::OnAbout() { HtmlMessageBox(AboutMarkup(), MB_OK | MB_ICONINFORMATION); }

void CMainFrame::OnEinstellungen() {
  // The sheet holds nothing of the page: it may fill itself again at once.
  if (RunEinstellungen(Handle(), [this] { RefreshPage(); })) RefreshAfterSettings();
}

void CMainFrame::OnImportieren() {
  // The page and an open day list show what came in before the report
  // does, and without waiting for the folder watch.
  RunIcsImport(Handle(), &statusBar_, [this] { DataChanged(); });
}

void CMainFrame::OnExportieren() { RunIcsExport(Handle(), &statusBar_, icsExport_, icsExportPath_); }

UINT CMainFrame::SeitenBefehl(UINT taste) const {
  struct Befehle {
    UINT neu, aendern, loeschen, erledigt, drucken;
  };
  static constexpr Befehle kTermine{ID_TERMIN_NEU, ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT,
                                    ID_TERMINE_DRUCKEN};
  static constexpr Befehle kAufgaben{ID_AUFGABE_NEU, ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT,
                                     ID_AUFGABEN_DRUCKEN};
  static constexpr Befehle kTage{ID_TAG_NEU, ID_TAG_AENDERN, ID_TAG_LOESCHEN, 0, ID_GEBURTSTAGE_DRUCKEN};
  Befehle b = kTermine;
  if (page_ == CAufgabenDlg::kPageNumber) b = kAufgaben;
  if (page_ == CGeburtstageDlg::kPageNumber) b = kTage;
  // On the day page the task list beside the day has the task commands,
  // printing aside (it prints the day).
  HWND focus = ::GetFocus();
  const bool taskList = page_ == CTagesDlg::kPageNumber && focus && GetDlgCtrlID(focus) == IDC_TAG_AUFGABEN;
  if (taskList) b = Befehle{kAufgaben.neu, kAufgaben.aendern, kAufgaben.loeschen, kAufgaben.erledigt, kTermine.drucken};
  switch (taste) {
    case ID_NEU: return b.neu;
    case ID_AENDERN: return b.aendern;
    case ID_LOESCHEN: return b.loeschen;
    case ID_ERLEDIGT: return b.erledigt;
    case ID_DRUCKEN: return b.drucken;
  }
  return 0;
}

void CMainFrame::OnSeitenTaste(UINT taste) {
  const UINT befehl = SeitenBefehl(taste);
  if (befehl == 0) return;
  // Only what the menu and the toolbar offer right now.
  fw::CCmdUI ui(befehl);
  ui.DoUpdate(*this);
  if (ui.Enabled()) Send(WM_COMMAND, MAKEWPARAM(befehl, 0), 0);
}

void CMainFrame::OnSchritt(int direction) {
  if (auto* page = child_ ? dynamic_cast<CNavigationPage*>(child_->Page()) : nullptr) page->Step(direction);
}

bool CMainFrame::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
    const WPARAM key = msg.wParam;
    const bool plain = key == VK_RETURN || key == VK_SPACE || key == VK_DELETE || key == VK_HOME || key == VK_PRIOR ||
                       key == VK_NEXT;
    if (plain || key == VK_F1 || key == VK_F2 || key == VK_F5) {
      // A window of its own (the day list) keeps its keys.
      HWND focus = ::GetFocus();
      if (!focus || (focus != Handle() && !IsChild(Handle(), focus))) return false;
      wchar_t cls[32] = {};
      GetClassNameW(focus, cls, 32);
      const std::wstring name(cls);
      // The pages' own views are drawn buttons; a real button takes Enter
      // and Leertaste itself.
      const bool button =
          name == L"Button" && (GetWindowLongW(focus, GWL_STYLE) & BS_TYPEMASK) != static_cast<LONG>(BS_OWNERDRAW);
      if (plain && (name == L"Edit" || name == L"ComboBox" || button || name == L"SysMonthCal32" ||
                    name == L"msctls_updown32" || name.rfind(L"RichEdit", 0) == 0))
        return false;
      // The long lists of the task and special-day pages page through
      // themselves; on the pages of dates the keys step the dates. The page
      // list opens its page.
      const bool listKey = (key == VK_HOME || key == VK_PRIOR || key == VK_NEXT) &&
                           (page_ == CAufgabenDlg::kPageNumber || page_ == CGeburtstageDlg::kPageNumber);
      if (plain && name == L"SysListView32" && (listKey || GetDlgCtrlID(focus) == IDC_NAVIGATION)) return false;
    }
  }
  return fw::CMDIFrameWnd::PreTranslateMessage(msg);
}

void CMainFrame::OnWiederherstellen() {
  CWiederherstellenDlg dialog(Handle());
  if (dialog.DoModal() != IDOK) return;
  // The session's steps name entries as they were before the restore.
  Journal().Leeren();
  // The settings came back with the data: holidays, working day, birthdays.
  RebuildAdressGeburtstage();
  RecomputeReminder();
  DataChanged();
  RefreshAfterSettings();
  SetMessageText(FillText(fw::LoadResString(IDS_WIEDERHERGESTELLT), {SicherungsZeit(dialog.Wiederhergestellt())}));
}
void CMainFrame::OnSuchen() {
  CSuchDlg dialog(editors_, Handle());
  const bool show = dialog.DoModal() == IDOK;
  if (dialog.Changed()) DataChanged();
  if (show) ShowSuchTreffer(dialog.Gewaehlt());
}

void CMainFrame::ShowSuchTreffer(const CSuchTreffer& treffer) {
  // Tasks and special days on their pages, the row of the entry selected.
  if (treffer.Art == CSuchTreffer::kAufgabe || treffer.Art == CSuchTreffer::kSpezialDay) {
    const bool aufgabe = treffer.Art == CSuchTreffer::kAufgabe;
    ShowPage(aufgabe ? CAufgabenDlg::kPageNumber : CGeburtstageDlg::kPageNumber);
    if (!child_) return;
    CSortListCtrl* list = nullptr;
    if (auto* page = dynamic_cast<CAufgabenDlg*>(child_->Page())) list = &page->TaskList();
    if (auto* page = dynamic_cast<CGeburtstageDlg*>(child_->Page())) list = &page->DayList();
    if (!list) return;
    const int row = list->FindItemByData(static_cast<LPARAM>(treffer.Nummer));
    list->SelectRow(row);
    if (row >= 0) list->EnsureVisible(row);
    return;
  }
  // Appointments and birthdays on the day page: a birthday this year.
  CDatum date = treffer.Datum;
  if (treffer.Art == CSuchTreffer::kGeburtstag) {
    CDatum today;
    today.SetToday();
    date = DatumImJahr(treffer.Datum, today.GetYear());
  }
  if (date.IsEmpty()) return;
  if (page_ == 1 && child_) {
    if (auto* day = dynamic_cast<CTagesDlg*>(child_->Page())) day->GoToDate(date);
    return;
  }
  CurrentDate(date);
  ShowPage(1);
}

void CMainFrame::RunJournal(bool rueckgaengig) {
  CAenderungsJournal& journal = Journal();
  const std::string name = rueckgaengig ? journal.RueckgaengigName() : journal.WiederholenName();
  const JournalErgebnis result = rueckgaengig ? journal.Rueckgaengig() : journal.Wiederholen();
  if (result == JournalErgebnis::kNichts) return;
  if (result == JournalErgebnis::kOk) {
    // What came back or went may be the pending reminder.
    RecomputeReminder();
    DataChanged();
  } else {
    HtmlMessageBox(markup::MarkupLiteral(JournalMeldung(result, rueckgaengig, name)), MB_OK | MB_ICONWARNING);
  }
}

void CMainFrame::OnUpdateJournal(fw::CCmdUI& ui) {
  const bool rueckgaengig = ui.Id() == ID_EDIT_UNDO;
  const CAenderungsJournal& journal = Journal();
  const bool can = rueckgaengig ? journal.KannRueckgaengig() : journal.KannWiederholen();
  ui.Enable(can);
  // "&Rückgängig: Termin löschen „Zahnarzt“<Tab>Strg+Z"; "&" in a name is no access key.
  std::string text = fw::LoadResString(rueckgaengig ? IDS_RUECKGAENGIG : IDS_WIEDERHOLEN);
  if (can) {
    std::string name;
    for (char c : rueckgaengig ? journal.RueckgaengigName() : journal.WiederholenName()) {
      name += c;
      if (c == '&') name += '&';
    }
    const size_t tab = text.find('\t');
    text.insert(tab == std::string::npos ? text.size() : tab, ": " + name);
  }
  ui.SetText(text);
}

void CMainFrame::RefreshAfterSettings() {
  if (page_ != CTagesDlg::kPageNumber && page_ != CMonatsDlg::kPageNumber && page_ != CJahresDlg::kPageNumber) return;
  if (auto* page = child_ ? dynamic_cast<CNavigationPage*>(child_->Page()) : nullptr) page->OnSettingsChanged();
}

void CMainFrame::ShowWarning(const std::string& text) {
  HtmlMessageBox(markup::MarkupLiteral(text), MB_OK | MB_ICONWARNING);
}

void CMainFrame::RefreshPage() {
  pagePending_ = false;
  if (auto* page = child_ ? dynamic_cast<CNavigationPage*>(child_->Page()) : nullptr) page->Refresh();
}

void CMainFrame::DataChanged() {
  pagePending_ = true;
  dayListPending_ = true;
  RefreshWhereFree();
}

void CMainFrame::PollDataFolder() {
  if (dataBurst_.Poll(dataWatch_.Poll())) {
    DataChanged();
  } else if (RefreshPending()) {
    RefreshWhereFree();
  }
}

void CMainFrame::RefreshWhereFree() {
  // One handler below this one's own is a command of the page (or the day
  // list's opener) waiting in a modal loop: it still holds the entry it
  // works on, so the page waits until it has returned.
  if (dayListPending_) {
    CTerminListDlg* dayList = CTerminListDlg::Open();
    if (!dayList) {
      dayListPending_ = false;
    } else if (dayList->IsIdle()) {
      dayListPending_ = false;
      dayList->Refresh();
    }
  }
  if (pagePending_ && fw::RunningHandlers() <= 1) RefreshPage();
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == kDataWatchTimerId) {
    PollDataFolder();
    return;
  }
  CheckReminder();
}

void CMainFrame::CheckReminder() {
  // While a reminder loop runs, its guard makes the posted message a no-op.
  if (IsReminderDue(NextReminder(false))) Post(kReminderMessage);
}

void CMainFrame::ReportIncompleteRead(const std::string& fileName) {
  const bool first = incompleteFiles_.empty();
  if (std::find(incompleteFiles_.begin(), incompleteFiles_.end(), fileName) == incompleteFiles_.end())
    incompleteFiles_.push_back(fileName);
  if (first && Handle()) Post(kIncompleteReadMessage);
}

LRESULT CMainFrame::OnIncompleteRead(WPARAM, LPARAM) {
  std::vector<std::string> files;
  files.swap(incompleteFiles_);
  for (const std::string& file : files) ShowWarning(IncompleteReadMessage(file));
  return 0;
}

LRESULT CMainFrame::OnReminderMessage(WPARAM, LPARAM) {
  if (options_.showReminders) ShowDueReminders(sperre_, Handle());
  return 0;
}
