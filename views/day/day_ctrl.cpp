/*
 * Paints the half-hour grid, scrolls it and turns mouse clicks into a selection. The input paths
 * call EnsureLayout before they use row height, columns or visible rows, while DrawItem lays out
 * for the DC and rectangle it is given and then paints. Drawing and hit testing both get their
 * boxes from dayview::EntryBox with the same firstRow_ and columns_, so a click finds the box the
 * user sees. The selection is written here through a shared pointer, and the container is asked to
 * repaint.
 */
#include "views/day/day_ctrl.h"

#include <algorithm>
#include <string>

#include "framework/dc_state.h"
#include "framework/rect.h"
#include "framework/text_draw.h"
#include "views/common/view_draw.h"
#include "views/day/day_draw.h"

// Needs client_ and metrics_ to be current. LayoutColumns also writes row, column and span into
// the entries themselves, so drawing and hit testing depend on this having run after a change of
// entries.
void CLumidarDayCtrl::LayoutEntries() {
  columns_ = entries_ ? dayview::LayoutColumns(entries_, count_) : 1;
  visibleRows_ = dayview::GridVisibleRows(client_.Height(), metrics_.rowHeight);
}

// Computes from the last layout and does not renew it, so the box is right only while that layout
// is valid.
geo::Rect CLumidarDayCtrl::BoxOf(const CDayEntry& entry) const {
  return dayview::EntryBox(entry, client_, metrics_, columns_, firstRow_);
}

// Without entries the hit stays at row -1 and entry -1, whatever the point.
dayview::Hit CLumidarDayCtrl::HitTest(POINT pt) {
  EnsureLayout();
  if (!entries_) return dayview::Hit{};
  return dayview::HitTestGrid(entries_, count_, client_, metrics_, columns_, firstRow_, pt.x, pt.y);
}

// ---- Painting -------------------------------------------------------------------

void CLumidarDayCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  // The layout must come first: Paint reads visibleRows_, columns_ and the rows stored in the
  // entries.
  LayoutFor(dis.hDC, dis.rcItem);
  back_.PaintThrough(dis.hDC, dis.rcItem, [this](HDC dc, const RECT& r) { Paint(dc, r); });
}

void CLumidarDayCtrl::Paint(HDC dc, const RECT& client) {
  if (!style_) return;
  fw::CDcState state(dc);
  const geo::Rect box = fw::FromRect(client);
  PaintBackground(dc, box);
  SetBkMode(dc, TRANSPARENT);
  // visibleRows_ counts a partly visible row, so the sum can pass the end: 28 + 21 gives 49 and is
  // cut to 47. Without the limit DrawRow would index rowFlags_ out of range.
  const int lastRow = std::min(firstRow_ + visibleRows_, dayview::kRows - 1);
  for (int r = firstRow_; r <= lastRow; ++r) DrawRow(dc, box, r);
  if (!entries_) return;
  // DrawEntry measures and draws in the font selected here; DrawRow switches fonts, so it is set
  // again after the rows.
  SelectObject(dc, style_->SmallFont());
  for (int i = 0; i < count_; ++i) DrawEntry(dc, box, i);
}

