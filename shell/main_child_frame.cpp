#include "shell/main_child_frame.h"

#include <algorithm>
#include <utility>

#include "framework/ids.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/resources.h"
#include "framework/window.h"

CMainChildFrame::CMainChildFrame() = default;

CMainChildFrame::~CMainChildFrame() {
  page_.reset();
  toolbar_.reset();
  parked_.clear();
  DestroyKeptMenus();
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
  if (!page) {
    ParkToolbar();
    return true;
  }

  page_ = std::move(page);
  ShowPageMenu(page_->MenuNumber());
  ShowPageToolbar(page_->ToolbarNumber());
  SetView(page_.get());
  RecalcLayout();
  page_->ShowWindow(SW_SHOW);
  SetText(title);
  // Before the first paint: the day page scrolls to the working hours here,
  // and the page is painted once, already scrolled.
  page_->OnActivatePage();
  page_->UpdateWindow();
  return true;
}

void CMainChildFrame::ShowPageMenu(UINT resource) {
  auto* frame = GetMDIFrame();
  if (!frame) return;
  HMENU menu = nullptr;
  for (const KeptMenu& kept : menus_) {
    if (kept.resource == resource && IsMenu(kept.menu)) menu = kept.menu;
  }
  if (!menu) {
    menu = LoadMenuW(fw::ResourceInstance(), MAKEINTRESOURCEW(resource));
    if (menu) menus_.push_back({resource, menu});
  }
  menuFrame_ = frame->Handle();
  if (menu == menu_ && GetMenu(menuFrame_) == menu) return;
  HMENU old = frame->SetFrameMenu(menu);
  menu_ = menu;
  // The frame's own menu from its resource is not needed once a page shows.
  const bool kept = std::any_of(menus_.begin(), menus_.end(), [old](const KeptMenu& k) { return k.menu == old; });
  if (old && old != menu && !kept) DestroyMenu(old);
}

void CMainChildFrame::DestroyKeptMenus() {
  // The frame destroys the menu it shows when its window goes.
  HMENU shown = menuFrame_ && IsWindow(menuFrame_) ? GetMenu(menuFrame_) : nullptr;
  for (const KeptMenu& kept : menus_) {
    if (kept.menu != shown && IsMenu(kept.menu)) DestroyMenu(kept.menu);
  }
  menus_.clear();
  menu_ = nullptr;
}

void CMainChildFrame::ParkToolbar() {
  if (!toolbar_) return;
  if (rebar_ && rebar_->Handle()) {
    const int band = rebar_->FindBand(toolbar_->Handle());
    if (band >= 0) rebar_->DeleteBand(band);
  }
  if (toolbar_->Handle()) {
    ::ShowWindow(toolbar_->Handle(), SW_HIDE);
    // Only the shown bar answers to the toolbar's number ("Symbolleiste").
    SetWindowLongPtrW(toolbar_->Handle(), GWLP_ID, 0);
    parked_.push_back({toolbarId_, std::move(toolbar_)});
  }
  toolbar_.reset();
  toolbarId_ = 0;
}

void CMainChildFrame::ShowPageToolbar(UINT resource) {
  if (toolbar_ && toolbarId_ == resource) return;
  auto* frame = GetMDIFrame();
  // A toolbar the user hid stays hidden on the next page.
  const bool hidden = toolbar_ && frame && !frame->IsControlBarVisible(fw::ids::kToolbar);
  ParkToolbar();
  if (resource == 0 || !frame || !rebar_) {
    if (frame) frame->RecalcLayout();
    return;
  }
  std::unique_ptr<CIE4Bar> bar;
  for (auto it = parked_.begin(); it != parked_.end(); ++it) {
    if (it->resource == resource && it->bar && it->bar->Handle()) {
      bar = std::move(it->bar);
      parked_.erase(it);
      SetWindowLongPtrW(bar->Handle(), GWLP_ID, fw::ids::kToolbar);
      break;
    }
  }
  if (!bar) {
    bar = std::make_unique<CIE4Bar>();
    if (!bar->CreateFromResource(frame->Handle(), resource)) bar.reset();
  }
  if (bar) {
    if (!hidden) ::ShowWindow(bar->Handle(), SW_SHOWNA);
    const UINT style = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP | (hidden ? RBBS_HIDDEN : 0);
    if (rebar_->AddBar(bar->Handle(), style)) {
      toolbar_ = std::move(bar);
      toolbarId_ = resource;
    }
  }
  frame->RecalcLayout();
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
