#pragma once
// The main window as the program makes it, on a private data folder, with
// what its tests read of menus, toolbars and the rebar.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "calendar/current_date.h"
#include "shell/ie4bar.h"
#include "shell/main_frame.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"

class MainFrameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    frame_ = new CMainFrame(guitest::TestFrameOptions("frame_test"));
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    ASSERT_NE(frame_->ChildFrame(), nullptr);
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    guitest::PumpMessages();
    ClearCurrentDate();
    DataFolderTest::TearDown();
  }
  CMainChildFrame& Child() { return *frame_->ChildFrame(); }

  // Buttons of the shown toolbar, 0 for separators.
  std::vector<UINT> ToolbarCommands() {
    std::vector<UINT> ids;
    CIE4Bar* bar = Child().Toolbar();
    if (!bar) return ids;
    for (int i = 0; i < bar->GetButtonCount(); ++i) ids.push_back(bar->GetButton(i).id);
    return ids;
  }

  // Runs the menu update the frame does when the pop-up holding `id` opens.
  UINT MenuStateAfterOpening(UINT id) {
    HMENU menu = GetMenu(frame_->Handle());
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
      HMENU sub = GetSubMenu(menu, i);
      if (!sub || GetMenuState(sub, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
      frame_->Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, FALSE));
      return GetMenuState(sub, id, MF_BYCOMMAND);
    }
    return static_cast<UINT>(-1);
  }

  // Bands of the rebar that show (kept toolbars wait in hidden bands).
  int ShownBands() {
    int shown = 0;
    for (int i = 0; i < frame_->Rebar().GetBandCount(); ++i) {
      REBARBANDINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = RBBIM_STYLE;
      frame_->Rebar().Send(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
      if (!(info.fStyle & RBBS_HIDDEN)) ++shown;
    }
    return shown;
  }

  CMainFrame* frame_ = nullptr;
};
