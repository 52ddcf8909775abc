#pragma once
// "Wiederherstellen": the backups in the backup folder, newest first, with
// when and why each was made and how many appointments, tasks and special
// days it holds; restoring one asks first and keeps the present state as a
// backup of its own.
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/sicherung.h"
#include "dialogs/eingabe_dlg.h"
#include "framework/list_ctrl.h"

class CWiederherstellenDlg : public CEingabeDlg {
 public:
  explicit CWiederherstellenDlg(HWND parent = nullptr);

  // After IDOK: the backup that was put in place.
  const CSicherung& Wiederhergestellt() const { return wiederhergestellt_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void FillList();
  void OnWiederherstellen();
  void OnDoubleClick(NMHDR& nm, LRESULT& result);
  void OnItemChanged(NMHDR& nm, LRESULT& result);

  std::string ordner_;
  std::vector<CSicherung> sicherungen_;
  CSicherung wiederhergestellt_;
  fw::CListCtrl liste_;
};
