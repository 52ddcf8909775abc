#pragma once
// The application object: start-up, the message loop with its idle update
// pass, shutdown; the last stop of the command route.
#include <windows.h>

#include "framework/cmd_target.h"

namespace fw {

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // The application object of the process (the last one constructed).
  static CWinApp* Current();

  // False ends the process before the message loop.
  virtual bool InitInstance();
  // Result of the process; by default the code of WM_QUIT.
  virtual int ExitInstance();
  // Message loop until WM_QUIT.
  virtual int Run();
  // Called when the queue has run empty; the first call of each idle
  // period updates the main frame's toolbars and status bar. True asks for
  // another call.
  virtual bool OnIdle(long count);
  // Accelerators of the main frame first, then the windows from the
  // message's window outwards (dialog keys of modeless dialogs).
  virtual bool PreTranslateMessage(MSG& msg);

  // InitInstance, Run, ExitInstance.
  int RunApplication();

  CWnd* MainWindow() const;
  void SetMainWindow(CWnd* wnd);

 protected:
  // Command 57665: closes the main window.
  void OnAppExit();

 private:
  int exitCode_ = 0;
};

}  // namespace fw
