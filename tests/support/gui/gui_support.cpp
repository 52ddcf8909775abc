/*
 * Drives windows from the test's own thread: it sends mouse and command messages straight to
 * controls and reads back menus, texts and pixels. Where the code under test blocks in a modal
 * loop, for a context menu or a dialog, a thread timer started beforehand does the work, because
 * that loop dispatches the timer's callback. Such a callback gets no object of ours, so menu
 * results and the current driver travel through globals, and one menu or driver is served at a
 * time.
 */
#include "tests/support/gui/gui_support.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>

#include "framework/memory_bitmap.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "shell/toolkit_resources.h"

namespace guitest {
namespace {

// The program gives the toolkit its resource numbers at start; so do the tests.
const bool kToolkitResources = (SetToolkitResources(), true);

// The driver that Tick serves. A newer driver replaces an older one here, and the older one then
// gets no more ticks.
ModalDriver* g_driver = nullptr;

// Ticks without a step to run before the driver closes a dialog itself.
constexpr int kPatience = 150;

struct FindDialog {
  HWND found = nullptr;
};

BOOL CALLBACK FindDialogProc(HWND hwnd, LPARAM lp) {
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  // A modal dialog disables its owner, so of two nested dialogs the enabled test picks the inner
  // one.
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    reinterpret_cast<FindDialog*>(lp)->found = hwnd;
  }
  return TRUE;
}

HWND ModalDialogOfThisThread() {
  FindDialog find;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialogProc, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

}  // namespace

void InitControls() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_LISTVIEW_CLASSES |
              ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&icc);
  done = true;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Sent, not posted, so the control has handled both messages when this returns; messages it posts
// in turn still need PumpMessages.
void ClickAt(HWND control, POINT pt) {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void DoubleClickAt(HWND control, POINT pt) {
  ClickAt(control, pt);
  // Windows makes a double click out of queued mouse input only; sent messages skip that, so it
  // must be given outright.
  SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void PaintOnce(HWND control) {
  RECT rc{};
  GetClientRect(control, &rc);
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
}

namespace {
std::vector<UINT> g_menuItems;
std::vector<MenuItemState> g_menuStates;
std::function<void(HMENU)> g_whileOpen;

// Runs while the context menu is open: remembers its items and closes it.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  // The menu may not be up yet; the timer goes on and the next tick looks again.
  if (!popup || !IsWindowVisible(popup)) return;
  // Stopped before anything else, so that a message loop run by g_whileOpen cannot read the menu a
  // second time.
  KillTimer(nullptr, id);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    const UINT item = GetMenuItemID(menu, i);
    g_menuItems.push_back(item);
    // A separator has id 0 and an item opening a submenu has -1. Both stay in g_menuItems but get
    // no state, so the two lists can differ in length.
    if (item == 0 || item == static_cast<UINT>(-1)) continue;
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    g_menuStates.push_back(MenuItemState{item, (state & (MF_GRAYED | MF_DISABLED)) == 0});
  }
  if (g_whileOpen && menu) g_whileOpen(menu);
  EndMenu();
}
}  // namespace

std::vector<UINT> ContextMenuAt(HWND control, POINT pt) {
  g_menuItems.clear();
  g_menuStates.clear();
  // The timer must exist before the click: a control that opens its menu on the button press
  // returns from SendMessage only after the menu has closed, and ReadMenu closes it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadMenu);
  SendMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
  // Needed when no menu opened and ReadMenu never stopped the timer itself.
  KillTimer(nullptr, timer);
  return g_menuItems;
}

std::vector<MenuItemState> ContextMenuStatesAt(HWND control, POINT pt, std::function<void(HMENU)> whileOpen) {
  g_whileOpen = std::move(whileOpen);
  ContextMenuAt(control, pt);
  // Dropped so that a later plain ContextMenuAt does not run it again.
  g_whileOpen = nullptr;
  return g_menuStates;
}

std::vector<UINT> PopupMenuItems(UINT menuId) {
  std::vector<UINT> items;
  fw::CMenu menu;
  if (!menu.Load(menuId)) return items;
  fw::CMenu popup(menu.GetSubMenu(0));
  for (int i = 0; i < popup.GetItemCount(); ++i) items.push_back(popup.GetItemId(i));
  return items;
}

