#pragma once
// The month page (page 3): the header bar with the months before and after,
// the month grid filled from the data files (holidays, appointments,
// address-book birthdays, special days) and the appointment commands on the
// selected entry or day. Every change is written at once and told to the
// reminder logic; the day list opens through the entry editors.
#include <windows.h>

#include <string>

#include "calendar/datum.h"
#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/navigation_page.h"
#include "views/month/month_ctrl.h"

class CLinkButtonCtrl;

class CMonatsDlg : public CNavigationPage {
 public:
  void Step(int direction) override;
  static constexpr int kPageNumber = 3;
  // Holidays in the grid.
  static constexpr COLORREF kHolidayColour = 0xA0D2D2;

  // Starts on the shared current date.
  CMonatsDlg();

  // The entry dialogs and the day list; without them new, change and the
  // day list do nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  const CDatum& PageDate() const { return pageDate_; }
  // The page shows the month of the date; the shared date stays. Nothing
  // happens for the page date or an empty date.
  void GoToDate(const CDatum& date);
  // After the settings changed: the grid is filled again.
  void OnSettingsChanged() override { FillGrid(); }
  // The grid filled again from the files; the selected day, its selected
  // entry (where the day still shows it) and the scrolled weeks stay.
  void Refresh() override;

  CLumidarMonthCtrl& Grid() { return grid_; }
  CLinkButtonCtrl* HeaderBar() const { return header_; }
  // Whether the grid's selected line shows an entry (not "Weitere...").
  bool HasSelectedEntry();

 protected:
  BOOL OnInitDialog() override;
  // Every message to the user goes through here: string number, MB_* flags,
  // the pressed button's id.
  virtual int ShowMessage(UINT stringId, UINT flags);

 private:
  void OnNewTermin();
  void OnChangeTermin();
  void OnDeleteTermin();
  void OnTerminDone();
  void OnDayList();
  void OnPrint();
  void OnUpdateEntryCommand(fw::CCmdUI& ui);
  void OnUpdateDayList(fw::CCmdUI& ui);
  void OnHeaderClicked();
  void OnGridDoubleClick();

  // The selected entry's index; false when there is none, and (after
  // message 168) when it has no record or is an automatic entry.
  bool SelectedRecord(int& index);
  HWND DialogOwner() const;
  // The change, delete and done commands on what the page shows.
  CEntryCommands Commands();
  void FillGrid();
  void WriteHeader();

  CDatum pageDate_;
  CLumidarMonthCtrl grid_;
  // Bound to the template; deletes itself with its window.
  CLinkButtonCtrl* header_ = nullptr;
  IEntryEditors* editors_ = nullptr;
  // What the grid shows, by kind and stable number.
  CEintragRefs refs_;
  printing::DeviceFactory printDevice_;
};
