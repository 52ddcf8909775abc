#pragma once
// The main window: a multiple-document frame that only ever shows one
// child, the page frame. It switches pages, routes commands, runs the
// reminder timer, shows storage messages and owns the status bar with its
// progress pane.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/erinnerungen.h"
#include "dialogs/ics_dialog_logic.h"
#include "framework/cmd_ui.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/rebar_ctrl.h"
#include "res/resource.h"
#include "shell/data_folder_watch.h"
#include "shell/dialog_entry_editors.h"
#include "shell/mailslot.h"
#include "shell/main_child_frame.h"
#include "shell/main_status_bar.h"
#include "storage/storage_ui.h"
#include "toolkit/resize_dlg.h"
#include "views/common/entry_editors.h"

constexpr UINT kReminderTimerId = 1071;
constexpr UINT kReminderTimerMs = 60000;
// Polls the data folder for changes made by anyone; short enough that a
// change shows within a second.
constexpr UINT kDataWatchTimerId = 1072;
constexpr UINT kDataWatchTimerMs = 250;
constexpr UINT kReminderMessage = 0x40B;  // 1035
// A pass ended before the end of its file: told once, after the fill.
constexpr UINT kIncompleteReadMessage = 0x40C;
constexpr int kPageCount = 6;

// Command numbers of the six pages, index = page number - 1.
constexpr UINT kPageCommands[kPageCount] = {ID_SEITE_TAG,   ID_SEITE_AUFGABEN, ID_SEITE_MONAT,
                                            ID_SEITE_JAHR, ID_SEITE_WOCHE,    ID_SEITE_GEBURTSTAGE};

struct CSuchTreffer;

class CMainFrame : public fw::CMDIFrameWnd, public IStorageUi {
 public:
  struct Options {
    std::string mailslot = kMailslotName;
    bool useTray = true;      // notification-area icon and hide-on-close
    bool showReminders = true;  // the reminder dialog on 1035
  };
  CMainFrame();
  explicit CMainFrame(Options options);
  ~CMainFrame() override;

  // 1..6; the shown page again or another number does nothing.
  void ShowPage(int page);
  // Keys without Strg or Alt stay with a field, a button, a drop-down or a
  // calendar that has the focus, and with windows outside the frame.
  bool PreTranslateMessage(MSG& msg) override;
  int CurrentPage() const { return page_; }
  CMainChildFrame* ChildFrame() const { return child_.get(); }
  fw::CReBarCtrl& Rebar() { return rebar_; }
  CMainStatusBar& StatusBar() { return statusBar_; }
  CMailslotListener& Listener() { return listener_; }

  // New page object for the number, nullptr outside 1..6; pages that edit
  // records open their dialogs through `editors` (none: new and change do
  // nothing).
  static PagePtr CreatePageObject(int page, IEntryEditors* editors = nullptr);
  // The entry dialogs handed to every page created from now on; not owned.
  // By default the program's own dialogs.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  IEntryEditors* EntryEditors() const { return editors_; }
  // The day, month and year page show the new settings at once; the others
  // the next time they are created.
  void RefreshAfterSettings();
  // The shown page fills itself again from the files, keeping its
  // selection and scroll position.
  void RefreshPage();
  // The data files changed: the shown page and an open day list refresh as
  // soon as none of their commands waits in a dialog or message box over
  // them (at once when none does).
  void DataChanged();
  // One poll of the data folder (the watch timer's tick).
  void PollDataFolder();
  bool RefreshPending() const { return pagePending_ || dayListPending_; }
  // String 1024 + page, empty when it does not exist.
  static std::string PageTitle(int page);
  // String 101, the build's version number ("1.8.0").
  static std::string VersionText();
  static std::string AboutMarkup();
  // "handbuch\index.htm" in the program's own folder (the exe's, which the
  // installer fills; the base folder holds only the user's data).
  static std::string HandbookPath();
  // The handbook in the registered browser, else in the system's handler
  // for .htm files; a missing file or handler is said in German.
  void OpenHandbook(const std::string& path);

  // IStorageUi: the markup message box with the warning icon.
  void ShowWarning(const std::string& text) override;
  // Collected and told in one box once the page has filled itself: a lock
  // held elsewhere fails every pass of a fill.
  void ReportIncompleteRead(const std::string& fileName) override;

  // Posts the reminder message when the pending reminder is due (every
  // timer tick, and once right after start so a due reminder shows at once).
  void CheckReminder();

  // Start-up step 8/9 hooks, here so the frame owns what it stops later.
  bool StartListener();
  bool AddTray();

 protected:
  int OnCreate(CREATESTRUCTW& cs) override;
  void OnDestroy() override;
  void OnClose() override;
  void OnTimer(UINT_PTR id) override;
  void OnSysCommand(UINT id, LPARAM lp) override;
  void PositionClient(const RECT& rect) override;

 private:
  void OnPageCommand(UINT id);
  void OnHeute();
  void OnHandbuch();
  void OnAbout();
  void OnExit();
  void OnShowFromTray();
  void OnHideToTray();
  void OnEinstellungen();
  void OnImportieren();
  void OnExportieren();
  void OnWiederherstellen();
  // The page keys: the page's own command for the generic one.
  UINT SeitenBefehl(UINT taste) const;
  void OnSeitenTaste(UINT taste);
  void OnSchritt(int direction);
  // "Suchen...": the search dialog, then the chosen hit on its page.
  void OnSuchen();
  void ShowSuchTreffer(const CSuchTreffer& treffer);
  // Undo (ID_EDIT_UNDO) and redo of the session's journal, and their menu
  // items named by the step they reach.
  void RunJournal(bool rueckgaengig);
  void OnUpdateJournal(fw::CCmdUI& ui);
  LRESULT OnReminderMessage(WPARAM, LPARAM);
  LRESULT OnIncompleteRead(WPARAM, LPARAM);
  LRESULT OnMailslot(WPARAM wp, LPARAM lp);
  LRESULT OnTray(WPARAM wp, LPARAM lp);
  // Runs the refreshes that wait, where nothing holds the view.
  void RefreshWhereFree();

  Options options_;
  fw::CReBarCtrl rebar_;
  CMainStatusBar statusBar_;
  std::unique_ptr<CMainChildFrame> child_;
  CMailslotListener listener_;
  CErinnerungsSperre sperre_;
  std::vector<std::string> incompleteFiles_;  // not yet told
  int page_ = 0;
  CDialogEntryEditors dialogs_;
  IEntryEditors* editors_ = &dialogs_;
  bool exiting_ = false;
  bool trayAdded_ = false;
  bool timerRunning_ = false;
  CDataFolderWatch dataWatch_;
  CChangeBurst dataBurst_;
  bool watchTimerRunning_ = false;
  // A refresh waits for the page or the day list to be free.
  bool pagePending_ = false;
  bool dayListPending_ = false;
  // What record storage reported to before this frame; back at destruction.
  IStorageUi* previousUi_ = nullptr;
  IProgressDisplay* previousProgress_ = nullptr;
  // The last export's choice and file, proposed by the next one.
  IcsExportEingabe icsExport_;
  std::string icsExportPath_;
};
