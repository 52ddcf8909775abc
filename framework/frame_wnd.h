#pragma once
// A frame window: control bars (rebar, toolbar, status bar) on its edges,
// a client in the rest, accelerators, and the command route. A command
// goes first to what the frame routes to (its view or active child frame),
// then to the frame, then, for a top-level frame, to the application.
// Menu items are enabled or disabled when their menu opens and toolbar
// buttons and status panes in the update pass, by whether a handler would
// run.
#include <windows.h>

#include <string>

#include "framework/window.h"

namespace fw {

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Title from the string of that number (the part before a line break);
  // the menu, icon and accelerators of the same number where they exist.
  bool LoadFrame(UINT resourceId, DWORD style, HWND parent = nullptr);
  bool Create(const std::string& title, DWORD style, const RECT& rect, HWND parent = nullptr, HMENU menu = nullptr);

  bool LoadAccelTable(UINT id);

  // The window that fills the client area and gets commands first.
  void SetView(CWnd* view) { view_ = view; }
  CWnd* GetView() const { return view_; }

  // Bars to the edges, the client in the rest.
  virtual void RecalcLayout();
  // Update pass of every toolbar and status bar below the frame.
  void UpdateCommandUI();
  // The top-level frame this frame lies in (itself when it is one).
  CFrameWnd* RootFrame() const;
  void OnIdleUpdate() override { UpdateCommandUI(); }

  // Message pane of the status bar (a frame without one: that of the frame
  // around it).
  void SetMessageText(const std::string& text);
  // The status prompt of a command, or the idle text for 0.
  void ShowPrompt(UINT commandId);

  // Bars by window id; a bar inside a rebar is shown and hidden as a band.
  HWND FindControlBar(UINT barId) const;
  void ShowControlBar(UINT barId, bool show);
  bool IsControlBarVisible(UINT barId) const;

  bool OnCmdMsg(UINT id, CmdMode mode, CCmdUI* ui) override;
  // This frame's handlers, then the application's.
  bool OnCmdMsgOwnAndApp(UINT id, CmdMode mode, CCmdUI* ui);
  bool PreTranslateMessage(MSG& msg) override;

 protected:
  // What gets commands before the frame itself.
  virtual CWnd* GetRouteChild();
  virtual WndKind ClassKind() const { return WndKind::Plain; }
  // Places the client (the view) in what the bars leave.
  virtual void PositionClient(const RECT& rect);

  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSetFocus(HWND previous) override;
  void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) override;
  void OnMenuSelect(UINT item, UINT flags, HMENU menu) override;
  bool OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

 private:
  void OnToggleBar(UINT id);
  void OnUpdateBar(CCmdUI& ui);
  void OnUpdateKeyIndicator(CCmdUI& ui);

  CWnd* view_ = nullptr;
  HACCEL accel_ = nullptr;
  std::wstring tipText_;
};

}  // namespace fw
