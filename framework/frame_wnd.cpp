/*
 * Runs a frame window: it arranges the bars and the view, routes commands and keeps menus,
 * toolbars and the status line up to date. Bars are not stored but looked up by window id and
 * class each time, so showing, hiding and updating them work on whatever windows exist at that
 * moment. Anything that changes the space the bars take ends in RecalcLayout, which hands the
 * remainder to PositionClient. Command and update requests share one route through OnCmdMsg, and
 * status texts pass through SetMessageText, which a child frame forwards to its root frame.
 */
#include "framework/frame_wnd.h"

#include <commctrl.h>

#include "framework/cmd_ui.h"
#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/status_bar.h"
#include "framework/text.h"
#include "framework/toolbar.h"
#include "framework/win_app.h"

namespace fw {
namespace {

// The comparison ignores case. If the class name can't be read, the zeroed buffer compares as an
// empty string and does not match.
bool ClassIs(HWND hwnd, const wchar_t* name) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  return lstrcmpiW(cls, name) == 0;
}

// Carries the wanted id into FindBarProc and the window found back out; found stays null when
// nothing matches.
struct FindBar {
  UINT id;
  HWND found;
};

// Returning TRUE continues the enumeration and FALSE stops it at the first match. The class test
// is needed because an unrelated child window may carry the same id as a bar.
BOOL CALLBACK FindBarProc(HWND hwnd, LPARAM lp) {
  auto* find = reinterpret_cast<FindBar*>(lp);
  if (static_cast<UINT>(GetDlgCtrlID(hwnd)) != find->id) return TRUE;
  if (!ClassIs(hwnd, TOOLBARCLASSNAMEW) && !ClassIs(hwnd, STATUSCLASSNAMEW) && !ClassIs(hwnd, REBARCLASSNAMEW)) {
    return TRUE;
  }
  find->found = hwnd;
  return FALSE;
}

// Band index of a child inside a rebar, or -1.
int BandOf(HWND rebar, HWND child) {
  const int count = static_cast<int>(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    REBARBANDINFOW info{};
    // The control uses cbSize to tell which version of the structure it was given, so it must be
    // set before the message is sent.
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILD;
    if (SendMessageW(rebar, RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&info)) && info.hwndChild == child) {
      return i;
    }
  }
  return -1;
}

// Called for every descendant window, including toolbars nested in a rebar. Windows without a
// bound object give a null pointer, which both casts let through as no match.
BOOL CALLBACK UpdateBarProc(HWND hwnd, LPARAM lp) {
  auto* frame = reinterpret_cast<CFrameWnd*>(lp);
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (auto* toolbar = dynamic_cast<CToolBar*>(wnd)) {
    toolbar->UpdateButtons(*frame);
  } else if (auto* status = dynamic_cast<CStatusBar*>(wnd)) {
    status->UpdatePanes(*frame);
  }
  return TRUE;
}

}  // namespace

CFrameWnd::CFrameWnd() {
  // A bar's window id is also its toggle command, so the handlers get the bar to act on directly
  // from the command id. The range covers 0xE800 and 0xE801; the rebar's 0xE804 lies outside it.
  MapCommandRange(ids::kToolbar, ids::kStatusBar, &CFrameWnd::OnToggleBar);
  MapUpdateUIRange(ids::kToolbar, ids::kStatusBar, &CFrameWnd::OnUpdateBar);
  MapUpdateUIRange(ids::kIndicatorCaps, ids::kIndicatorScroll, &CFrameWnd::OnUpdateKeyIndicator);
}

CFrameWnd::~CFrameWnd() {
  if (accel_) DestroyAcceleratorTable(accel_);
}

