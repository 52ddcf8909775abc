#pragma once
// A modal property sheet over pages that live as long as the sheet object.
// The sheet's window is bound once it exists (OnInitSheet), so it gets
// handlers and reflects its tab control's owner drawing like any window.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/window.h"

namespace fw {

class CPropertyPage;

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(const std::string& caption, HWND parent = nullptr);

  void AddPage(CPropertyPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  HWND GetTabControl() const;
  void SetStartPage(int index) { startPage_ = index; }
  // Without it (the default) the sheet has OK and Cancel only.
  void ShowApplyButton(bool show) { applyButton_ = show; }

  // IDOK or IDCANCEL; -1 when the sheet could not be shown.
  INT_PTR DoModal();

 protected:
  // The sheet's window exists and is bound; its pages may not all exist.
  virtual void OnInitSheet();

 private:
  static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lp);

  std::wstring caption_;
  HWND parent_;
  std::vector<CPropertyPage*> pages_;
  int startPage_ = 0;
  bool applyButton_ = false;
};

}  // namespace fw
