// The application's message loop: the idle update pass of the main
// frame's toolbar, the exit command closing the main frame, and the end of
// the loop when (and only when) the main window goes.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/ids.h"
#include "tests/framework/test_windows.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

TEST(AppLoopTest, IdlePassUpdatesToolbarAndExitCommandEndsTheLoop) {
  TestShell shell({40001, 40002});
  shell.page->Take(40001);
  shell.app.SetMainWindow(&shell.frame);
  bool enabledAtTick = false;
  bool disabledAtTick = true;
  int ticks = 0;
  shell.frame.onTimer = [&] {
    if (++ticks > 1) return;
    KillTimer(shell.frame.Handle(), 1);
    enabledAtTick = shell.frame.toolbar.IsButtonEnabled(40001);
    disabledAtTick = !shell.frame.toolbar.IsButtonEnabled(40002);
    shell.frame.Post(WM_COMMAND, fw::ids::kAppExit, 0);
  };
  // The queue runs empty before the timer fires: that is the idle pass.
  SetTimer(shell.frame.Handle(), 1, 20, nullptr);
  EXPECT_EQ(shell.app.Run(), 0);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(enabledAtTick);
  EXPECT_TRUE(disabledAtTick);
  EXPECT_EQ(shell.frame.Handle(), nullptr) << "the exit command closes the main frame";
  EXPECT_EQ(shell.page->Handle(), nullptr);
  shell.app.SetMainWindow(nullptr);
}

TEST(AppLoopTest, ClosingAnotherFrameDoesNotEndTheLoop) {
  TestShell shell;
  shell.frame.Send(WM_CLOSE);
  EXPECT_EQ(shell.frame.Handle(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// A frame that owns itself, as the program's main frame does, goes with
// its window. A message dispatched after that and before WM_QUIT must not
// reach it through the application.
TEST(AppLoopTest, MainWindowIsForgottenWhenItsFrameDeletesItself) {
  Log log;
  TestApp app(&log);
  auto* frame = new TestMainFrame(&log);
  ASSERT_TRUE(frame->Create("Rahmen", WS_OVERLAPPEDWINDOW, RECT{40, 40, 440, 340}));
  frame->SetAutoDelete(true);
  app.SetMainWindow(frame);
  frame->DestroyWindow();  // deletes the frame
  EXPECT_EQ(app.MainWindow(), nullptr);
  // The loop ends on the frame's quit message; the idle pass and the message
  // posted before it run without the frame.
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0);
  EXPECT_EQ(app.Run(), 0);
}

}  // namespace
}  // namespace guitest
