#pragma once
// A user's commands on a window, as the GUI tests send them: the command
// itself, a command whose message box is answered, and whether the command
// is enabled for the window.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/cmd_ui.h"
#include "framework/window.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {

inline void SendCommand(HWND target, UINT id) {
  SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  PumpMessages();
}

// A command whose message box is answered by the button.
inline void SendCommandAnswered(HWND target, UINT id, int button) {
  ModalDriver driver({[button](HWND box) {
    HWND b = GetDlgItem(box, button);
    ASSERT_NE(b, nullptr) << "no button " << button;
    SendMessageW(b, BM_CLICK, 0, 0);
  }});
  SendCommand(target, id);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(driver.StepsRun(), 1u);
}

inline bool CommandEnabled(fw::CWnd& window, UINT id) {
  fw::CCmdUI ui(id);
  ui.DoUpdate(window);
  return ui.Enabled();
}

}  // namespace guitest
