#pragma once
// The special-days page (page 6): every birthday, wedding anniversary and
// other occasion of the special-day file in the order of the year, with
// commands to add, change, delete and print them. Each change is written
// at once, adjusts its row and is told to the reminder logic.
#include <windows.h>

#include <string>

#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/navigation_page.h"
#include "views/common/sort_list_ctrl.h"
#include "views/special_days/geburtstage_logic.h"

class CGeburtstageDlg : public CNavigationPage {
 public:
  static constexpr int kPageNumber = 6;
  // Printed lists: portrait, 10 points.
  static constexpr int kPrintFontSize = 10;

  CGeburtstageDlg();

  // The special-day dialog; without it new and change do nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  CSortListCtrl& DayList() { return list_; }
  // The first selected row, -1 for none.
  int SelectedRow() const { return list_.NextSelectedRow(-1); }
  // The list filled again from the file, sorted as the user sorted it, with
  // the selected row (by its record number) and the scroll position kept.
  void Refresh() override;

 protected:
  BOOL OnInitDialog() override;
  // Every message to the user goes through here: string number, MB_*
  // flags, the pressed button's id.
  virtual int ShowMessage(UINT stringId, UINT flags);

 private:
  void OnNew();
  void OnChange();
  void OnDelete();
  void OnPrint();
  void OnUpdateRowCommand(fw::CCmdUI& ui);
  void OnListDoubleClick(NMHDR& nm, LRESULT& result);

  bool EditSpezialDay(CSpezialDay& day, bool isNew);
  HWND DialogOwner() const;
  // The change, delete and done commands on what the page shows.
  CEntryCommands Commands();
  // All special days of the file in the order of the year.
  void FillList();
  void SetRow(int row, const CSpezialDay& day);

  CSortListCtrl list_;
  IEntryEditors* editors_ = nullptr;
  // What the list shows, by stable number.
  CEintragRefs refs_;
  printing::DeviceFactory printDevice_;
  specialdaypage::AnlassNames anlass_;
};