// Menu, icon and accelerators may each be missing without making this fail; only the window
// creation decides the result.
bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, HWND parent) {
  const HINSTANCE inst = ResourceInstance();
  HICON icon = LoadIconW(inst, MAKEINTRESOURCEW(resourceId));
  HMENU menu = LoadMenuW(inst, MAKEINTRESOURCEW(resourceId));
  LoadAccelTable(resourceId);
  const std::wstring cls = RegisterWindowClass(CS_DBLCLKS, LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                               icon, ClassKind());
  const std::string title = CommandPrompt(LoadResString(resourceId));
  if (!CreateEx(0, cls, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                reinterpret_cast<UINT_PTR>(menu))) {
    // A window destroys its own menu, but no window took this one over, so it must be freed here.
    if (menu) DestroyMenu(menu);
    return false;
  }
  return true;
}

bool CFrameWnd::Create(const std::string& title, DWORD style, const RECT& rect, HWND parent, HMENU menu) {
  const std::wstring cls = RegisterWindowClass(CS_DBLCLKS, LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                               nullptr, ClassKind());
  return CreateEx(0, cls, title, style, rect, parent, reinterpret_cast<UINT_PTR>(menu));
}

bool CFrameWnd::LoadAccelTable(UINT id) {
  HACCEL accel = LoadAcceleratorsW(ResourceInstance(), MAKEINTRESOURCEW(id));
  if (!accel) return false;
  // The previous table is given up only once the new one has loaded, so a failed load keeps the
  // old shortcuts working.
  if (accel_) DestroyAcceleratorTable(accel_);
  accel_ = accel;
  return true;
}

// Each visible bar directly below the frame trims the free rectangle. With a client area 600 high,
// a toolbar ending at 28 and a status bar starting at 578, the view gets 28 to 578. Toolbars
// inside a rebar are not direct children and count through the rebar's height.
void CFrameWnd::RecalcLayout() {
  if (!Handle()) return;
  RECT rest = ClientRect();
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Tests the bar's own style bit, because IsWindowVisible would also report false while the
    // frame itself is still hidden.
    if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const bool top = ClassIs(child, REBARCLASSNAMEW) || ClassIs(child, TOOLBARCLASSNAMEW);
    const bool bottom = ClassIs(child, STATUSCLASSNAMEW);
    if (!top && !bottom) continue;
    // The bars align themselves to our edges when told of a size change.
    SendMessageW(child, WM_SIZE, 0, 0);
    RECT rc{};
    GetWindowRect(child, &rc);
    // GetWindowRect gives screen coordinates, while the free rectangle is in the frame's client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&rc), 2);
    if (top && rc.bottom > rest.top) rest.top = rc.bottom;
    if (bottom && rc.top < rest.bottom) rest.bottom = rc.top;
  }
  // In a very low window the bars can overlap; the view then gets height zero instead of a
  // negative one.
  if (rest.bottom < rest.top) rest.bottom = rest.top;
  PositionClient(rest);
}

void CFrameWnd::PositionClient(const RECT& rect) {
  if (view_ && view_->Handle()) view_->MoveWindow(rect);
}

// Null before the window exists, and also when the topmost window is not bound to a CFrameWnd.
CFrameWnd* CFrameWnd::RootFrame() const {
  if (!Handle()) return nullptr;
  return dynamic_cast<CFrameWnd*>(FromHandle(GetAncestor(Handle(), GA_ROOT)));
}

void CFrameWnd::UpdateCommandUI() {
  if (Handle()) EnumChildWindows(Handle(), &UpdateBarProc, reinterpret_cast<LPARAM>(this));
}

void CFrameWnd::SetMessageText(const std::string& text) {
  HWND status = FindControlBar(ids::kStatusBar);
  if (!status) {
    // A child frame (the owner of the pages' context menus) shows its
    // prompts in the status bar of the frame around it.
    CFrameWnd* root = RootFrame();
    // The comparison with this stops a root frame without a status bar from calling itself
    // endlessly.
    if (root && root != this) root->SetMessageText(text);
    return;
  }
  if (auto* bar = dynamic_cast<CStatusBar*>(FromHandle(status))) {
    bar->SetPaneText(0, text);
  } else {
    // The widened text is a temporary that lives until the end of this statement, which is long
    // enough because SendMessageW returns only after the message is handled.
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  }
}

