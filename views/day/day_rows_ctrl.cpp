/*
 * Keeps a lazily computed layout for a control that shows rows of day entries. Setters and size
 * changes merely clear the valid flag; the next paint, hit test or scroll recomputes through
 * EnsureLayout or LayoutFor, which call the derived class for its own part. The entries, style and
 * selection are borrowed pointers and may be null.
 */
#include "views/day/day_rows_ctrl.h"

#include <algorithm>

#include "framework/client_dc.h"
#include "framework/frame_wnd.h"
#include "framework/menu.h"
#include "framework/rect.h"
#include "views/common/view_draw.h"

namespace dayview {

Metrics StyleMetrics(const CViewStyle& style) {
  Metrics m;
  m.margin = style.Margin();
  m.textHeight = style.TextHeight();
  m.timeColumnWidth = style.TimeColumnWidth();
  m.rowHeight = style.RowHeight();
  return m;
}

}  // namespace dayview

CDayRowsCtrl::CDayRowsCtrl() {
  // The button's click must not travel on as a command numbered like the control.
  MapReflectedControl(BN_CLICKED, &CDayRowsCtrl::SwallowClick);
}

void CDayRowsCtrl::SetData(CDayEntry* entries, CViewStyle* style, CDaySelection* selection) {
  entries_ = entries;
  style_ = style;
  selection_ = selection;
  layoutValid_ = false;
}

void CDayRowsCtrl::SetCount(int count) {
  count_ = std::clamp(count, 0, dayview::kMaxEntries);
  layoutValid_ = false;
}

void CDayRowsCtrl::SetFirstRow(int row) {
  firstRow_ = std::max(row, 0);
  layoutValid_ = false;
  if (Handle()) Invalidate(false);
}

// The order matters: LayoutEntries needs the new client area and metrics and sets visibleRows_,
// from which ScrollMax is derived, and only then can the first row be clamped. A style that cannot
// be realised leaves the previous metrics in use.
void CDayRowsCtrl::Layout(HDC dc, const RECT& client) {
  client_ = fw::FromRect(client);
  if (style_ && style_->Realize(dc)) metrics_ = dayview::StyleMetrics(*style_);
  LayoutEntries();
  firstRow_ = std::clamp(firstRow_, 0, ScrollMax());
  // Valid before the scroll bar changes: a bar that appears or goes resizes
  // the control, and that size must lay out again.
  layoutValid_ = true;
  fw::SetScrollBar(Handle(), SB_VERT, 0, ScrollMax(), 1, firstRow_);
}

void CDayRowsCtrl::EnsureLayout(HDC dc) {
  if (layoutValid_ || !Handle()) return;
  const RECT client = ClientRect();
  if (dc) {
    Layout(dc, client);
  } else {
    fw::CClientDC clientDc(Handle());
    Layout(clientDc, client);
  }
}

// Compares sizes, not positions, so an item of the same size elsewhere does not cause a new
// layout.
void CDayRowsCtrl::LayoutFor(HDC dc, const RECT& item) {
  if (!layoutValid_ || client_.Width() != item.right - item.left || client_.Height() != item.bottom - item.top) {
    Layout(dc, item);
  }
}

RECT CDayRowsCtrl::EntryRect(int index) {
  EnsureLayout();
  if (!entries_ || index < 0 || index >= count_) return RECT{};
  return fw::ToRect(BoxOf(entries_[index]));
}

void CDayRowsCtrl::PaintBackground(HDC dc, const geo::Rect& client) const {
  const int tw = metrics_.timeColumnWidth;
  viewdraw::FillBox(dc, geo::Rect{client.left, client.top, client.left + tw, client.bottom}, style_->TimeColumnPen(),
                    style_->TimeColumnBrush());
  viewdraw::FillBox(dc, geo::Rect{client.left + tw, client.top, client.right, client.bottom}, style_->AreaPen(),
                    style_->AreaBrush());
}

// Only invalidates; the painting itself follows with the next paint messages.
void CDayRowsCtrl::RepaintContainer() {
  if (HWND parent = GetParentHwnd()) RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CDayRowsCtrl::TrackContextMenu(POINT pt) {
  if (menuId_ == 0) return;
  if (fw::CFrameWnd* frame = GetParentFrame()) {
    // Converts the local copy of the point; the caller keeps its client coordinates.
    ClientToScreen(Handle(), &pt);
    fw::CMenu::TrackContextMenu(menuId_, 0, pt, frame->Handle());
  }
}

void CDayRowsCtrl::OnSize(UINT type, int cx, int cy) {
  // Cleared before the base class sees the message, so whatever it triggers already works with a
  // fresh layout.
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
}

// The page is two levels up: control, container, page. Posting lets this mouse handler return
// before the page opens a dialog.
void CDayRowsCtrl::OnLButtonDblClk(UINT, POINT) {
  HWND parent = GetParentHwnd();
  HWND page = parent ? GetParent(parent) : nullptr;
  if (page) PostMessageW(page, kDayViewOpenMessage, 0, 0);
}
