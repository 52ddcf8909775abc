/*
 * Gives a page its navigation list and turns a click in it into a page command. When the dialog
 * starts, the list is filled from one table and each row stores its command id as item data. A
 * click reads that id back from the selected row and posts it to the command window, so the page
 * itself knows nothing of the other pages.
 */
#include "views/common/navigation_page.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"

// The order must match NavigationRow, because a page names its own row by that index: kNavMonat is
// 2 and so selects the third line here. A missing line would be zero-filled, and command 0 is
// ignored on a click.
const NavigationItem kNavigationItems[kNavigationRowCount] = {
    {IDS_TAGESLUMIDAR, NAVIGATION_TAG, ID_SEITE_TAG},
    {IDS_WOCHENLUMIDAR, NAVIGATION_WOCHE, ID_SEITE_WOCHE},
    {IDS_MONATSLUMIDAR, NAVIGATION_MONAT, ID_SEITE_MONAT},
    {IDS_VIZORIRADUVAZ, NAVIGATION_JAHR, ID_SEITE_JAHR},
    {IDS_AUFGABEN, NAVIGATION_AUFGABEN, ID_SEITE_AUFGABEN},
    {IDS_GEBURTSTAGE, NAVIGATION_GEBURTSTAGE, ID_SEITE_GEBURTSTAGE},
};

namespace {
// What the list view keeps around a label inside an icon's spacing.
constexpr int kLabelPadding = 16;
}  // namespace

CNavigationPage::CNavigationPage(UINT templateId, UINT menuId, UINT toolbarId, int navigationItem)
    : CBgPageDlg(templateId), navigationItem_(navigationItem) {
  SetMenuNumber(menuId);
  SetToolbarNumber(toolbarId);
  MapNotify(IDC_NAVIGATION, NM_CLICK, &CNavigationPage::OnNavigationClick);
}

BOOL CNavigationPage::OnInitDialog() {
  // The base class's answer is passed on unchanged, as it tells Windows whether to set the default
  // focus.
  const BOOL result = CBgPageDlg::OnInitDialog();
  FillNavigation();
  return result;
}

void CNavigationPage::FillNavigation() {
  // A template without the list leaves the page without navigation, and nothing below runs.
  if (!navigation_.SubclassList(IDC_NAVIGATION, Handle())) return;
  navigation_.SetLargeImages(IDB_NAVIGATION, 32, 24);
  navigation_.ModifyStyle(0, WS_BORDER);
  navigation_.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE, LVS_EX_ONECLICKACTIVATE);
  navigation_.DeleteAllItems();
  // Each name in full: the icons stand as far apart as the widest name
  // needs ("Wochenlumidar" was cut to "Wochenlumi..."); the bar then shows
  // one column where two would not fit.
  int widest = 0;
  for (const NavigationItem& item : kNavigationItems) {
    // Widened because the width is asked for with the wide-character message.
    const std::wstring text = fw::Widen(fw::LoadResString(item.textId));
    widest = std::max(widest, static_cast<int>(navigation_.Send(LVM_GETSTRINGWIDTHW, 0,
                                                                 reinterpret_cast<LPARAM>(text.c_str()))));
  }
  const DWORD spacing = static_cast<DWORD>(navigation_.Send(LVM_GETITEMSPACING, FALSE));
  const int needed = widest + kLabelPadding;
  // The spacing only ever grows. With 75 in the control and a widest name of 90, needed is 106 and
  // gets set; a widest name of 50 needs 66 and changes nothing. The vertical spacing is passed
  // back as it was.
  if (needed > static_cast<int>(LOWORD(spacing))) {
    navigation_.Send(LVM_SETICONSPACING, 0, MAKELPARAM(needed, HIWORD(spacing)));
  }
  for (int i = 0; i < kNavigationRowCount; ++i) {
    const NavigationItem& item = kNavigationItems[i];
    // The command goes to the row the control reports, not to i, and a failed insert is skipped.
    const int row = navigation_.InsertItem(i, fw::LoadResString(item.textId), item.icon);
    if (row >= 0) navigation_.SetItemData(row, static_cast<LPARAM>(item.command));
  }
  navigation_.SelectRow(navigationItem_);
  // Windows takes up the border style added above only when the frame is recalculated. Position,
  // size and order stay.
  SetWindowPos(navigation_.Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

HWND CNavigationPage::CommandWindow() const {
  // A window set by the caller wins. Otherwise the root window is looked up at each call, and
  // before the page has a window there is none.
  if (commandWindow_) return commandWindow_;
  return Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
}

void CNavigationPage::OnNavigationClick(NMHDR&, LRESULT& result) {
  result = 0;
  const int row = navigation_.NextSelectedRow(-1);
  // A click beside the items can leave no row selected.
  if (row < 0) return;
  const UINT command = static_cast<UINT>(navigation_.GetItemData(row));
  if (command == 0) return;
  HWND target = CommandWindow();
  // Posted, not sent, so the list finishes handling its click before the command runs.
  if (target) PostMessageW(target, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

CLinkButtonCtrl* CNavigationPage::BindHeaderBar() {
  HWND bar = GetItem(IDC_KOPFLEISTE);
  if (!bar) return nullptr;
  auto header = std::make_unique<CLinkButtonCtrl>();
  // If binding fails, the unique_ptr frees the object. After success release() gives up ownership,
  // because the bound window then deletes it.
  if (!header->BindToTemplateControl(bar)) return nullptr;
  header->SetCursorId(IDCUR_HAND);
  return header.release();
}
