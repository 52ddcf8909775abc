#include "shell/main_child_frame.h"

#include <utility>

#include "framework/mdi_frame_wnd.h"
#include "framework/resources.h"
#include "framework/window_class.h"

CMainChildFrame::CMainChildFrame() = default;

CMainChildFrame::~CMainChildFrame() {
  page_.reset();
  toolbar_.reset();
}

bool CMainChildFrame::CreateChild(fw::CMDIFrameWnd& frame) {
  const std::wstring cls = fw::RegisterWindowClass(
      CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr, fw::WndKind::MdiChild);
  const RECT r{0, 0, 100, 100};
  if (!Create(frame, "Titel", WS_CHILD | WS_VISIBLE | WS_BORDER, r, cls)) return false;
  // The MDI client gives every child a caption and system menu, and a
  // maximised child puts its buttons into the menu bar. Instead the child
  // loses them and always fills the client, which looks maximised without
  // any of that.
  ModifyStyle(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_BORDER);
  FillClient();
  return true;
}

void CMainChildFrame::FillClient() {
  HWND client = GetParent(Handle());
  if (!client) return;
  RECT r{};
  GetClientRect(client, &r);
  SetWindowPos(Handle(), nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ShowScrollBar(client, SB_BOTH, FALSE);
}

bool CMainChildFrame::SetPage(PagePtr page, const std::string& title) {
  if (page && !page->Create(Handle())) return false;
  if (page_) {
    SetView(nullptr);
    page_.reset();
  }
  if (toolbar_) {
    if (rebar_ && rebar_->Handle() && rebar_->GetBandCount() > 0) rebar_->DeleteBand(0);
    toolbar_.reset();
    toolbarId_ = 0;
  }
  if (!page) return true;

  page_ = std::move(page);
  SetView(page_.get());
  RecalcLayout();
  page_->ShowWindow(SW_SHOW);
  page_->UpdateWindow();

  auto* frame = GetMDIFrame();
  HMENU newMenu = LoadMenuW(fw::ResourceInstance(), MAKEINTRESOURCEW(page_->MenuNumber()));
  if (frame) {
    HMENU old = frame->SetFrameMenu(newMenu);
    if (old && old != newMenu) DestroyMenu(old);
  } else if (newMenu) {
    DestroyMenu(newMenu);
    newMenu = nullptr;
  }
  if (menu_ && menu_ != newMenu && IsMenu(menu_)) DestroyMenu(menu_);
  menu_ = newMenu;

  if (page_->ToolbarNumber() != 0 && frame && rebar_) {
    auto bar = std::make_unique<CIE4Bar>();
    if (bar->CreateFromResource(frame->Handle(), page_->ToolbarNumber()) &&
        rebar_->AddBar(bar->Handle(), RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP)) {
      toolbar_ = std::move(bar);
      toolbarId_ = page_->ToolbarNumber();
      frame->RecalcLayout();
    }
  }
  SetText(title);
  page_->OnActivatePage();
  return true;
}

void CMainChildFrame::OnSetFocus(HWND) {
  if (page_ && page_->Handle()) ::SetFocus(page_->Handle());
}

void CMainChildFrame::OnDestroy() {
  if (page_) {
    SetView(nullptr);
    page_.reset();
  }
  fw::CMDIChildWnd::OnDestroy();
}
