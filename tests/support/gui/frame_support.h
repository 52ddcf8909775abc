#pragma once
// The main window's options as the tests give them.
#include <windows.h>

#include <string>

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

}  // namespace guitest
