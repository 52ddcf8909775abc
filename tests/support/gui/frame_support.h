#pragma once
// The main window's options as the tests give them.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/ids.h"
#include "framework/text.h"
#include "shell/main_frame.h"

namespace guitest {

// No tray icon, no reminder dialogs, and a mailslot of this process alone
// ("lumidar_<what>_<process id>"), so that a test never meets a program
// running beside it.
inline CMainFrame::Options TestFrameOptions(const std::string& what) {
  CMainFrame::Options options;
  options.mailslot = "lumidar_" + what + "_" + std::to_string(GetCurrentProcessId());
  options.useTray = false;
  options.showReminders = false;
  return options;
}

// The status bar's message pane.
inline std::string StatusText(CMainFrame& frame) {
  HWND status = frame.FindControlBar(fw::ids::kStatusBar);
  if (!status) return "<keine Statusleiste>";
  wchar_t text[256] = {};
  SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return fw::Narrow(text);
}

}  // namespace guitest
