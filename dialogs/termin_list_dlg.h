#pragma once
// The day list ("Tagesliste"): a modal dialog with everything on one date
// in a one-day list, where appointments of that date are added, changed,
// deleted, completed and printed without leaving the month or year page.
// Every change is written at once and told to the reminder logic; the
// caller reads Changed() afterwards and fills itself again when it is set.
#include <windows.h>

#include <utility>

#include "calendar/datum.h"
#include "framework/cmd_ui.h"
#include "printing/print_device.h"
#include "toolkit/bg_dlg.h"
#include "views/common/entry_commands.h"
#include "views/common/entry_editors.h"
#include "views/common/one_day_ctrl.h"

struct CAgendaEintrag;

class CTerminListDlg : public CBgDlg {
 public:
  // The appointment and special-day dialogs open through `editors` (none:
  // new and change do nothing).
  explicit CTerminListDlg(IEntryEditors* editors, HWND parent = nullptr);

  // The date listed; an empty date (the year page without a selected day)
  // lists today. Set before DoModal.
  void SetDate(const CDatum& date);
  const CDatum& Date() const { return date_; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  // A record was added, changed or deleted.
  bool Changed() const { return changed_; }
  COneDayCtrl& List() { return list_; }

  // Runs the dialog over `owner` for a date (today when empty); true when
  // something changed. This is what the pages' IEntryEditors::ShowDayList
  // does in the shell.
  static bool Show(const CDatum& date, IEntryEditors* editors, HWND owner);

  // The day list open now, nullptr for none (it is modal: one at a time).
  static CTerminListDlg* Open();
  // Whether it may refresh now: none of its own commands waits in a dialog
  // or message box (which would still hold the entry it works on).
  bool IsIdle() const;
  // The list filled again from the files; the selected entry stays
  // selected where it still lies on the date, the buttons follow.
  void Refresh();

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  // The list's context menu offers only what can act on the selection.
  void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) override;
  // Every message to the user goes through here: string number, MB_* flags,
  // the pressed button's id.
  virtual int ShowMessage(UINT stringId, UINT flags);

 private:
  void OnNew();
  void OnChange();
  void OnDelete();
  void OnDone();
  void OnPrint();
  void OnListClicked();
  void OnListDoubleClicked();
  void OnUpdateSelected(fw::CCmdUI& ui);
  void OnUpdateDone(fw::CCmdUI& ui);

  void Fill();
  void AddEntry(const CAgendaEintrag& e);
  void EnableButtons();
  // The selected entry's index; false when none is selected, and (after
  // message 168) for entries without a record and automatic ones.
  bool SelectedRecord(int& index);
  HWND DialogOwner() const { return Handle(); }
  // The change, delete and done commands on what the list shows.
  CEntryCommands Commands();

  IEntryEditors* editors_;
  // What the list shows, by kind and stable number.
  CEintragRefs refs_;
  CDatum date_;
  bool changed_ = false;
  // Window handlers running when it opened, its own opening included.
  int openedAt_ = 0;
  COneDayCtrl list_;
  printing::DeviceFactory printDevice_;
};