std::string TextOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, 512);
  return fw::Narrow(buffer);
}

void PressEnter(HWND dialog) {
  HWND focus = GetFocus();
  // Without a focus inside this dialog the key goes to the dialog window itself.
  HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
  PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC0000001);
}

void PressButton(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

geo::Rect InkBox(const fw::CMemoryBitmap& bitmap, geo::Rect region, COLORREF ground) {
  // Starts inside out, so the first differing pixel sets all four sides: a lone one at (5, 7)
  // gives 5, 7, 6, 8, with right and bottom exclusive. With no such pixel the box stays inverted.
  geo::Rect ink{region.right, region.bottom, region.left, region.top};
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (bitmap.GetPixel(x, y) == ground) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

geo::Rect InkBox(const fw::CMemoryBitmap& bitmap, COLORREF ground) {
  return InkBox(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, ground);
}

bool HasColour(const fw::CMemoryBitmap& bitmap, const geo::Rect& box, COLORREF colour) {
  for (int x = box.left; x < box.right; ++x) {
    for (int y = box.top; y < box.bottom; ++y) {
      if (bitmap.GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(fw::Widen(path).c_str(), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string WriteSolidBmp(const std::string& name, int width, int height, COLORREF colour) {
  wchar_t dir[MAX_PATH]{};
  GetTempPathW(MAX_PATH, dir);
  // GetTempPathW ends the folder with a backslash, so the name follows directly.
  const std::string path = fw::Narrow(dir) + name;
  fw::CMemoryBitmap picture;
  if (!picture.Create(width, height)) return {};
  picture.Fill(colour);
  return picture.SaveBmp(path) ? path : std::string();
}

// Create it before the call that shows the dialog and on the same thread, since that dialog's
// message loop delivers the ticks.
ModalDriver::ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
  g_driver = this;
  timer_ = SetTimer(nullptr, 0, 10, &ModalDriver::Tick);
}

ModalDriver::~ModalDriver() {
  if (timer_) KillTimer(nullptr, timer_);
  if (g_driver == this) g_driver = nullptr;
}

void CALLBACK ModalDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver) g_driver->OnTick();
}

void ModalDriver::OnTick() {
  // A step may run a nested message loop; never re-enter.
  if (busy_) return;
  HWND dialog = ModalDialogOfThisThread();
  // Ticks without a dialog use up no step and no patience.
  if (!dialog) return;
  busy_ = true;
  if (next_ < steps_.size()) {
    idleTicks_ = 0;
    // Counted before it runs, so StepsRun includes a step still in progress.
    Step step = steps_[next_++];
    step(dialog);
  } else if (++idleTicks_ > kPatience) {
    // With a tick every 10 ms at best, the 151st idle one comes after about 1.5 seconds. The count
    // starts anew, so a dialog that ignores the cancel gets another later.
    gaveUp_ = true;
    idleTicks_ = 0;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  busy_ = false;
}

namespace {
BOOL CALLBACK FindUnpainted(HWND child, LPARAM lp) {
  if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(lp) = true;
  // One unpainted window is enough, so the enumeration ends here.
  return FALSE;
}
}  // namespace

bool PumpUntilPainted(HWND window, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    PumpMessages();
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!unpainted) EnumChildWindows(window, &FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    if (!unpainted) return true;
    if (GetTickCount64() > end) return false;
    // Sleeps until input arrives, but 10 ms at most, so that the deadline is checked even when the
    // queue stays quiet.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void SaveShot(HWND window, const char* name) {
  const char* dir = std::getenv("LUMIDAR_SHOT_DIR");
  if (!dir || !*dir) return;
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  fw::CMemoryBitmap shot;
  // The window DC starts at the frame's corner, not the client area's, which matches the size from
  // GetWindowRect and the copy from 0, 0.
  HDC source = GetWindowDC(window);
  const bool made = shot.Create(w, h, source);
  if (made) BitBlt(shot.Dc(), 0, 0, w, h, source, 0, 0, SRCCOPY);
  ReleaseDC(window, source);
  if (made) shot.SaveBmp(std::string(dir) + "\\" + name);
}

}  // namespace guitest
