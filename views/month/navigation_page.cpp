/*
 * Fills the navigation list of a page and turns a click on it into a command. Each row carries its
 * command number as item data, which the click handler reads back and posts to the command window,
 * or to the top-level window if none is set.
 */
#include "views/month/navigation_page.h"

#include <commctrl.h>

#include "framework/resources.h"

// Text number, icon and command; the position in this table is the row number a page passes as its
// navigationItem.
const NavigationItem kNavigationItems[6] = {
    {147, 4, 32772},  // "Tageslumidar"
    {162, 1, 32805},  // "Wochenlumidar"
    {148, 3, 32795},  // "Monatslumidar"
    {161, 5, 32803},  // "Vizoriraduvaz"
    {143, 0, 32782},  // "Aufgaben"
    {142, 6, 32835},  // "Geburtstage"
};

CNavigationPage::CNavigationPage(UINT templateId, UINT menuId, UINT toolbarId, int navigationItem)
    : CBgPageDlg(templateId), navigationItem_(navigationItem) {
  SetMenuNumber(menuId);
  SetToolbarNumber(toolbarId);
  MapNotify(kNavigationListId, NM_CLICK, &CNavigationPage::OnNavigationClick);
}

BOOL CNavigationPage::OnInitDialog() {
  const BOOL result = CBgPageDlg::OnInitDialog();
  FillNavigation();
  return result;
}

void CNavigationPage::FillNavigation() {
  if (!navigation_.SubclassList(kNavigationListId, Handle())) return;
  navigation_.SetLargeImages(kNavigationBitmap, 32, 24);
  navigation_.ModifyStyle(0, WS_BORDER);
  navigation_.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE, LVS_EX_ONECLICKACTIVATE);
  navigation_.DeleteAllItems();
  for (int i = 0; i < 6; ++i) {
    const NavigationItem& item = kNavigationItems[i];
    const int row = navigation_.InsertItem(i, fw::LoadResString(item.textId), item.icon);
    if (row >= 0) navigation_.SetItemData(row, static_cast<LPARAM>(item.command));
  }
  navigation_.SelectRow(navigationItem_);
  // SWP_FRAMECHANGED makes the border style added above take effect; size and place stay.
  SetWindowPos(navigation_.Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CNavigationPage::OnNavigationClick(NMHDR&, LRESULT& result) {
  result = 0;
  const int row = navigation_.NextSelectedRow(-1);
  if (row < 0) return;
  const UINT command = static_cast<UINT>(navigation_.GetItemData(row));
  if (command == 0) return;
  HWND target = commandWindow_ ? commandWindow_ : GetAncestor(Handle(), GA_ROOT);
  // Posted rather than sent, so the click notification returns before the command is handled.
  if (target) PostMessageW(target, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
