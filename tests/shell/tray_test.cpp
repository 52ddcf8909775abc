// The notification-area icon, hiding on the close box and the exit hint.
#include "shell/tray_icon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/beenden_dlg.h"
#include "framework/memory_bitmap.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/frame_settings.h"
#include "storage/ini_profile.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/new_check_box.h"

namespace {

using guitest::ModalDriver;
using guitest::PressButton;
using guitest::TextOf;

// A stand-in for the main frame: hands the icon callback to the tray code
// and keeps the commands posted to it.
struct FakeFrame {
  FakeFrame() {
    // A window class can be registered only once per process under one name, and each test case
    // builds its own FakeFrame, so the flag lets the first one register it for the later ones.
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"LumidarTrayTestFrame";
      RegisterClassW(&wc);
      registered = true;
    }
    // The style has no WS_VISIBLE, so the window starts hidden; the tests that expect it to stay
    // or become hidden rely on that.
    hwnd = CreateWindowExW(0, L"LumidarTrayTestFrame", L"Rahmen", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~FakeFrame() { DestroyWindow(hwnd); }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The mouse message arrives in lParam and goes on to OnTrayMessage unchanged; everything else
    // gets the default handling.
    if (msg == kTrayMessage) {
      OnTrayMessage(hwnd, lp);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  // Commands waiting in the queue for the window, taken out.
  std::vector<UINT> PostedCommands() const {
    std::vector<UINT> ids;
    // The filter takes WM_COMMAND for this window only, so other messages stay queued. A command
    // that was sent instead of posted would not turn up here, since sent messages bypass the
    // queue.
    MSG msg;
    while (PeekMessageW(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
  }

  HWND hwnd = nullptr;
};

TEST(TrayIconTest, IconIsAddedAndDeleted) {
  FakeFrame frame;
  ASSERT_NE(frame.hwnd, nullptr);
  EXPECT_TRUE(AddTrayIcon(frame.hwnd));
  EXPECT_TRUE(DeleteTrayIcon(frame.hwnd));
  // Gone: a second delete finds nothing.
  EXPECT_FALSE(DeleteTrayIcon(frame.hwnd));
}

TEST(TrayIconTest, DoubleClickShowsTheHiddenFrameMaximisedOtherMessagesDoNothing) {
  struct Case {
    UINT mouse;
    bool shows;
  } cases[] = {{WM_LBUTTONDBLCLK, true}, {WM_MOUSEMOVE, false}, {WM_LBUTTONDOWN, false}, {WM_LBUTTONUP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouse);
    FakeFrame frame;
    ASSERT_FALSE(IsWindowVisible(frame.hwnd));
    // Sent in the form the shell uses for the icon: icon id in wParam, mouse message in lParam.
    // SendMessageW returns only after Proc has run, so the window state can be checked right away.
    SendMessageW(frame.hwnd, kTrayMessage, kTrayIconId, c.mouse);
    EXPECT_EQ(IsWindowVisible(frame.hwnd) != FALSE, c.shows);
    EXPECT_EQ(IsZoomed(frame.hwnd) != FALSE, c.shows);
    ShowWindow(frame.hwnd, SW_HIDE);
  }
}

// What the open tray menu holds, read from inside its tracking loop.
std::vector<std::string> g_menuItems;

// Runs as a timer callback because OnTrayMessage does not return while the menu is open; the
// menu's own loop still dispatches timer messages.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND menuWindow = FindWindowW(L"#32768", nullptr);
  // Menu not up yet: the timer stays alive and tries again at its next tick, 20 ms later.
  if (!menuWindow) return;
  // Stopped before reading, so that a further tick cannot append the items a second time.
  KillTimer(nullptr, id);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 64;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    // A normal item becomes its id, a space and its text, such as "32831 &Anzeigen"; a separator
    // has no text and becomes "-".
    g_menuItems.push_back((info.fType & MFT_SEPARATOR) ? std::string("-")
                                                        : std::to_string(info.wID) + " " + fw::Narrow(text));
  }
  // Closes the menu, which lets the blocked OnTrayMessage call in the test return.
  EndMenu();
}

TEST(TrayIconTest, RightClickOpensTheTrayMenuWithShowAndEnd) {
  FakeFrame frame;
  g_menuItems.clear();
  // Without a window SetTimer ignores the id passed in and returns a new one; the callback
  // receives that same id and can stop the timer with it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &ReadOpenMenu);
  EXPECT_TRUE(OnTrayMessage(frame.hwnd, WM_RBUTTONDOWN));
  // Needed when the callback never found a menu; otherwise the timer is already gone and the call
  // just fails.
  KillTimer(nullptr, timer);
  const std::vector<std::string> expected = {"32831 &Anzeigen", "-", "57665 &Beenden"};
  EXPECT_EQ(g_menuItems, expected);
  // The menu shows nothing by itself.
  EXPECT_FALSE(IsWindowVisible(frame.hwnd));
}

TEST(TrayIconTest, CloseBoxPostsTheHideCommandOtherSystemCommandsStay) {
  FakeFrame frame;
  // Empties the queue first, so that the check below sees only what RedirectCloseToHide posted.
  frame.PostedCommands();
  EXPECT_TRUE(RedirectCloseToHide(frame.hwnd, SC_CLOSE));
  EXPECT_EQ(frame.PostedCommands(), std::vector<UINT>{ID_MINIMIEREN});
  for (UINT other : {SC_MINIMIZE, SC_MAXIMIZE, SC_MOVE, SC_RESTORE}) {
    EXPECT_FALSE(RedirectCloseToHide(frame.hwnd, other)) << other;
  }
  EXPECT_TRUE(frame.PostedCommands().empty());
  EXPECT_TRUE(IsWindow(frame.hwnd));
}

class ExitHintTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
  }
};

TEST_F(ExitHintTest, HidingShowsTheHintByTheSettingAndStoresItsAnswer) {
  // The lambdas capture nothing, so they convert to the plain function pointers that the table
  // stores.
  auto ok = [](HWND d) { PressButton(d, IDOK); };
  auto tick = [](HWND d) { PressButton(d, IDC_BEENDEN_NICHT_MEHR); };
  auto escape = [](HWND d) { PressButton(d, IDCANCEL); };
  auto now = [](HWND d) { PressButton(d, IDC_BEENDEN_JETZT); };
  using Action = void (*)(HWND);
  // Each row runs its actions in order on the open dialog. For {tick, now} the box is ticked, then
  // "Jetzt beenden" pressed: the result is kEndRequested, ID_APP_EXIT is posted and the setting
  // still reads 1, because only OK stores the tick.
  struct Case {
    const char* name;
    const char* stored;  // "BeendenHinweis" before; nullptr = missing
    std::vector<Action> actions;
    HideResult result;
    int hintAfter;  // "BeendenHinweis" read afterwards (default 1)
    std::vector<UINT> posted;
  } cases[] = {
      {"turned off: hidden silently", "0", {}, HideResult::kHidden, 0, {}},
      {"OK alone", nullptr, {ok}, HideResult::kHintShown, 1, {}},
      {"ticked and OK turns it off", nullptr, {tick, ok}, HideResult::kHintTurnedOff, 0, {}},
      {"stored 1, ticked and OK", "1", {tick, ok}, HideResult::kHintTurnedOff, 0, {}},
      {"ticked and Jetzt beenden ends but keeps the hint", nullptr, {tick, now}, HideResult::kEndRequested, 1,
       {ID_APP_EXIT}},
      {"ticked and Escape stores nothing", nullptr, {tick, escape}, HideResult::kHintShown, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CIniProfile ini;
    ini.SetString(kBeendenHinweisKey, c.stored ? c.stored : "");
    FakeFrame frame;
    ShowWindow(frame.hwnd, SW_SHOW);
    frame.PostedCommands();
    std::string caption;
    std::string text;
    // Set up before HideToTray, which blocks while its dialog is open. The texts are read before
    // the actions, since the last action closes the dialog.
    ModalDriver driver({[&](HWND d) {
      caption = TextOf(d);
      text = TextOf(GetDlgItem(d, IDC_BEENDEN_NICHT_MEHR));
      for (Action a : c.actions) a(d);
    }});
    EXPECT_EQ(HideToTray(frame.hwnd), c.result);
    EXPECT_FALSE(IsWindowVisible(frame.hwnd));
    EXPECT_EQ(ReadExitHint(ini) ? 1 : 0, c.hintAfter);
    EXPECT_EQ(frame.PostedCommands(), c.posted);
    EXPECT_FALSE(driver.GaveUp());
    // With the hint turned off no dialog may open, so the driver's one step must remain unused.
    if (c.actions.empty()) {
      EXPECT_EQ(driver.StepsRun(), 0u);
    } else {
      EXPECT_EQ(caption, "Beenden");
      EXPECT_EQ(text, "Diesen Hinweis nicht mehr anzeigen");
    }
  }
}

// Only when asked for a picture (LUMIDAR_PICTURE_DIR).
TEST_F(ExitHintTest, SavesAPictureOfTheHint) {
  const char* dir = std::getenv("LUMIDAR_PICTURE_DIR");
  // An empty variable counts as unset; the test is then reported as skipped, not as passed.
  if (!dir || !*dir) GTEST_SKIP() << "set LUMIDAR_PICTURE_DIR to save beenden.bmp";
  bool saved = false;
  CBeendenDlg dialog;
  ModalDriver driver({[&](HWND d) {
    // Topmost, so that no ordinary window covers the dialog in the picture; SWP_NOSIZE makes the
    // two zero sizes ignored.
    SetWindowPos(d, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // RDW_UPDATENOW paints the dialog and its children before the call returns, and GdiFlush below
    // completes drawing still batched, so the capture does not show a half-painted dialog.
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::PumpMessages();
    GdiFlush();
    fw::CMemoryBitmap picture;
    saved = picture.CaptureScreen(d) && picture.SaveBmp(std::string(dir) + "\\beenden.bmp");
    // Closes the dialog even when saving failed; otherwise DoModal would not return.
    PressButton(d, IDCANCEL);
  }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(saved);
}

}  // namespace
