#pragma once
// The week page (page 5): the seven days from Monday to Sunday of one
// calendar week, each in a one-day list, under a header bar with the week
// number that steps to the week before and after. Appointments are created,
// changed, deleted and completed in the day that has the focus; a double
// click on a day's title opens the day page on that day; the week prints on
// one landscape page. Every change is written at once and told to the
// reminder logic.
#include <windows.h>

#include <array>
#include <string>

#include "calendar/datum.h"
#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/navigation_page.h"
#include "views/common/one_day_ctrl.h"
#include "views/week/wochen_logic.h"

class CLinkButtonCtrl;
class CSpezialDay;
class CTermin;

class CWochenDlg : public CNavigationPage {
 public:
  void Step(int direction) override;
  static constexpr int kPageNumber = 5;

  // The week of the shared current date.
  CWochenDlg();

  // The entry dialogs; without them new and change do nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  const CDatum& Monday() const { return monday_; }
  // Shows the week of the date (stored as the shared current date too).
  void GoToWeek(const CDatum& date);
  // After the settings changed: the week filled again.
  void OnSettingsChanged() override { FillWeek(); }
  // The week filled again from the files; each day keeps its selected entry
  // and its scroll position.
  void Refresh() override;

  COneDayCtrl& Day(int index) { return days_[static_cast<size_t>(index)]; }
  CLinkButtonCtrl* HeaderBar() const { return header_; }
  // 0 Monday .. 6 Sunday: the day list with the keyboard focus, else Monday.
  int FocusedDay() const;
  // The printed week on a page's print area: the heading, then the seven
  // days in their frames; the caller begins and ends the job and its page.
  weekpage::PrintedWeek DrawPrintedWeek(HDC dc, const RECT& area);

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;
  // Every message to the user goes through here: string number, MB_* flags,
  // the pressed button's id.
  virtual int ShowMessage(UINT stringId, UINT flags);

 private:
  void OnNewTermin();
  void OnChangeTermin();
  void OnDeleteTermin();
  void OnTerminDone();
  void OnPrint();
  void OnUpdateEntryCommand(fw::CCmdUI& ui);
  void OnHeaderClicked();
  // The handlers of the seven day controls get the control id.
  void OnDayClicked(UINT controlId);
  void OnDayDoubleClicked(UINT controlId);

  // The focused day's selected entry with its record number and kind; false
  // without a selection, and (after message 168) for automatic entries.
  bool SelectedRecord(int& record, int& kind);
  HWND DialogOwner() const;
  // The change, delete and done commands on what the page shows.
  CEntryCommands Commands();
  // The message box and the entry dialogs, leaving the focus where it was.
  int Ask(UINT stringId, UINT flags);
  bool EditTermin(CTermin& termin, bool isNew);
  bool EditSpezialDay(CSpezialDay& day);
  void FillWeek();
  void AddEntry(int day, const CAgendaEintrag& e, bool repaint);
  void WriteHeader();
  void LayoutDays();

  CDatum monday_;
  std::array<COneDayCtrl, weekpage::kDays> days_;
  // Bound to the template; it deletes itself with its window.
  CLinkButtonCtrl* header_ = nullptr;
  IEntryEditors* editors_ = nullptr;
  // What the seven lists show, by kind and stable number.
  CEintragRefs refs_;
  printing::DeviceFactory printDevice_;
  bool initialised_ = false;
};
