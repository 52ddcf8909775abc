#pragma once
// The multiple-document frame: an MDI client between the bars holds the
// child frames; commands go to the active child frame first.
#include "framework/frame_wnd.h"

namespace fw {

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
 public:
  HWND MdiClient() const { return client_; }
  CMDIChildWnd* GetActiveChild() const;
  // The client's active child window, null without one.
  HWND ActiveChildHandle() const;
  // Makes the menu the frame's menu (the MDI client keeps a maximised
  // child's system menu in it) and redraws the menu bar; returns the old one.
  HMENU SetFrameMenu(HMENU menu);
  bool PreTranslateMessage(MSG& msg) override;

 protected:
  // Creates the MDI client; derived frames call it first.
  int OnCreate(CREATESTRUCTW& cs) override;
  CWnd* GetRouteChild() override;
  WndKind ClassKind() const override { return WndKind::MdiFrame; }
  void PositionClient(const RECT& rect) override;
  LRESULT DefWindowProcImpl(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  HWND client_ = nullptr;
};

}  // namespace fw
