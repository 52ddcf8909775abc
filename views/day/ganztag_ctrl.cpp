#include "views/day/ganztag_ctrl.h"

#include <algorithm>

#include "framework/client_dc.h"
#include "framework/dc_state.h"
#include "framework/frame_wnd.h"
#include "framework/menu.h"
#include "framework/rect.h"
#include "framework/text_draw.h"
#include "views/common/view_draw.h"
#include "views/day/day_ctrl.h"
#include "views/day/day_draw.h"

CGanztagCtrl::CGanztagCtrl() { MapReflectedControl(BN_CLICKED, &CGanztagCtrl::SwallowClick); }

void CGanztagCtrl::SetData(CDayEntry* entries, CViewStyle* style, CDaySelection* selection) {
  entries_ = entries;
  style_ = style;
  selection_ = selection;
  layoutValid_ = false;
}

void CGanztagCtrl::SetCount(int count) {
  count_ = std::clamp(count, 0, dayview::kMaxEntries);
  layoutValid_ = false;
}

void CGanztagCtrl::SetFirstRow(int row) {
  firstRow_ = std::max(row, 0);
  layoutValid_ = false;
  if (Handle()) Invalidate(false);
}

void CGanztagCtrl::Layout(HDC dc, const RECT& client) {
  client_ = fw::FromRect(client);
  if (style_ && style_->Realize(dc)) {
    metrics_.margin = style_->Margin();
    metrics_.textHeight = style_->TextHeight();
    metrics_.timeColumnWidth = style_->TimeColumnWidth();
    metrics_.rowHeight = style_->RowHeight();
  }
  if (entries_) dayview::LayoutStrip(entries_, count_);
  visibleRows_ = dayview::StripVisibleRows(client_.Height(), metrics_.rowHeight);
  firstRow_ = std::clamp(firstRow_, 0, ScrollMax());
  layoutValid_ = true;
  fw::SetScrollBar(Handle(), SB_VERT, 0, ScrollMax(), 1, firstRow_);
}

void CGanztagCtrl::EnsureLayout(HDC dc) {
  if (layoutValid_ || !Handle()) return;
  if (dc) {
    Layout(dc, ClientRect());
  } else {
    fw::CClientDC clientDc(Handle());
    Layout(clientDc, ClientRect());
  }
}

int CGanztagCtrl::HitTest(POINT pt) {
  EnsureLayout();
  if (!entries_) return -1;
  return dayview::HitTestStrip(entries_, count_, client_, metrics_, firstRow_, pt.x, pt.y);
}

RECT CGanztagCtrl::EntryRect(int index) {
  EnsureLayout();
  if (!entries_ || index < 0 || index >= count_) return RECT{};
  return fw::ToRect(dayview::StripEntryBox(entries_[index], client_, metrics_, firstRow_));
}

void CGanztagCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  const RECT& rc = dis.rcItem;
  if (!layoutValid_ || client_.Width() != rc.right - rc.left || client_.Height() != rc.bottom - rc.top) {
    Layout(dis.hDC, rc);
  }
  Paint(dis.hDC, rc);
}

void CGanztagCtrl::Paint(HDC dc, const RECT& rc) {
  if (!style_) return;
  fw::CDcState state(dc);
  const dayview::Metrics& m = metrics_;
  const CViewStyle::Colours& c = style_->Colour();
  const geo::Rect client = fw::FromRect(rc);
  const int tw = m.timeColumnWidth;
  viewdraw::FillBox(dc, geo::Rect{client.left, client.top, client.left + tw, client.bottom}, style_->TimeColumnPen(),
                    style_->TimeColumnBrush());
  viewdraw::FillBox(dc, geo::Rect{client.left + tw, client.top, client.right, client.bottom}, style_->AreaPen(),
                    style_->AreaBrush());
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, style_->SmallFont());
  for (int i = 0; entries_ && i < count_; ++i) {
    const CDayEntry& e = entries_[i];
    const geo::Rect box = dayview::StripEntryBox(e, client, m, firstRow_);
    if (box.Width() <= 0 || box.bottom <= client.top || box.top >= client.bottom) continue;
    const bool selected = selection_ && selection_->Ganztag == 1 && selection_->Index == i;
    dayview::DrawEntryFrame(dc, box, m.margin, e.BalkenFarbe, selected ? c.selection : e.Farbe);
    SetTextColor(dc, selected ? c.selectedText : RGB(0, 0, 0));
    const int k = e.StartZeile - firstRow_;
    RECT text{box.left + 3 * m.margin, client.top + m.rowHeight * k, client.right - 2 * m.margin,
              client.top + m.rowHeight * (k + 1)};
    fw::DrawTextUtf8(dc, e.Text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  dayview::HLine(dc, client.left + m.margin, client.left + tw - m.margin, client.bottom - 1, style_->TimeLinePen());
  dayview::HLine(dc, client.left + tw, client.right, client.bottom - 1, style_->AreaLinePen());
}

void CGanztagCtrl::OnSize(UINT type, int cx, int cy) {
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
}

void CGanztagCtrl::SetRow(int row) {
  if (row == firstRow_) return;
  firstRow_ = row;
  SetScrollPos(Handle(), SB_VERT, firstRow_, TRUE);
  Invalidate(false);
  UpdateWindow();
}

void CGanztagCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  EnsureLayout();
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
      if (firstRow_ > 0) SetRow(firstRow_ - 1);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      if (firstRow_ < ScrollMax()) SetRow(firstRow_ + 1);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetRow(std::clamp(static_cast<int>(pos), 0, ScrollMax()));
      break;
    default:
      break;
  }
}

void CGanztagCtrl::Select(int entry) {
  if (!selection_) return;
  *selection_ = CDaySelection{-1, entry, 1};
  if (HWND parent = GetParentHwnd()) RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CGanztagCtrl::OnLButtonDown(UINT, POINT pt) {
  Select(HitTest(pt));
}

void CGanztagCtrl::OnRButtonDown(UINT, POINT pt) {
  Select(HitTest(pt));
  if (menuId_ == 0) return;
  if (fw::CFrameWnd* frame = GetParentFrame()) {
    ClientToScreen(Handle(), &pt);
    fw::CMenu::TrackContextMenu(menuId_, 0, pt, frame->Handle());
  }
}

void CGanztagCtrl::OnLButtonDblClk(UINT, POINT) {
  HWND parent = GetParentHwnd();
  HWND page = parent ? GetParent(parent) : nullptr;
  if (page) PostMessageW(page, kDayViewOpenMessage, 0, 0);
}