void CFrameWnd::ShowPrompt(UINT commandId) {
  SetMessageText(CommandPrompt(LoadResString(commandId ? commandId : ids::kIdleMessage)));
}

HWND CFrameWnd::FindControlBar(UINT barId) const {
  if (!Handle()) return nullptr;
  FindBar find{barId, nullptr};
  EnumChildWindows(Handle(), &FindBarProc, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// A bar in a rebar is switched through its band, since hiding only the bar's window would leave
// the empty band in place. The layout is redone either way because the free space may have
// changed.
void CFrameWnd::ShowControlBar(UINT barId, bool show) {
  HWND bar = FindControlBar(barId);
  if (!bar) return;
  HWND parent = GetParent(bar);
  const int band = parent != Handle() && ClassIs(parent, REBARCLASSNAMEW) ? BandOf(parent, bar) : -1;
  if (band >= 0) {
    SendMessageW(parent, RB_SHOWBAND, band, show ? TRUE : FALSE);
  } else {
    ::ShowWindow(bar, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  RecalcLayout();
}

// For a banded bar both the band and the rebar around it must be showing. Only style bits are
// read, so a bar counts as visible even while the frame is hidden or minimized.
bool CFrameWnd::IsControlBarVisible(UINT barId) const {
  HWND bar = FindControlBar(barId);
  if (!bar) return false;
  HWND parent = GetParent(bar);
  const int band = parent != Handle() && ClassIs(parent, REBARCLASSNAMEW) ? BandOf(parent, bar) : -1;
  if (band >= 0) {
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE;
    SendMessageW(parent, RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(&info));
    return !(info.fStyle & RBBS_HIDDEN) && (GetWindowLongPtrW(parent, GWL_STYLE) & WS_VISIBLE);
  }
  return (GetWindowLongPtrW(bar, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CFrameWnd::OnToggleBar(UINT id) { ShowControlBar(id, !IsControlBarVisible(id)); }

// A bar that does not exist gets a disabled, unchecked menu item.
void CFrameWnd::OnUpdateBar(CCmdUI& ui) {
  const bool exists = FindControlBar(ui.Id()) != nullptr;
  ui.Enable(exists);
  ui.SetCheck(exists && IsControlBarVisible(ui.Id()) ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI& ui) {
  int key = VK_SCROLL;
  if (ui.Id() == ids::kIndicatorCaps) key = VK_CAPITAL;
  if (ui.Id() == ids::kIndicatorNum) key = VK_NUMLOCK;
  // The low bit of GetKeyState is the toggle state; the high bit only says that the key is held
  // down. A lit Caps Lock thus enables its pane whether or not the key is pressed.
  ui.Enable((GetKeyState(key) & 1) != 0);
}

CWnd* CFrameWnd::GetRouteChild() { return view_; }

// Update requests take the same route as commands, so an item's state comes from the object that
// would run it. The first handler that accepts ends the search.
bool CFrameWnd::OnCmdMsg(UINT id, CmdMode mode, CCmdUI* ui) {
  if (CWnd* child = GetRouteChild()) {
    // The test against this prevents endless recursion if a frame is its own route child.
    if (child != this && child->OnCmdMsg(id, mode, ui)) return true;
  }
  if (HandleOwnCommand(id, mode, ui)) return true;
  // A frame inside another leaves the application to the outer frame, which would otherwise be
  // followed by a second query of the same object.
  if (GetParentFrame()) return false;
  CWinApp* app = CWinApp::Current();
  return app && app->OnCmdMsg(id, mode, ui);
}

// Skips the route child and does not check for a parent frame, so the application is asked even
// from a nested frame.
bool CFrameWnd::OnCmdMsgOwnAndApp(UINT id, CmdMode mode, CCmdUI* ui) {
  if (HandleOwnCommand(id, mode, ui)) return true;
  CWinApp* app = CWinApp::Current();
  return app && app->OnCmdMsg(id, mode, ui);
}

// Only keyboard messages are offered to the table. True means that the key was translated and its
// command already sent, so the message must not be dispatched again.
bool CFrameWnd::PreTranslateMessage(MSG& msg) {
  if (accel_ && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    return TranslateAcceleratorW(Handle(), accel_, &msg) != 0;
  }
  return false;
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy() {
  CWinApp* app = CWinApp::Current();
  // Only the main window's end stops the message loop; other frames can close without quitting the
  // program.
  if (app && app->MainWindow() == this) PostQuitMessage(0);
  Default();
}

void CFrameWnd::OnSetFocus(HWND) {
  // A child frame activates itself in the default handling first.
  Default();
  if (view_ && view_->Handle()) SetFocus(view_->Handle());
}

void CFrameWnd::OnInitMenuPopup(HMENU menu, UINT, bool systemMenu) {
  if (!systemMenu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      const UINT id = GetMenuItemID(menu, i);
      // Separators, sub-menus and system commands keep their state.
      if (id == 0 || id == static_cast<UINT>(-1) || id >= ids::kFirstSystemCommand) continue;
      // The item is addressed by its position i, while id names the command to query.
      CCmdUI ui = CCmdUI::ForMenuItem(menu, static_cast<UINT>(i), id);
      ui.DoUpdate(*this, true);
    }
    // The click that opened a context menu may have changed the selection;
    // the toolbar must not offer what the menu now shows disabled, and no
    // idle pass runs while the menu is open.
    if (CFrameWnd* root = RootFrame()) root->UpdateCommandUI();
  }
  Default();
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
  // This combination signals that the menu has closed. It must be tested first, because 0xFFFF
  // also contains the popup and separator bits checked next.
  if (flags == 0xFFFF && !menu) {
    ShowPrompt(0);
  } else if (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) {
    // For a popup entry the item value is a position and not a command id, so looking up a prompt
    // would find the wrong string.
    SetMessageText({});
  } else {
    ShowPrompt(item);
  }
  Default();
}

// The base class gets the notification first; the cases below apply only to what it leaves
// unhandled.
bool CFrameWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  if (CWnd::OnNotify(wp, lp, result)) return true;
  NMHDR& nm = *reinterpret_cast<NMHDR*>(lp);
  if (nm.code == TTN_GETDISPINFOW) {
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(nm);
    // With this flag idFrom holds a window handle, which cannot be used as a string number.
    if (info.uFlags & TTF_IDISHWND) return false;
    // The tooltip reads the text after this method has returned, so it is kept in a member and
    // stays valid until the next tip request.
    tipText_ = Widen(CommandShortText(LoadResString(static_cast<UINT>(nm.idFrom))));
    info.lpszText = tipText_.data();
    info.hinst = nullptr;
    *result = 0;
    return true;
  }
  if (nm.code == TBN_HOTITEMCHANGE) {
    const auto& hot = reinterpret_cast<const NMTBHOTITEM&>(nm);
    // When the pointer leaves the toolbar there is no new item, so the idle text returns.
    ShowPrompt(hot.dwFlags & HICF_LEAVING ? 0 : static_cast<UINT>(hot.idNew));
    *result = 0;
    return true;
  }
  if (nm.code == RBN_HEIGHTCHANGE) {
    RecalcLayout();
    *result = 0;
    return true;
  }
  return false;
}

// The search starts at the parent, so a frame never finds itself. It stands here because the cast
// needs the full definition of CFrameWnd.
CFrameWnd* CWnd::GetParentFrame() const {
  for (HWND h = GetParent(hwnd_); h; h = GetParent(h)) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandle(h))) return frame;
  }
  return nullptr;
}

}  // namespace fw
