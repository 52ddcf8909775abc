// The main window's progress pane: steps of five percent, and during a slow
// pass a bar that appears late and fills as the pass goes; a fast pass
// makes none.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/ids.h"
#include "framework/memory_bitmap.h"
#include "framework/resources.h"
#include "shell/ie4bar.h"
#include "shell/main_frame.h"
#include "storage/ini_profile.h"
#include "tests/shell/main_frame_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/common/navigation_page.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"

namespace {

TEST_F(MainFrameTest, ProgressPaneStepsInFivePercentAndIgnoresEmptyTotals) {
  CMainStatusBar& bar = frame_->StatusBar();
  // Record storage reports through the frame while it exists.
  EXPECT_EQ(&GetStorageUi(), static_cast<IStorageUi*>(frame_));
  EXPECT_EQ(GetProgressDisplay(), static_cast<IProgressDisplay*>(&bar));
  EXPECT_EQ(bar.PaneCount(), 5);
  EXPECT_EQ(bar.GetItemId(1), kIndicatorProgress);
  ASSERT_NE(bar.PaneChild(), nullptr);

  bar.BeginProgress(0, false);
  ASSERT_NE(bar.ProgressBar(), nullptr);
  bar.StepProgress(10);  // total 0: no division, no movement
  EXPECT_EQ(bar.ProgressBar()->GetPos(), 0);
  bar.EndProgress();
  EXPECT_EQ(bar.ProgressBar(), nullptr);

  bar.BeginProgress(200, false);
  fw::CProgressCtrl* first = bar.ProgressBar();
  bar.BeginProgress(50, true);  // one bar at a time
  EXPECT_EQ(bar.ProgressBar(), first);
  bar.StepProgress(100);
  EXPECT_EQ(bar.ProgressBar()->GetPos(), 10);
  bar.StepProgress(119);
  EXPECT_EQ(bar.ProgressBar()->GetPos(), 11);
  EXPECT_TRUE(bar.IsBusy());
  bar.End();
  EXPECT_FALSE(bar.IsBusy());

  frame_->DestroyWindow();
  frame_ = nullptr;
  EXPECT_EQ(GetProgressDisplay(), nullptr);
  EXPECT_EQ(&GetStorageUi(), static_cast<IStorageUi*>(&ui_));
}

// Paints a window's client into `dc` with its top-left corner at `at`, the
// way its WM_PAINT does on the screen: in a DC of its own whose origin is
// the window's corner, over what is already there, clipped to the window.
// With `children`, the visible children follow on top, bottom-most first.
void PaintInto(HWND wnd, HDC dc, POINT at, bool children) {
  RECT client{};
  GetClientRect(wnd, &client);
  fw::CMemoryBitmap own;
  if (!own.Create(client.right, client.bottom)) return;
  BitBlt(own.Dc(), 0, 0, client.right, client.bottom, dc, at.x, at.y, SRCCOPY);
  SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(own.Dc()), 0);
  SendMessageW(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own.Dc()), PRF_CLIENT);
  own.CopyTo(dc, at.x, at.y);
  if (!children) return;
  HWND first = GetWindow(wnd, GW_CHILD);
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    POINT origin{0, 0};
    MapWindowPoints(child, wnd, &origin, 1);
    PaintInto(child, dc, {at.x + origin.x, at.y + origin.y}, true);
  }
}