void CLumidarDayCtrl::DrawRow(HDC dc, const geo::Rect& client, int r) const {
  const dayview::Metrics& m = metrics_;
  const CViewStyle::Colours& c = style_->Colour();
  const bool off = rowFlags_[static_cast<size_t>(r)] != 0;
  const int left = client.left;
  const int tw = m.timeColumnWidth;
  const int y = client.top + m.rowHeight * (r - firstRow_);
  const int bottom = y + m.rowHeight;

  if (off) {
    viewdraw::FillBox(dc, geo::Rect{left, y, left + tw, bottom}, style_->TimeColumnOffPen(),
                      style_->TimeColumnOffBrush());
  }
  HPEN timeLine = off ? style_->TimeLineOffPen() : style_->TimeLinePen();
  // Even rows start an hour: row 18 shows "9" in the left half of the time column and "00" in the
  // right, with a line under the "00" only. Odd rows have no text and a line across the column.
  if (r % 2 == 0) {
    SetTextColor(dc, off ? c.hourTextOff : c.hourText);
    SelectObject(dc, style_->LabelFont());
    viewdraw::TextIn(dc, std::to_string(r / 2), geo::Rect{left, y, left + tw / 2, bottom},
                     DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, style_->SmallFont());
    viewdraw::TextIn(dc, "00", geo::Rect{left + tw / 2 + m.margin, y, left + tw, bottom},
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dayview::HLine(dc, left + tw / 2, left + tw - m.margin, bottom - 1, timeLine);
  } else {
    dayview::HLine(dc, left + m.margin, left + tw - m.margin, bottom - 1, timeLine);
  }

  const geo::Rect cell{left + tw, y, client.right, bottom};
  // A row is marked only when no entry is selected (Index below 0); a selected entry shows the
  // colour in its own box. The mark takes precedence over the off-hours shading.
  if (selection_ && selection_->Zeile == r && selection_->Index < 0) {
    viewdraw::FillBox(dc, cell, style_->SelectionPen(), style_->SelectionBrush());
  } else if (off) {
    viewdraw::FillBox(dc, cell, style_->AreaOffPen(), style_->AreaOffBrush());
  }
  // Drawn after the fills, which would otherwise cover it.
  dayview::HLine(dc, cell.left, cell.right, bottom - 1, off ? style_->AreaLineOffPen() : style_->AreaLinePen());
}

void CLumidarDayCtrl::DrawEntry(HDC dc, const geo::Rect& client, int i) const {
  const CDayEntry& e = entries_[i];
  const geo::Rect box = dayview::EntryBox(e, client, metrics_, columns_, firstRow_);
  // Boxes scrolled out of sight, and those the layout found no column for.
  if (box.Width() <= 0 || box.bottom <= client.top || box.top >= client.bottom) return;
  const dayview::Metrics& m = metrics_;
  const CViewStyle::Colours& c = style_->Colour();
  const bool selected = selection_ && selection_->Ganztag == 0 && selection_->Index == i;
  dayview::DrawEntryFrame(dc, box, m.margin, e.BalkenFarbe, selected ? c.selection : e.Farbe);

  SetTextColor(dc, selected ? c.selectedText : RGB(0, 0, 0));
  // Three margins clear the bar on the left. The height is that of a one-row box: with 20 pixel
  // rows EntryBox runs from 1 to 18, and 1 + 20 - 3 is 18. Longer entries thus keep unwrapped text
  // in their first row.
  geo::Rect text{box.left + 3 * m.margin, box.top, box.right - m.margin, box.top + m.rowHeight - 3};
  const bool serie = !e.Vorkommen.IsEmpty();
  const int width = fw::MeasureText(dc, e.Text).cx;
  // The mark takes its room from the text, so a text it pushes over wraps.
  const int markRoom = serie ? viewdraw::SeriesMarkRoom(m.textHeight) : 0;
  if (dayview::GridTextWraps(e, width, text.Width() - markRoom)) {
    text.top = box.top + m.textHeight / 6;
    text.bottom = box.bottom - m.textHeight / 2;
    // SeriesMark returns the x position where the text goes on, so the mark must be drawn before
    // the text.
    if (serie) text.left = viewdraw::SeriesMark(dc, text.left, text.top + m.textHeight / 2, m.textHeight);
    viewdraw::TextIn(dc, e.Text, text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    if (serie) text.left = viewdraw::SeriesMark(dc, text.left, (text.top + text.bottom) / 2, m.textHeight);
    viewdraw::TextIn(dc, e.Text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

// ---- Input ------------------------------------------------------------------------

void CLumidarDayCtrl::ScrollOneRow(bool up) {
  EnsureLayout();
  if (up ? !dayview::GridCanScrollUp(firstRow_) : !dayview::GridCanScrollDown(firstRow_, visibleRows_)) return;
  firstRow_ += up ? -1 : 1;
  // Move the picture by one row; only the uncovered row is painted anew.
  const RECT client = ClientRect();
  // Going up a row moves the picture down, hence the positive distance.
  const int dy = up ? metrics_.rowHeight : -metrics_.rowHeight;
  ScrollWindowEx(Handle(), 0, dy, &client, &client, nullptr, nullptr, SW_INVALIDATE);
  SetScrollPos(Handle(), SB_VERT, firstRow_, TRUE);
  UpdateWindow();
}

void CLumidarDayCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
      ScrollOneRow(true);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      ScrollOneRow(false);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      EnsureLayout();
      firstRow_ = std::clamp(static_cast<int>(pos), 0, ScrollMax());
      SetScrollPos(Handle(), SB_VERT, firstRow_, TRUE);
      // The thumb can jump many rows, so the whole grid is repainted instead of shifted as in
      // ScrollOneRow.
      Invalidate(false);
      UpdateWindow();
      break;
    default:
      break;
  }
}

// Only the sign of delta counts: one call moves one row at most, and at either end it returns
// false without repainting.
bool CLumidarDayCtrl::WheelBy(short delta) {
  EnsureLayout();
  bool changed = false;
  if (delta > 0 && dayview::GridCanScrollUp(firstRow_)) {
    --firstRow_;
    changed = true;
  } else if (delta < 0 && dayview::GridCanScrollDown(firstRow_, visibleRows_)) {
    ++firstRow_;
    changed = true;
  }
  if (changed) {
    SetScrollPos(Handle(), SB_VERT, firstRow_, TRUE);
    Invalidate(false);
    UpdateWindow();
  }
  return changed;
}

bool CLumidarDayCtrl::OnMouseWheel(UINT, short delta, POINT) {
  WheelBy(delta);
  return true;
}

void CLumidarDayCtrl::Select(const dayview::Hit& hit) {
  if (!selection_) return;
  // Writes and repaints only on a change. A selection with Ganztag set is replaced even if row and
  // index match. The row stored is the one clicked, not the entry's first row, and a hit outside
  // the rows stores -1 for both.
  if (selection_->Ganztag || selection_->Zeile != hit.row || selection_->Index != hit.entry) {
    *selection_ = CDaySelection{hit.row, hit.entry, 0};
    RepaintContainer();
  }
}

void CLumidarDayCtrl::OnLButtonDown(UINT, POINT pt) {
  Select(HitTest(pt));
  Default();
}

void CLumidarDayCtrl::OnRButtonDown(UINT, POINT pt) {
  // Selects first, so the selection already matches the point when the menu opens.
  Select(HitTest(pt));
  TrackContextMenu(pt);
}
