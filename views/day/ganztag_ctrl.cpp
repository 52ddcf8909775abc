/*
 * Paints, scrolls and hit-tests the strip of all-day entries. A layout gives the entries their
 * rows once; scrolling then changes just the first row shown, and painting and hit testing work
 * out the boxes from it each time. Clicks write to the selection shared through the base class and
 * repaint the whole container.
 */
#include "views/day/ganztag_ctrl.h"

#include <algorithm>

#include "framework/dc_state.h"
#include "framework/rect.h"
#include "views/common/view_draw.h"
#include "views/day/day_draw.h"

void CGanztagCtrl::LayoutEntries() {
  if (entries_) dayview::LayoutStrip(entries_, count_);
  visibleRows_ = dayview::StripVisibleRows(client_.Height(), metrics_.rowHeight);
}

geo::Rect CGanztagCtrl::BoxOf(const CDayEntry& entry) const {
  return dayview::StripEntryBox(entry, client_, metrics_, firstRow_);
}

int CGanztagCtrl::HitTest(POINT pt) {
  EnsureLayout();
  if (!entries_) return -1;
  return dayview::HitTestStrip(entries_, count_, client_, metrics_, firstRow_, pt.x, pt.y);
}

void CGanztagCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  LayoutFor(dis.hDC, dis.rcItem);
  Paint(dis.hDC, dis.rcItem);
}

void CGanztagCtrl::Paint(HDC dc, const RECT& rc) {
  if (!style_) return;
  fw::CDcState state(dc);
  const dayview::Metrics& m = metrics_;
  const CViewStyle::Colours& c = style_->Colour();
  const geo::Rect client = fw::FromRect(rc);
  const int tw = m.timeColumnWidth;
  PaintBackground(dc, client);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, style_->SmallFont());
  for (int i = 0; entries_ && i < count_; ++i) {
    const CDayEntry& e = entries_[i];
    const geo::Rect box = dayview::StripEntryBox(e, client, m, firstRow_);
    // Skips entries without a box here and rows scrolled out above or below.
    if (box.Width() <= 0 || box.bottom <= client.top || box.top >= client.bottom) continue;
    // The index alone is not enough, as the selection also records whether it was made in the
    // strip.
    const bool selected = selection_ && selection_->Ganztag == 1 && selection_->Index == i;
    dayview::DrawEntryFrame(dc, box, m.margin, e.BalkenFarbe, selected ? c.selection : e.Farbe);
    SetTextColor(dc, selected ? c.selectedText : RGB(0, 0, 0));
    // An entry in row 3 with first row 1 gives k = 2, so its text starts two row heights below the
    // top.
    const int k = e.StartZeile - firstRow_;
    geo::Rect text{box.left + 3 * m.margin, client.top + m.rowHeight * k, client.right - 2 * m.margin,
                   client.top + m.rowHeight * (k + 1)};
    if (!e.Vorkommen.IsEmpty()) {
      text.left = viewdraw::SeriesMark(dc, text.left, (text.top + text.bottom) / 2, m.textHeight);
    }
    viewdraw::TextIn(dc, e.Text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // Drawn after the entries so that a box reaching the bottom edge does not cover the lines.
  dayview::HLine(dc, client.left + m.margin, client.left + tw - m.margin, client.bottom - 1, style_->TimeLinePen());
  dayview::HLine(dc, client.left + tw, client.right, client.bottom - 1, style_->AreaLinePen());
}

// Leaves the layout valid, unlike SetFirstRow, because no entry changes its row. The caller keeps
// the row within 0 and ScrollMax. UpdateWindow paints at once, so the strip follows a dragged
// thumb.
void CGanztagCtrl::SetRow(int row) {
  if (row == firstRow_) return;
  firstRow_ = row;
  SetScrollPos(Handle(), SB_VERT, firstRow_, TRUE);
  Invalidate(false);
  UpdateWindow();
}

void CGanztagCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  // ScrollMax depends on the visible rows, which a stale layout would give wrongly.
  EnsureLayout();
  switch (code) {
    case SB_LINEUP:
    // A page step moves a single row, just like a line step.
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

// An entry of -1, from a click beside the entries, clears the selected entry but still marks the
// strip as the place clicked.
void CGanztagCtrl::Select(int entry) {
  if (!selection_) return;
  *selection_ = CDaySelection{-1, entry, 1};
  RepaintContainer();
}

void CGanztagCtrl::OnLButtonDown(UINT, POINT pt) {
  Select(HitTest(pt));
}

void CGanztagCtrl::OnRButtonDown(UINT, POINT pt) {
  // Selects first, so that the menu's commands apply to the entry under the pointer.
  Select(HitTest(pt));
  TrackContextMenu(pt);
}