RECT RectIn(HWND wnd, HWND parent) {
  RECT r{};
  GetClientRect(wnd, &r);
  MapWindowPoints(wnd, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Stands between a record pass and the status bar and keeps a picture of
// the status bar that lives on like the screen: after every report the
// status bar is painted into it with its children. The bar's clock is its
// own: every position report comes `msPerReport` after the one before.
class ScreenOfStatusBar : public IProgressDisplay {
 public:
  ScreenOfStatusBar(CMainStatusBar& bar, ULONGLONG msPerReport) : bar_(bar), msPerReport_(msPerReport) {
    const RECT client = bar.ClientRect();
    picture.Create(client.right, client.bottom);
    picture.Fill(RGB(255, 0, 255));
    bar_.SetClock([this] { return now_; });
  }
  ~ScreenOfStatusBar() override { bar_.SetClock(nullptr); }
  bool IsBusy() const override { return bar_.IsBusy(); }
  void Start(int total) override {
    bar_.Start(total);
    Report(0);
  }
  void SetPosition(int position) override {
    now_ += msPerReport_;
    bar_.SetPosition(position);
    Report(position);
  }
  void End() override {
    bar_.End();
    ++ends;
  }

  // Per report: the position told, whether the status bar called itself
  // busy, and the columns of the bar filled with the bar colour (-1 while
  // no bar is shown).
  std::vector<int> positions;
  std::vector<bool> busy;
  std::vector<int> filled;
  int barWidth = 0;
  // Reports after which the bar still waited for its paint.
  int unpainted = 0;
  // Reports without a bar object but with a progress window in the pane.
  int strayWindows = 0;
  int ends = 0;
  fw::CMemoryBitmap picture;

 private:
  void Report(int position) {
    positions.push_back(position);
    busy.push_back(bar_.IsBusy());
    if (!bar_.ProgressBar()) {
      if (FindWindowExW(bar_.PaneChild(), nullptr, PROGRESS_CLASSW, nullptr)) ++strayWindows;
      filled.push_back(-1);
      return;
    }
    HWND progress = bar_.ProgressBar()->Handle();
    if (GetUpdateRect(progress, nullptr, FALSE)) ++unpainted;
    PaintInto(bar_.Handle(), picture.Dc(), {0, 0}, true);
    const RECT r = RectIn(progress, bar_.Handle());
    const COLORREF colour = GetSysColor(COLOR_HIGHLIGHT);
    int right = r.left;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (picture.GetPixel(x, y) == colour) right = std::max(right, x + 1);
      }
    }
    filled.push_back(right - r.left);
    barWidth = r.right - r.left;
  }
  CMainStatusBar& bar_;
  ULONGLONG msPerReport_;
  ULONGLONG now_ = 1000000;
};

// Progress windows created on this thread while it lives.
class ProgressWindowsCreated {
 public:
  ProgressWindowsCreated() {
    count_ = 0;
    hook_ = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  }
  ~ProgressWindowsCreated() { UnhookWindowsHookEx(hook_); }
  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
      const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lp)->lpcs;
      if (!IS_INTRESOURCE(cs->lpszClass) && lstrcmpiW(cs->lpszClass, PROGRESS_CLASSW) == 0) ++count_;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline int count_ = 0;
  HHOOK hook_ = nullptr;
};

void AddTermineUpTo(int slots) {
  while (TerminFile().GetRecordCount() < slots) AddTermin({CDatum(1, 3, 2026), CDatum(1, 3, 2026), "Termin"});
}

