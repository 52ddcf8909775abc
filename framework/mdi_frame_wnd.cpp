/*
 * Creates an MDICLIENT window inside the frame and keeps its handle in client_, which the menu,
 * keyboard, layout and default message handling all use. Before OnCreate has made the client and
 * after WM_NCDESTROY the handle is null, and these paths then work without it.
 */
#include "framework/mdi_frame_wnd.h"

#include "framework/ids.h"

namespace fw {


HMENU CMDIFrameWnd::SetFrameMenu(HMENU menu) {
  HMENU old = GetMenu(Handle());
  if (client_) {
    SendMessageW(client_, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
  } else {
    SetMenu(Handle(), menu);
  }
  DrawMenuBar(Handle());
  return old;
}

bool CMDIFrameWnd::PreTranslateMessage(MSG& msg) {
  // The MDI shortcuts, such as Ctrl+F4 and Ctrl+F6, are tried before the base class can take the
  // key.
  if (client_ && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && TranslateMDISysAccel(client_, &msg)) {
    return true;
  }
  return CFrameWnd::PreTranslateMessage(msg);
}

int CMDIFrameWnd::OnCreate(CREATESTRUCTW& cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = nullptr;
  ccs.idFirstChild = ids::kFirstMdiChild;
  // Created with no size; PositionClient gives it its rectangle later.
  client_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, 0,
                            0, 0, Handle(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ids::kMdiClient)),
                            ModuleInstance(), &ccs);
  return client_ ? 0 : -1;
}

HWND CMDIFrameWnd::ActiveChildHandle() const {
  return client_ ? reinterpret_cast<HWND>(SendMessageW(client_, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// The active child's object; every child of the client is one of ours.
CWnd* CMDIFrameWnd::GetRouteChild() { return FromHandle(ActiveChildHandle()); }

void CMDIFrameWnd::PositionClient(const RECT& rect) {
  if (client_) {
    ::MoveWindow(client_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
}

LRESULT CMDIFrameWnd::DefWindowProcImpl(UINT msg, WPARAM wp, LPARAM lp) {
  // Child windows are already destroyed when this message arrives, so the handle is stale and must
  // not be passed on.
  if (msg == WM_NCDESTROY) client_ = nullptr;
  return DefFrameProcW(Handle(), client_, msg, wp, lp);
}

}  // namespace fw
