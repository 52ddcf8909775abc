/*
 * Runs the process around one application object, from start-up through the message loop to the
 * exit code. The loop makes idle calls while the queue is empty, then blocks for a message, which
 * is dispatched only if no window claims it beforehand. The code of WM_QUIT is kept for
 * ExitInstance to return.
 */
#include "framework/win_app.h"

#include "framework/ids.h"
#include "framework/window.h"

namespace fw {
namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() {
  g_app = this;
  MapCommand(ids::kAppExit, &CWinApp::OnAppExit);
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* CWinApp::Current() { return g_app; }

CWnd* CWinApp::MainWindow() const { return AppMainWindow(); }

void CWinApp::SetMainWindow(CWnd* wnd) { SetAppMainWindow(wnd); }

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return exitCode_; }

int CWinApp::Run() {
  MSG msg{};
  bool idle = true;
  long count = 0;
  for (;;) {
    // Idle calls go on with a rising count until OnIdle returns false or a message arrives.
    // PM_NOREMOVE leaves that message for GetMessageW.
    while (idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(count++)) idle = false;
    }
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      exitCode_ = static_cast<int>(msg.wParam);
      return exitCode_;
    }
    if (got == -1) continue;
    if (!PreTranslateMessage(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The caret blink timer alone does not start a new idle period.
    if (msg.message != 0x0118) {
      idle = true;
      count = 0;
    }
  }
}

bool CWinApp::OnIdle(long count) {
  if (count == 0) {
    if (CWnd* main = MainWindow(); main && main->Handle()) main->OnIdleUpdate();
  }
  return false;
}

bool CWinApp::PreTranslateMessage(MSG& msg) {
  CWnd* mainWnd = MainWindow() && MainWindow()->Handle() ? MainWindow() : nullptr;
  if (mainWnd && mainWnd->PreTranslateMessage(msg)) return true;
  for (HWND h = msg.hwnd; h; h = GetParent(h)) {
    CWnd* wnd = CWnd::FromHandle(h);
    // The main window has already had its turn above.
    if (wnd && wnd != mainWnd && wnd->PreTranslateMessage(msg)) return true;
  }
  return false;
}

int CWinApp::RunApplication() {
  if (!InitInstance()) {
    ExitInstance();
    // A refused start gives 0, whatever ExitInstance returns.
    return 0;
  }
  Run();
  return ExitInstance();
}

void CWinApp::OnAppExit() {
  // WM_CLOSE rather than direct destruction lets the window's own close handling decide.
  if (CWnd* main = MainWindow(); main && main->Handle()) main->Send(WM_CLOSE);
}

}  // namespace fw