// A slow pass: no bar for the first 250 ms, then a bar that shows the
// position of the moment at once and fills step by step.
TEST_F(MainFrameTest, ProgressPaneFillsDuringASlowPassAndIsBlankAfterIt) {
  // 5 slots end on step 16 (four fifths), 60 slots on step 19. At 100 ms a
  // report the start and the reports at 100 and 200 ms go without a bar.
  struct { int slots; int lastStep; ULONGLONG msPerReport; size_t reportsWithoutBar; } cases[] = {
      {5, 16, 100, 3}, {60, 19, 100, 3}, {60, 19, 250, 1}};
  ShowWindow(frame_->Handle(), SW_SHOWNOACTIVATE);
  guitest::PumpMessages();
  CMainStatusBar& bar = frame_->StatusBar();
  const RECT pane = RectIn(bar.PaneChild(), bar.Handle());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots, " + std::to_string(c.msPerReport) + " ms a report");
    AddTermineUpTo(c.slots);
    ScreenOfStatusBar screen(bar, c.msPerReport);
    ProgressWindowsCreated created;
    SetProgressDisplay(&screen);
    int delivered = 0;
    CTermin t;
    while (t.NextRecord()) {
      ++delivered;
      // Refused while the pass runs: it neither restarts the delay nor
      // changes the total.
      bar.Start(5);
    }
    SetProgressDisplay(&bar);
    EXPECT_EQ(delivered, c.slots);
    EXPECT_EQ(screen.ends, 1);
    EXPECT_EQ(bar.ProgressBar(), nullptr);
    EXPECT_FALSE(bar.IsBusy());
    EXPECT_EQ(created.Count(), 1);
    EXPECT_EQ(screen.strayWindows, 0);

    // Busy all along; without a bar until the delay is over, then shown at
    // the position of that report and growing step by step, each on the
    // screen at once although the pass keeps the thread busy.
    ASSERT_GT(screen.filled.size(), c.reportsWithoutBar + 1);
    for (size_t i = 0; i < screen.filled.size(); ++i) {
      SCOPED_TRACE("report " + std::to_string(i));
      EXPECT_TRUE(screen.busy[i]);
      if (i < c.reportsWithoutBar) {
        EXPECT_EQ(screen.filled[i], -1);
        continue;
      }
      EXPECT_NEAR(screen.filled[i], screen.barWidth * screen.positions[i] / 20, screen.barWidth / 10);
      if (i > c.reportsWithoutBar) {
        EXPECT_GE(screen.filled[i], screen.filled[i - 1]);
      }
    }
    EXPECT_EQ(screen.positions.back(), c.lastStep);
    EXPECT_NEAR(screen.filled.back(), screen.barWidth * c.lastStep / 20, screen.barWidth / 10);
    EXPECT_EQ(screen.unpainted, 0);

    // The bar is gone: the window under it repaints (at once, without
    // waiting for the message loop) and must show the status bar's own
    // background, not the last picture of the bar.
    EXPECT_FALSE(GetUpdateRect(bar.PaneChild(), nullptr, FALSE));
    PaintInto(bar.PaneChild(), screen.picture.Dc(), {pane.left, pane.top}, true);
    fw::CMemoryBitmap plain;
    ASSERT_TRUE(plain.Create(screen.picture.Width(), screen.picture.Height()));
    plain.Fill(RGB(0, 255, 0));
    PaintInto(bar.Handle(), plain.Dc(), {0, 0}, false);
    int stale = 0;
    for (int y = pane.top; y < pane.bottom; ++y) {
      for (int x = pane.left; x < pane.right; ++x) {
        if (screen.picture.GetPixel(x, y) != plain.GetPixel(x, y)) ++stale;
      }
    }
    EXPECT_EQ(stale, 0);
    guitest::SaveShot(frame_->Handle(), ("progress_after_" + std::to_string(c.slots) + ".bmp").c_str());
  }
}

// A pass that is over within 250 ms (a page step) never makes a progress
// window; the status bar is busy with it all the same.
TEST_F(MainFrameTest, AFastPassCreatesNoProgressControl) {
  // 60 slots: the start and 20 position reports; at 12 ms a report the
  // last comes at 240 ms.
  const ULONGLONG msPerReport[] = {0, 12};
  ShowWindow(frame_->Handle(), SW_SHOWNOACTIVATE);
  guitest::PumpMessages();
  CMainStatusBar& bar = frame_->StatusBar();
  AddTermineUpTo(60);
  for (ULONGLONG ms : msPerReport) {
    SCOPED_TRACE(std::to_string(ms) + " ms a report");
    ScreenOfStatusBar screen(bar, ms);
    ProgressWindowsCreated created;
    SetProgressDisplay(&screen);
    int delivered = 0;
    CTermin t;
    while (t.NextRecord()) ++delivered;
    SetProgressDisplay(&bar);
    EXPECT_EQ(delivered, 60);
    EXPECT_EQ(screen.ends, 1);
    EXPECT_EQ(created.Count(), 0);
    EXPECT_EQ(screen.strayWindows, 0);
    EXPECT_EQ(screen.positions.back(), 19);
    for (size_t i = 0; i < screen.filled.size(); ++i) {
      EXPECT_EQ(screen.filled[i], -1) << i;
      EXPECT_TRUE(screen.busy[i]) << i;
    }
    EXPECT_FALSE(bar.IsBusy());
    EXPECT_EQ(bar.ProgressBar(), nullptr);
  }
}

}  // namespace
