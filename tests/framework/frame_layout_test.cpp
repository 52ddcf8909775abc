// Layout of the multiple-document frame: rebar on top, status bar at the
// bottom, the MDI client between them, the one child frame maximised in it
// and the page dialog filling the child frame as both change size.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/ids.h"
#include "tests/framework/test_windows.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

// Compares real window rectangles in shared coordinates, so a layout expectation is an exact match
// of edges. RectIn maps a whole window from the screen into its parent, Fills maps one client area
// into another, and ExpectBarsAroundTheClient uses the former to prove that bars and MDI client
// touch without gap or overlap. GoogleTest builds a new fixture, and with it a new shell, for each
// test, so no test inherits a size or a hidden bar. Tests measure, change the size or send a
// command, and measure again; Resize empties the message queue before it returns.
RECT RectIn(HWND hwnd, HWND parent) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

RECT Client(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return rc;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The client area of inner covers the client area of outer (a maximised
// child frame hides its frame outside its parent).
::testing::AssertionResult Fills(HWND inner, HWND outer) {
  RECT got = Client(inner);
  // Client rectangles start at (0,0), so the mapping adds the offset between both windows. A child
  // of the right size that sits 3 pixels too far right gives left 3 instead of 0 and fails.
  MapWindowPoints(inner, outer, reinterpret_cast<POINT*>(&got), 2);
  const RECT want = Client(outer);
  if (SameRect(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.left << "," << got.top << ")-(" << got.right << ","
                                       << got.bottom << ") instead of (" << want.left << "," << want.top << ")-("
                                       << want.right << "," << want.bottom << ")";
}

class FrameLayoutTest : public ::testing::Test {
 protected:
  FrameLayoutTest() : shell_({40001, 0, 40002}) {}

  // Width and height are those of the whole frame window, borders and caption included. SWP_NOMOVE
  // makes the two zeros before them irrelevant.
  void Resize(int width, int height) {
    SetWindowPos(shell_.frame.Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
  }
  HWND Client() const { return shell_.frame.MdiClient(); }

  void ExpectBarsAroundTheClient() {
    // The qualified name is needed because the member Client() hides the free function of the same
    // name.
    const RECT frame = ::guitest::Client(shell_.frame.Handle());
    const RECT client = RectIn(Client(), shell_.frame.Handle());
    const RECT rebar = RectIn(shell_.frame.rebar.Handle(), shell_.frame.Handle());
    // Without this check a rebar of no height would still satisfy the next one, with both edges at
    // 0.
    EXPECT_GT(rebar.bottom, 0);
    EXPECT_EQ(client.top, rebar.bottom);
    EXPECT_EQ(client.left, frame.left);
    EXPECT_EQ(client.right, frame.right);
    // A hidden status bar must give its strip back, so the client then reaches down to the frame's
    // own edge.
    if (shell_.frame.status.IsVisible()) {
      const RECT status = RectIn(shell_.frame.status.Handle(), shell_.frame.Handle());
      EXPECT_EQ(status.bottom, frame.bottom);
      EXPECT_EQ(client.bottom, status.top);
    } else {
      EXPECT_EQ(client.bottom, frame.bottom);
    }
  }

  TestShell shell_;
};

TEST_F(FrameLayoutTest, PageFillsTheChildFrameAndFollowsItsSize) {
  ASSERT_TRUE(shell_.page && shell_.page->Handle());
  EXPECT_TRUE(IsZoomed(shell_.child.Handle()));
  EXPECT_TRUE(Fills(shell_.child.Handle(), Client()));
  EXPECT_TRUE(Fills(shell_.page->Handle(), shell_.child.Handle()));
  const RECT before = ::guitest::Client(shell_.page->Handle());

  Resize(1000, 700);
  EXPECT_TRUE(Fills(shell_.child.Handle(), Client()));
  EXPECT_TRUE(Fills(shell_.page->Handle(), shell_.child.Handle()));
  const RECT bigger = ::guitest::Client(shell_.page->Handle());
  // Borders and bars cancel out in the difference, so the page grows by what the frame grows. From
  // a start of 800 by 600, the step to 1000 by 700 gives 200 and 100.
  EXPECT_EQ(bigger.right - before.right, 200);
  EXPECT_EQ(bigger.bottom - before.bottom, 100);

  // Smaller than at the start, so a page that only ever grows would stick out of the child frame
  // here.
  Resize(500, 400);
  EXPECT_TRUE(Fills(shell_.page->Handle(), shell_.child.Handle()));
}

TEST_F(FrameLayoutTest, BarsTakeTheEdgesAndTheClientTheRest) {
  ExpectBarsAroundTheClient();
  Resize(640, 480);
  ExpectBarsAroundTheClient();
}

TEST_F(FrameLayoutTest, StatusBarCommandHidesAndShowsIt) {
  // Asks the frame for the check mark the way an opening menu does. The item has to be in the menu
  // first: GetMenuState answers -1 for an unknown id, and that value has the MF_CHECKED bit set.
  auto checked = [&] {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, fw::ids::kStatusBar, L"Statusleiste");
    SendMessageW(shell_.frame.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    const bool on = (GetMenuState(menu, fw::ids::kStatusBar, MF_BYCOMMAND) & MF_CHECKED) != 0;
    DestroyMenu(menu);
    return on;
  };
  EXPECT_TRUE(checked());
  SendMessageW(shell_.frame.Handle(), WM_COMMAND, fw::ids::kStatusBar, 0);
  EXPECT_FALSE(shell_.frame.status.IsVisible());
  EXPECT_FALSE(checked());
  ExpectBarsAroundTheClient();
  EXPECT_TRUE(Fills(shell_.page->Handle(), shell_.child.Handle()));
  SendMessageW(shell_.frame.Handle(), WM_COMMAND, fw::ids::kStatusBar, 0);
  EXPECT_TRUE(shell_.frame.status.IsVisible());
  ExpectBarsAroundTheClient();
}

TEST_F(FrameLayoutTest, ToolbarCommandHidesItsBand) {
  // The command toggles, so the start state must be known before the first send means "hide".
  ASSERT_TRUE(shell_.frame.IsControlBarVisible(fw::ids::kToolbar));
  const int tall = shell_.frame.rebar.GetBarHeight();
  SendMessageW(shell_.frame.Handle(), WM_COMMAND, fw::ids::kToolbar, 0);
  EXPECT_FALSE(shell_.frame.IsControlBarVisible(fw::ids::kToolbar));
  // Lower, but not gone: ExpectBarsAroundTheClient still demands a rebar with some height after
  // the toolbar band has left it.
  EXPECT_LT(shell_.frame.rebar.GetBarHeight(), tall);
  ExpectBarsAroundTheClient();
  SendMessageW(shell_.frame.Handle(), WM_COMMAND, fw::ids::kToolbar, 0);
  EXPECT_TRUE(shell_.frame.IsControlBarVisible(fw::ids::kToolbar));
  EXPECT_EQ(shell_.frame.rebar.GetBarHeight(), tall);
}

TEST_F(FrameLayoutTest, StatusPanesKeepTheirWidthsAndTheMessagePaneTakesTheRest) {
  fw::CStatusBar& status = shell_.frame.status;
  ASSERT_EQ(status.PaneCount(), 3);
  // Pane 1 gets its width and style before anything is measured, so the widths below belong to the
  // changed layout.
  status.SetPaneInfo(1, 59142, fw::CStatusBar::kPaneNoText, 100);
  auto width = [&](int index) {
    RECT rc{};
    status.GetItemRect(index, rc);
    return rc.right - rc.left;
  };
  auto right = [&](int index) {
    RECT rc{};
    status.GetItemRect(index, rc);
    return rc.right;
  };
  const int pane1 = width(1);
  const int pane2 = width(2);
  const int message = width(0);
  Resize(1000, 600);
  EXPECT_EQ(width(1), pane1);
  EXPECT_EQ(width(2), pane2);
  // The whole gain of 200 goes to pane 0. Pane 2 must then end exactly at the right edge of the
  // bar, which rules out a gap or a pane pushed outside.
  EXPECT_EQ(width(0) - message, 200);
  EXPECT_EQ(right(2), ::guitest::Client(status.Handle()).right);
  // The pane's own text is not drawn.
  status.SetPaneText(1, "X");
  EXPECT_EQ(status.GetShownText(1), "");
  status.SetPaneText(0, "Bereit");
  EXPECT_EQ(status.GetShownText(0), "Bereit");
}

TEST_F(FrameLayoutTest, KeyIndicatorPaneShowsItsTextOnlyWhileTheKeyIsOn) {
  fw::CStatusBar& status = shell_.frame.status;
  const int caps = status.CommandToIndex(fw::ids::kIndicatorCaps);
  ASSERT_EQ(caps, 1);
  status.SetPaneText(caps, "UF");
  // The low bit of a key's byte is its toggle state, and SetKeyboardState changes the table of the
  // calling thread. The old byte is kept and put back at the end so that later tests on this
  // thread find the state they expect.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE saved = keys[VK_CAPITAL];
  for (BYTE toggled : {BYTE{1}, BYTE{0}}) {
    keys[VK_CAPITAL] = toggled;
    SetKeyboardState(keys);
    // The update pass is started by hand, and the shown text is read right after it.
    shell_.frame.UpdateCommandUI();
    EXPECT_EQ(status.GetShownText(caps), toggled ? "UF" : "") << "caps lock " << int(toggled);
  }
  keys[VK_CAPITAL] = saved;
  SetKeyboardState(keys);
}

}  // namespace
}  // namespace guitest
