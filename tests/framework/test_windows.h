#pragma once
// A small application of the framework's classes for the tests: the main
// frame, its one child frame and a page dialog inside it, each able to take
// commands on demand and recording which of them ran.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/cmd_ui.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/rebar_ctrl.h"
#include "framework/status_bar.h"
#include "framework/toolbar.h"
#include "framework/win_app.h"

namespace guitest {

using Log = std::vector<std::string>;

// Lets a test give any command target a handler that writes its name.
template <class Base>
class Recording : public Base {
 public:
  template <class... Args>
  explicit Recording(std::string name, Log* log, Args&&... args)
      : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(log) {}

  void Take(UINT id) {
    this->MapCommand(id, [this] { log_->push_back(name_); });
  }
  void TakeUpdate(UINT id, bool enable, int check = -1) {
    this->MapUpdateUI(id, [enable, check](fw::CCmdUI& ui) {
      ui.Enable(enable);
      if (check >= 0) ui.SetCheck(check);
    });
  }

 protected:
  std::string name_;
  Log* log_;
};

class TestApp : public Recording<fw::CWinApp> {
 public:
  explicit TestApp(Log* log) : Recording("app", log) {}
};

// A page: a child dialog from an in-memory template.
class TestPage : public Recording<fw::CDialog> {
 public:
  explicit TestPage(Log* log, std::vector<BYTE> tmpl) : Recording("page", log, std::move(tmpl)) {}
  void MapControlFor(UINT id, UINT code, std::string entry) {
    MapControl(id, code, [this, entry] { log_->push_back(entry); });
  }
  void MapNotifyFor(UINT id, UINT code, std::string entry) {
    MapNotify(id, code, [this, entry](NMHDR&, LRESULT&) { log_->push_back(entry); });
  }
  void MapMessageFor(UINT msg, LRESULT result) {
    MapMessage(msg, [this, result](WPARAM, LPARAM) {
      log_->push_back("page:message");
      return result;
    });
  }
  // Pages never close on Enter or Escape.
  void OnOK() override {}
  void OnCancel() override {}
};

class TestChildFrame : public Recording<fw::CMDIChildWnd> {
 public:
  explicit TestChildFrame(Log* log) : Recording("child", log) {}
};

class TestMainFrame : public Recording<fw::CMDIFrameWnd> {
 public:
  explicit TestMainFrame(Log* log) : Recording("frame", log) {}

  fw::CReBarCtrl rebar;
  fw::CToolBar toolbar;
  fw::CStatusBar status;
  std::function<void()> onTimer;

 protected:
  void OnTimer(UINT_PTR) override {
    if (onTimer) onTimer();
  }
  int OnCreate(CREATESTRUCTW& cs) override {
    if (fw::CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    if (!rebar.Create(Handle())) return -1;
    if (!status.Create(Handle())) return -1;
    return 0;
  }
};

// The page template: a child dialog with a push button, a second button
// that only has a command handler and a list view.
constexpr int kPageButton = 300;
constexpr int kPageList = 301;
constexpr int kPageCommandButton = 302;
std::vector<BYTE> PageTemplate();

// Frame, child frame and page, shown, with a toolbar band in the rebar.
struct TestShell {
  explicit TestShell(const std::vector<UINT>& toolbarButtons = {});
  ~TestShell();

  Log log;
  TestApp app{&log};
  TestMainFrame frame{&log};
  TestChildFrame child{&log};
  std::unique_ptr<TestPage> page;
};

}  // namespace guitest
