#pragma once
// The one child frame of the main window: maximised, without caption, it
// holds the current page, the page's menu (shown as the main menu) and the
// page toolbar in the main window's rebar.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/mdi_child_wnd.h"
#include "framework/rebar_ctrl.h"
#include "shell/ie4bar.h"
#include "toolkit/resize_dlg.h"

class CMainChildFrame : public fw::CMDIChildWnd {
 public:
  CMainChildFrame();
  ~CMainChildFrame() override;

  bool CreateChild(fw::CMDIFrameWnd& frame);
  // Makes the child as large as the MDI client.
  void FillClient();
  void SetRebar(fw::CReBarCtrl* rebar) { rebar_ = rebar; }

  // Shows `page` in place of the current one. False when its window cannot
  // be made: the page goes and the old page stays. Without a page the
  // current one is taken out (shutdown). The page's menu and toolbar are
  // in place before the page is sized and painted, so it is laid out and
  // painted once; menus and toolbars made once are kept for the next page
  // that names them.
  bool SetPage(PagePtr page, const std::string& title);

  CResizeDlg* Page() const { return page_.get(); }
  HMENU PageMenu() const { return menu_; }
  CIE4Bar* Toolbar() const { return toolbar_.get(); }
  UINT ToolbarResource() const { return toolbarId_; }

 protected:
  void OnSetFocus(HWND previous) override;
  void OnDestroy() override;

 private:
  struct KeptToolbar {
    UINT resource = 0;
    std::unique_ptr<CIE4Bar> bar;
  };
  struct KeptMenu {
    UINT resource = 0;
    HMENU menu = nullptr;
  };
  void ShowPageMenu(UINT resource);
  void ShowPageToolbar(UINT resource);
  // Takes the shown toolbar out of the rebar and keeps it hidden.
  void ParkToolbar();
  void DestroyKeptMenus();

  PagePtr page_;
  HMENU menu_ = nullptr;
  HWND menuFrame_ = nullptr;
  std::vector<KeptMenu> menus_;
  std::unique_ptr<CIE4Bar> toolbar_;
  UINT toolbarId_ = 0;
  std::vector<KeptToolbar> parked_;
  fw::CReBarCtrl* rebar_ = nullptr;
};
