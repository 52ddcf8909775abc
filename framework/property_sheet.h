#pragma once
// A modal property sheet that owns its pages.
// The sheet's window is bound once it exists (OnInitSheet), so it gets
// handlers and reflects its tab control's owner drawing like any window.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/window.h"

namespace fw {

class CPropertyPage;

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(const std::string& caption, HWND parent = nullptr);
  ~CPropertySheet() override;

  // The sheet keeps the page; the result stays valid as long as the sheet.
  CPropertyPage* AddPage(std::unique_ptr<CPropertyPage> page);
  template <class Page, class... Args>
  Page& EmplacePage(Args&&... args) {
    auto page = std::make_unique<Page>(std::forward<Args>(args)...);
    Page& ref = *page;
    AddPage(std::move(page));
    return ref;
  }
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
  std::vector<std::unique_ptr<CPropertyPage>> pages_;
  int startPage_ = 0;
  bool applyButton_ = false;
};

}  // namespace fw
