#pragma once
// The day page (page 1), the start page: the header bar with the days
// before and after, the day view of the page date filled from the data
// files, the small month calendar with the busy days marked and the list of
// open tasks. Its commands create, change, delete, complete and print
// appointments and create, change, delete and complete tasks; every change
// is written at once, told to the reminder logic and counted in the busy
// days.
#include <windows.h>

#include <string>

#include "calendar/agenda.h"
#include "calendar/datum.h"
#include "calendar/tages_belegung.h"
#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/markup_list_ctrl.h"
#include "views/common/navigation_page.h"
#include "views/day/day_container.h"
#include "views/day/tages_logic.h"

class CLinkButtonCtrl;
class CSmallLumidarCtrl;

class CTagesDlg : public CNavigationPage {
 public:
  void Step(int direction) override;
  static constexpr int kPageNumber = 1;
  // Busy days in the small calendar.
  static constexpr COLORREF kBusyMark = RGB(255, 255, 224);

  // Starts on the shared current date.
  CTagesDlg();

  // The entry dialogs; without them new and change do nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  const CDatum& PageDate() const { return pageDate_; }
  // The date becomes the page date and the shared date; the day view is
  // filled again. Nothing happens for the page date or an empty date.
  void GoToDate(const CDatum& date);
  // "Heute anzeigen": as if today were picked in the small calendar; false
  // when the page already shows today.
  bool GoToToday();
  // After the settings changed: refill, new working hours, scrolled to them.
  void OnSettingsChanged() override;
  // The day view, the busy days and the task list filled again from the
  // files; the selected entry and task stay selected, nothing scrolls.
  void Refresh() override;
  // Scrolls the grid to the working hours.
  void OnActivatePage() override;

  CLumidarDayContainer& DayView() { return dayView_; }
  CLinkButtonCtrl* HeaderBar() const { return header_; }
  CSmallLumidarCtrl* Calendar() const { return calendar_; }
  CMarkupListCtrl& TaskList() { return tasks_; }
  const CTagesBelegung& Belegung() const { return belegung_; }
  // Whether the day view's selection is on a shown entry.
  bool HasSelectedEntry() const;
  // The selected task row, -1 for none.
  int SelectedTaskRow() const { return tasks_.NextSelectedRow(-1); }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  // Every message to the user goes through here: string number, MB_* flags,
  // the pressed button's id.
  virtual int ShowMessage(UINT stringId, UINT flags);

 private:
  // Appointments and special days.
  void OnNewTermin();
  void OnChangeTermin();
  void OnDeleteTermin();
  void OnTerminDone();
  void OnPrint();
  void OnUpdateEntryCommand(fw::CCmdUI& ui);
  // Tasks.
  void OnNewAufgabe();
  void OnChangeAufgabe();
  void OnDeleteAufgabe();
  void OnAufgabeDone();
  void OnUpdateTaskCommand(fw::CCmdUI& ui);
  // Controls.
  void OnHeaderClicked();
  void OnTaskDoubleClick(NMHDR& nm, LRESULT& result);
  LRESULT OnDayViewOpen(WPARAM, LPARAM);
  LRESULT OnDayClicked(WPARAM, LPARAM);
  LRESULT OnMonthShown(WPARAM, LPARAM);

  // The selected entry's index, record number and kind; false (after
  // message 168) when it has no record or is an automatic entry.
  bool SelectedRecord(int& index, int& record, int& kind);
  bool EditTermin(CTermin& termin, bool isNew);
  bool EditSpezialDay(CSpezialDay& day, bool isNew);
  bool EditAufgabe(CAufgabe& task, bool isNew);
  HWND DialogOwner() const;
  // The page's change, delete and done commands on what it shows.
  CEntryCommands Commands();
  // After a command found the entry changed elsewhere, or a write.
  void AfterEntryResult(EntryResult result);

  void FillDayView();
  void AddEntry(const CAgendaEintrag& e);
  void ChangeEntry(int index, const CAgendaEintrag& e);
  void FillTasks();
  void SetTaskRow(int row, const CAufgabe& task);
  void WriteHeader();
  void ApplyWorkingHours(bool scroll);
  // Marks the busy days of the month the calendar shows (filling the table
  // for its year first when needed) and repaints it.
  void RenewMarks();
  void LayoutControls();
  daypage::WeekdayNames Weekdays() const;

  CDatum pageDate_;
  CTagesBelegung belegung_;
  CLumidarDayContainer dayView_;
  CMarkupListCtrl tasks_;
  // Bound to the template; they delete themselves with their windows.
  CLinkButtonCtrl* header_ = nullptr;
  CSmallLumidarCtrl* calendar_ = nullptr;
  IEntryEditors* editors_ = nullptr;
  // What the day view and the task list show, by kind and stable number.
  CEintragRefs refs_;
  printing::DeviceFactory printDevice_;
  bool initialised_ = false;
};
