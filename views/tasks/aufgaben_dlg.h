#pragma once
// The task page (page 2): every task of the task file in one list, open
// tasks bold (important ones red too), done tasks plain, sorted by the
// show-from date and by any column clicked. Its commands create, change,
// delete and complete single tasks, delete all done tasks at once and
// print the list; each change is written at once and adjusts its row.
#include <windows.h>

#include <string>

#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/markup_list_ctrl.h"
#include "views/common/navigation_page.h"
#include "views/tasks/aufgaben_logic.h"

class CAufgabenDlg : public CNavigationPage {
 public:
  static constexpr int kPageNumber = 2;
  // Printed lists: portrait, 10 points.
  static constexpr int kPrintFontSize = 10;

  CAufgabenDlg();

  // The task dialog; without it new and change do nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  CMarkupListCtrl& TaskList() { return list_; }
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
  // The same for a message whose text was filled in from that string.
  virtual int ShowFilledMessage(UINT stringId, const std::string& markup, UINT flags);

 private:
  void OnNew();
  void OnChange();
  void OnDelete();
  void OnDone();
  void OnDeleteAllDone();
  void OnPrint();
  void OnUpdateRowCommand(fw::CCmdUI& ui);
  void OnListDoubleClick(NMHDR& nm, LRESULT& result);

  bool EditAufgabe(CAufgabe& task, bool isNew);
  HWND DialogOwner() const;
  // The change, delete and done commands on what the page shows.
  CEntryCommands Commands();
  // All tasks of the file, sorted by the show-from date, columns sized.
  void FillList();
  void SetRow(int row, const CAufgabe& task);

  CMarkupListCtrl list_;
  IEntryEditors* editors_ = nullptr;
  // What the list shows, by stable number.
  CEintragRefs refs_;
  printing::DeviceFactory printDevice_;
  std::string sofort_;
};
