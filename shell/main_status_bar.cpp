/*
 * Paints the progress pane and runs the bar inside it. There are two ways in: BeginProgress and
 * StepProgress show a bar at once and count finished items, while Start and SetPosition hold the
 * bar back until a pass has lasted kProgressDelayMs and take ready positions. Both share bar_,
 * position_ and total_, and CreateBar builds the bar for both. InstallProgressPane has to come
 * first, because without the pane's child no bar is created.
 */
#include "shell/main_status_bar.h"

#include <commctrl.h>

#include "framework/dc_state.h"
#include "framework/ids.h"

// The status bar is asked to paint itself into the child's device context. The origin is shifted
// by the child's place in the bar: with the child at (300, 3), the bar's pixel (300, 3) lands on
// the child's (0, 0). The clip is set before the shift, since rcItem is in the child's own
// coordinates.
void CProgressPaneChild::DrawItem(const DRAWITEMSTRUCT& dis) {
  HWND parent = ::GetParent(Handle());
  if (!parent || !dis.hDC) return;
  POINT origin{0, 0};
  MapWindowPoints(Handle(), parent, &origin, 1);
  fw::CDcState state(dis.hDC);
  IntersectClipRect(dis.hDC, dis.rcItem.left, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom);
  OffsetViewportOrgEx(dis.hDC, -origin.x, -origin.y, nullptr);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dis.hDC), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dis.hDC), PRF_CLIENT);
}

CMainStatusBar::CMainStatusBar() = default;

CMainStatusBar::~CMainStatusBar() { bar_.reset(); }

bool CMainStatusBar::SetMainIndicators() {
  if (!SetIndicators({0, kIndicatorProgress, fw::ids::kIndicatorCaps, fw::ids::kIndicatorNum,
                      fw::ids::kIndicatorScroll}))
    return false;
  const int index = CommandToIndex(kIndicatorProgress);
  if (index < 0) return false;
  SetPaneInfo(index, kIndicatorProgress, kPaneNoText, kProgressPaneWidth);
  return true;
}

bool CMainStatusBar::InstallProgressPane() {
  if (!Handle() || paneChild_.Handle()) return false;
  // A placeholder size; PlacePaneChild sets the real one from the pane, here and after each
  // resize.
  RECT r{0, 0, 1, 1};
  if (!paneChild_.Create("", WS_CHILD | WS_VISIBLE, r, Handle(), kProgressPaneChildId)) return false;
  PlacePaneChild();
  return true;
}

void CMainStatusBar::PlacePaneChild() {
  if (!paneChild_.Handle()) return;
  RECT r{};
  if (!GetItemRect(CommandToIndex(kIndicatorProgress), r)) return;
  InflateRect(&r, -1, -1);
  paneChild_.MoveWindow(r);
}

void CMainStatusBar::OnSize(UINT type, int cx, int cy) {
  fw::CStatusBar::OnSize(type, cx, cy);
  PlacePaneChild();
}

void CMainStatusBar::BeginProgress(int total, bool smooth) {
  if (bar_ || !paneChild_.Handle()) return;
  if (!CreateBar(smooth, 0)) return;
  total_ = total;
  ShowBarNow();
}

bool CMainStatusBar::CreateBar(bool smooth, int position) {
  RECT r = paneChild_.ClientRect();
  r.left += 20;
  r.right -= 2;
  r.top += 1;
  r.bottom -= 1;
  auto bar = std::make_unique<fw::CProgressCtrl>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0), r, paneChild_.Handle(), 1)) return false;
  // Twenty steps of 5 percent each; SetPosition expects its value on this scale.
  bar->SetRange(0, 20);
  bar->SetPos(position);
  bar_ = std::move(bar);
  position_ = position;
  return true;
}

void CMainStatusBar::Start(int total) {
  if (IsBusy()) return;
  pending_ = true;
  pendingSince_ = clock_ ? clock_() : GetTickCount64();
  total_ = total;
  position_ = 0;
}

void CMainStatusBar::StepProgress(int done) {
  if (!bar_ || total_ <= 0) return;
  // 37 of 120 gives 3700 / 120 = 30 percent, then 30 / 5 = step 6. The product is formed in long
  // long so that a large count times 100 does not overflow int.
  const int position = static_cast<int>(static_cast<long long>(done) * 100 / total_ / 5);
  if (position == position_) return;
  position_ = position;
  bar_->SetPos(position);
  ShowBarNow();
}

void CMainStatusBar::SetPosition(int position) {
  if (pending_) {
    const ULONGLONG now = clock_ ? clock_() : GetTickCount64();
    position_ = position;
    // Until the delay is over the position is merely remembered and the pass stays pending. The
    // bar is therefore created by a later report, not by a timer.
    if (now - pendingSince_ < kProgressDelayMs || !paneChild_.Handle()) return;
    pending_ = false;
    if (CreateBar(false, position)) ShowBarNow();
    return;
  }
  if (!bar_ || position == position_) return;
  position_ = position;
  bar_->SetPos(position);
  ShowBarNow();
}

void CMainStatusBar::End() {
  pending_ = false;
  EndProgress();
}

void CMainStatusBar::EndProgress() {
  const bool shown = bar_ != nullptr;
  bar_.reset();
  total_ = 0;
  position_ = 0;
  // The pass may go on with other work before the loop runs again.
  if (shown) paneChild_.UpdateWindow();
}

void CMainStatusBar::ShowBarNow() {
  if (bar_) bar_->UpdateWindow();
}
