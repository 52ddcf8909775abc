#pragma once
// Base of the pages shown inside the main window: a modeless child dialog
// that scales its controls with its size. The layout table keeps every
// control's rectangle at design time; entry 0 is the dialog's own client
// rectangle. Enter and Escape never close a page.
#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/dialog.h"

class CResizeDlg;

// Owns a page; releasing it destroys the page's window first.
struct PageDeleter {
  void operator()(CResizeDlg* page) const;
};
using PagePtr = std::unique_ptr<CResizeDlg, PageDeleter>;

template <class Page>
PagePtr MakePage() {
  return PagePtr(new Page());
}

struct LayoutEntry {
  int id = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // client coordinates at design time
  BYTE keepHeight = 0;                           // combo boxes keep their height
  HWND window = nullptr;                         // several controls may share an id (-1)
};

class CResizeDlg : public fw::CDialog {
 public:
  static constexpr int kMaxLayoutEntries = 200;

  explicit CResizeDlg(UINT templateId);
  explicit CResizeDlg(std::vector<BYTE> memoryTemplate);

  // Read by the main frame's page switching; 0 = none.
  UINT TemplateNumber() const { return TemplateId(); }
  UINT MenuNumber() const { return menuId_; }
  UINT ToolbarNumber() const { return toolbarId_; }

  // The page is created with Create(parent), a modeless child dialog.
  // Destroys the window if it exists; the object goes once the window's last
  // message has left the stack (at once without a window). Called by PagePtr.
  void DestroyPage();

  // Called by the child frame once the page is shown; nothing by default.
  virtual void OnActivatePage();

  int LayoutCount() const { return layoutCount_; }
  const LayoutEntry& LayoutAt(int index) const { return layout_[static_cast<size_t>(index)]; }

 protected:
  void SetMenuNumber(UINT id) { menuId_ = id; }
  void SetToolbarNumber(UINT id) { toolbarId_ = id; }

  // Fills the fixed drop-down items, records the layout, replaces the
  // caption placeholders, runs BindPageControls and then loads the fields.
  BOOL OnInitDialog() override;
  // Between the layout and the fields; nothing here.
  virtual void BindPageControls();
  void OnSize(UINT type, int cx, int cy) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void RecordLayout();

  UINT menuId_ = 0;
  UINT toolbarId_ = 0;
  std::array<LayoutEntry, kMaxLayoutEntries> layout_{};
  int layoutCount_ = 0;
};
