/*
 * Creates an MDI child window by sending WM_MDICREATE to the frame's MDI client. No frame pointer
 * is stored: the client and the frame are found again through GetParent whenever they are needed.
 * A command is offered to the child's own OnCmdMsg first and then to the frame. A size change
 * passes through Default() before the client area is laid out.
 */
#include "framework/mdi_child_wnd.h"

#include "framework/ids.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/text.h"

namespace fw {

CMDIChildWnd::CMDIChildWnd() {
  // The bars and the indicators belong to the main frame.
  UnmapCommandRange(ids::kToolbar, ids::kStatusBar);
  UnmapCommandRange(ids::kIndicatorCaps, ids::kIndicatorScroll);
}

std::wstring CMDIChildWnd::DefaultClass() {
  return RegisterWindowClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                             LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr,
                             WndKind::MdiChild);
}

bool CMDIChildWnd::Create(CMDIFrameWnd& frame, const std::string& title, DWORD style, const RECT& rect,
                          const std::wstring& className) {
  if (Handle() || !frame.MdiClient()) return false;
  // The creation structure below holds bare pointers into these two strings, so they have to live
  // until SendMessageW returns.
  const std::wstring cls = className.empty() ? DefaultClass() : className;
  const std::wstring text = Widen(title);
  MDICREATESTRUCTW mcs{};
  mcs.szClass = cls.c_str();
  mcs.szTitle = text.c_str();
  mcs.hOwner = ModuleInstance();
  mcs.x = rect.left;
  mcs.y = rect.top;
  mcs.cx = rect.right - rect.left;
  mcs.cy = rect.bottom - rect.top;
  mcs.style = style;
  mcs.lParam = reinterpret_cast<LPARAM>(this);
  HWND hwnd = nullptr;
  // Set before the message is sent, because the window's creation messages arrive while
  // SendMessageW is still running; a failure takes it back.
  SetCreatedHere(true);
  {
    CreationScope scope(this);
    hwnd = reinterpret_cast<HWND>(SendMessageW(frame.MdiClient(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  if (!hwnd || Handle() != hwnd) {
    SetCreatedHere(false);
    return false;
  }
  return true;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  // The direct parent of an MDI child is the client window, and the frame is one level further up.
  HWND client = GetParent(Handle());
  return client ? dynamic_cast<CMDIFrameWnd*>(FromHandle(GetParent(client))) : nullptr;
}

void CMDIChildWnd::MDIActivate() { SendMessageW(GetParent(Handle()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()), 0); }

void CMDIChildWnd::MDIMaximize() { SendMessageW(GetParent(Handle()), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(Handle()), 0); }

bool CMDIChildWnd::RouteCommand(UINT id, CmdMode mode, CCmdUI* ui) {
  if (OnCmdMsg(id, mode, ui)) return true;
  // The frame's full routing would begin with the active child again, so only its own and the
  // application's handlers are asked.
  CMDIFrameWnd* frame = GetMDIFrame();
  return frame && frame->OnCmdMsgOwnAndApp(id, mode, ui);
}

void CMDIChildWnd::RecalcLayout() {
  if (!Handle()) return;
  PositionClient(ClientRect());
}

void CMDIChildWnd::OnSize(UINT, int, int) {
  // The MDI client needs its own handling (maximised state) first.
  Default();
  RecalcLayout();
}

void CMDIChildWnd::OnClose() { DestroyWindow(); }

CMDIChildWnd* CMDIFrameWnd::GetActiveChild() const {
  return dynamic_cast<CMDIChildWnd*>(FromHandle(ActiveChildHandle()));
}

}  // namespace fw
