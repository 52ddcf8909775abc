#pragma once
// One page of a property sheet. Leaving the page saves its fields (a
// failing field keeps the page); the sheet's OK calls OnApply and with it
// OnOK on every page that was opened. Pages never opened keep their members.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dialog.h"

namespace fw {

class CPropertyPage : public CDialog {
 public:
  // An empty caption keeps the template's.
  explicit CPropertyPage(UINT templateId, const std::string& caption = {});
  explicit CPropertyPage(std::vector<BYTE> memoryTemplate, const std::string& caption = {});

  // The description the sheet is built from; valid while the page lives.
  PROPSHEETPAGEW Describe();

 protected:
  // True lets the page show.
  virtual bool OnSetActive();
  // True lets the page be left; the base version saves the fields.
  virtual bool OnKillActive();
  // The sheet's OK: the base version calls OnOK. False keeps the sheet open.
  virtual bool OnApply();
  // The page's share of the sheet's OK and Cancel; nothing by default.
  void OnOK() override;
  void OnCancel() override;

  bool OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

 private:
  static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  std::wstring caption_;
};

}  // namespace fw
