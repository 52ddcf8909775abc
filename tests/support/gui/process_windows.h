#pragma once
// Finding the windows of a started program (lumidar.exe beside the test
// program) from outside it.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "tests/support/child_process.h"

namespace guitest {

// The folder of the running test program, with its trailing separator.
inline std::wstring ProgramFolder() {
  const std::wstring self = fw::Widen(SelfExecutablePath());
  return self.substr(0, self.find_last_of(L"\\/") + 1);
}

inline std::string ClassOf(HWND hwnd) {
  wchar_t name[64]{};
  GetClassNameW(hwnd, name, 64);
  return fw::Narrow(name);
}

struct WindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

// A named CALLBACK: the 32-bit build's calling convention takes no lambda.
inline BOOL CALLBACK CollectWindowOf(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<WindowSearch*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == search->pid) search->found.push_back(hwnd);
  return TRUE;
}

// Top-level windows of one process.
inline std::vector<HWND> WindowsOf(DWORD pid) {
  WindowSearch search{pid, {}};
  EnumWindows(&CollectWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The main frame is the window holding the MDI client.
inline HWND MainFrameOf(DWORD pid) {
  for (HWND hwnd : WindowsOf(pid))
    if (FindWindowExW(hwnd, nullptr, L"MDIClient", nullptr)) return hwnd;
  return nullptr;
}

// A visible dialog of the process that has a control with this id.
inline HWND DialogOf(DWORD pid, int controlId) {
  for (HWND hwnd : WindowsOf(pid))
    if (ClassOf(hwnd) == "#32770" && IsWindowVisible(hwnd) && GetDlgItem(hwnd, controlId)) return hwnd;
  return nullptr;
}

}  // namespace guitest
