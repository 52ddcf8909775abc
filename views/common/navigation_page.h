#pragma once
// What every page has in common: its template, menu, toolbar and title
// number, and the navigation list on its left edge whose items post the
// page commands to the main window.
#include <windows.h>

#include "toolkit/bg_page_dlg.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/sort_list_ctrl.h"

// Rows of the navigation list, top to bottom.
enum NavigationRow { kNavTag, kNavWoche, kNavMonat, kNavJahr, kNavAufgaben, kNavGeburtstage, kNavigationRowCount };

struct NavigationItem {
  UINT textId;
  int icon;
  UINT command;
};
// The items in list order.
extern const NavigationItem kNavigationItems[kNavigationRowCount];

class CNavigationPage : public CBgPageDlg {
 public:
  // navigationItem: the list row of this page, selected at start.
  CNavigationPage(UINT templateId, UINT menuId, UINT toolbarId, int navigationItem);

  int NavigationItemIndex() const { return navigationItem_; }
  CSortListCtrl& NavigationList() { return navigation_; }

  // Where the page commands go; the top-level window above the page
  // unless set.
  void SetCommandWindow(HWND window) { commandWindow_ = window; }
  HWND CommandWindow() const;

  // After the settings sheet was confirmed: the page shows the new working
  // hours, holidays, groups and birthdays. The base version does nothing.
  virtual void OnSettingsChanged() {}

  // Bild auf / Bild ab: the day, week, month or year before (direction < 0)
  // or after, as the header bar's arrows. Pages without dates ignore it.
  virtual void Step(int /*direction*/) {}

  // The data files changed (a cleanup, another program): the page fills
  // itself again from the files, keeping the selected entry (by kind and
  // record number) where it still exists and the scroll position. Never
  // called while one of the page's own commands waits in a dialog.
  virtual void Refresh() = 0;

 protected:
  BOOL OnInitDialog() override;
  // The bar over the page that steps back and forward, bound to the
  // template's control with the hand cursor; nullptr when the template has
  // none. The bound window deletes its object.
  CLinkButtonCtrl* BindHeaderBar();

 private:
  void FillNavigation();
  void OnNavigationClick(NMHDR& nm, LRESULT& result);

  CSortListCtrl navigation_;
  int navigationItem_;
  HWND commandWindow_ = nullptr;
};
