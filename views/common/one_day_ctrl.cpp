/*
 * Keeps a day's entries in a fixed array and shows, scrolls, hit-tests and prints them. Changes
 * only mark the layout as stale; the next EnsureLayout or paint sorts the entries, counts their
 * text lines and works out the scroll range. Indexes therefore hold only until the next sort, and
 * the selection is carried across it by key. Painting and hit testing share the stored metrics and
 * the first visible entry, so they must run on a valid layout. Printing measures everything anew
 * for the printer and leaves the screen metrics alone.
 */
#include "views/common/one_day_ctrl.h"

#include <algorithm>

#include "framework/client_dc.h"
#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/frame_wnd.h"
#include "framework/menu.h"
#include "framework/rect.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"
#include "res/resource.h"
#include "views/common/print_names.h"
#include "views/common/view_draw.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTodayTitle = RGB(20, 40, 116);
// Passed as the mask colour when the done mark is made from its bitmap.
constexpr COLORREF kMarkMask = RGB(128, 0, 128);
constexpr int kMarkSize = 16;
constexpr UINT kWrap = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

// Height of a word-wrapped text in a width, in the selected font.
int WrappedHeight(HDC dc, const std::string& text, int width) {
  // The width is at least 1, even in a control too narrow for any text. DT_CALCRECT draws nothing
  // and only sets the rectangle's size, of which the height is used.
  RECT r{0, 0, std::max(width, 1), 0};
  fw::DrawTextUtf8(dc, text, r, kWrap | DT_CALCRECT);
  return r.bottom - r.top;
}

}  // namespace

COneDayCtrl::COneDayCtrl() = default;

bool COneDayCtrl::CreateOnControl(HWND page, int controlId) {
  HWND control = GetDlgItem(page, controlId);
  // Fails when the page has no such control or it cannot be subclassed. The styles are touched
  // only after that.
  if (!control || !SubclassWindow(control)) return false;
  ModifyStyle(0, WS_VSCROLL);
  // The scroll bar style changes the frame, which Windows recalculates only when told to.
  SetWindowPos(control, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Invalid(true);
  return true;
}

// ---- Entries ----------------------------------------------------------------------

void COneDayCtrl::Invalid(bool repaint) {
  // The layout becomes stale even without a repaint, so a caller can change many entries quietly
  // and repaint with the last one.
  layoutValid_ = false;
  if (repaint && Handle()) Invalidate(false);
}

// The entry goes to the end of the array, so the returned index is good only until the next layout
// sorts it into place. Use FindEntry or a key to find it later.
int COneDayCtrl::AddEntry(const CZeit& start, const CZeit& end, const std::string& text, COLORREF box, int done,
                          int recordNumber, int kind, bool repaint, const CDatum& vorkommen) {
  if (count_ >= onedaylist::kMaxEntries) return -1;
  CDayEntry& e = entries_[static_cast<size_t>(count_)];
  // Cleared first, so fields not set below, such as Spannweite, keep nothing from an earlier use
  // of the slot.
  e.Clear();
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Farbe = box;
  e.Erledigt = done;
  e.Dnr = recordNumber;
  e.Art = kind;
  e.Vorkommen = vorkommen;
  Invalid(repaint);
  return count_++;
}

bool COneDayCtrl::RemoveEntry(int index, bool repaint) {
  if (index < 0 || index >= count_) return false;
  // Closes the gap: with 5 entries and index 1, entries 2 to 4 move to 1 to 3, the count drops to
  // 4 and slot 4 is cleared. A selection on 3 becomes 2, one on 1 is dropped, and one on 0 stays.
  std::move(entries_.begin() + index + 1, entries_.begin() + count_, entries_.begin() + index);
  entries_[static_cast<size_t>(--count_)].Clear();
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    // The selected entry moved up with the others.
    --selected_;
  }
  Invalid(repaint);
  return true;
}

void COneDayCtrl::ClearEntries(bool repaint) {
  // The first visible entry is not reset. A refill before the next layout thus keeps its scroll
  // position, as far as the clamp in Layout allows.
  for (CDayEntry& e : entries_) e.Clear();
  count_ = 0;
  selected_ = -1;
  Invalid(repaint);
}

// Number and kind must both match.
int COneDayCtrl::FindEntry(int recordNumber, int kind) const {
  for (int i = 0; i < count_; ++i) {
    const CDayEntry& e = entries_[static_cast<size_t>(i)];
    if (e.Dnr == recordNumber && e.Art == kind) return i;
  }
  return -1;
}

bool COneDayCtrl::SetEntryDone(int index, int done, bool repaint) {
  if (index < 0 || index >= count_) return false;
  entries_[static_cast<size_t>(index)].Erledigt = done;
  // A done entry's text is narrower by the mark: its lines may change.
  Invalid(repaint);
  return true;
}

void COneDayCtrl::SelectEntry(int index) {
  // An index outside the count means no selection, not an error.
  selected_ = index >= 0 && index < count_ ? index : -1;
  if (Handle()) Invalidate(false);
}

// A key instead of an index, because it still names the entry after a sort or a refill.
EntryKey COneDayCtrl::SelectedKey() const {
  if (selected_ < 0 || selected_ >= count_) return EntryKey{};
  return KeyOfEntry(entries_[static_cast<size_t>(selected_)]);
}

void COneDayCtrl::ReselectEntry(const EntryKey& key) {
  // Sorted first, so the index found is the one shown.
  EnsureLayout();
  SelectEntry(key.IsSet() ? FindKeyedEntry(entries_.data(), count_, key) : -1);
}

void COneDayCtrl::SetContextMenu(UINT menuId, HWND owner) {
  menuId_ = menuId;
  menuOwner_ = owner;
}

// ---- Layout ------------------------------------------------------------------------

void COneDayCtrl::Layout(HDC dc, const RECT& client) {
  // One pixel on each side is left for the outline: a client area of 200 by 300 gives an inner
  // rectangle from 1,1 to 199,299.
  inner_ = fw::FromRect(client).Inset(1, 1);
  // Without the style's fonts and brushes nothing can be measured. The layout then stays stale and
  // is tried again at the next call.
  if (!style_.Realize(dc)) return;
  // Sorting moves entries added at the end; the selection goes with its entry.
  const EntryKey selected = SelectedKey();
  onedaylist::SortByStart(entries_.data(), count_);
  if (selected.IsSet()) selected_ = FindKeyedEntry(entries_.data(), count_, selected);

  fw::CDcState state(dc);
  // Must be selected before anything is measured, since the heights and widths below are those of
  // the current font.
  SelectObject(dc, style_.SmallFont());
  metrics_.margin = style_.Margin();
  metrics_.rowHeight = style_.RowHeight();
  // Never less than 1, so no later step sees a line height of zero.
  metrics_.lineHeight = std::max(1, WrappedHeight(dc, "aaa", inner_.Width()));
  metrics_.timeColumnWidth = fw::MeasureText(dc, "00:00X").cx + style_.Margin();
  metrics_.seriesMarkRoom = viewdraw::SeriesMarkRoom(metrics_.lineHeight);
  // Wrapping depends on the width and font, so the lines are counted through a callback that
  // measures on this device context.
  onedaylist::CountLines(entries_.data(), count_, inner_, metrics_,
                         [dc](const std::string& text, int width) { return WrappedHeight(dc, text, width); });
  visibleLines_ = onedaylist::VisibleLines(inner_.Height(), metrics_.rowHeight);
  maxFirstVisible_ = onedaylist::MaxFirstVisible(entries_.data(), count_, visibleLines_);
  // The old position can lie past the end after entries were removed or the control grew: 7
  // becomes 4 when the maximum is now 4.
  firstVisible_ = std::clamp(firstVisible_, 0, maxFirstVisible_);
  // Set before the scroll bar is touched. A bar that appears or goes resizes the client area and
  // can come back through OnSize, whose newer state must not be overwritten here.
  layoutValid_ = true;
  UpdateScrollBar();
}

void COneDayCtrl::UpdateScrollBar() {
  if (!Handle()) return;
  // The bar counts in entries, not pixels, so its position is the index of the first visible
  // entry.
  fw::SetScrollBar(Handle(), SB_VERT, 0, maxFirstVisible_, 1, firstVisible_);
}

void COneDayCtrl::EnsureLayout(HDC dc) {
  // Without a window there is no client area to measure, so the layout stays stale and callers
  // must allow for that.
  if (layoutValid_ || !Handle()) return;
  const RECT client = ClientRect();
  if (dc) {
    Layout(dc, client);
  } else {
    fw::CClientDC clientDc(Handle());
    Layout(clientDc, client);
  }
}

int COneDayCtrl::HitTest(POINT pt) {
  EnsureLayout();
  if (!layoutValid_) return -1;
  const onedaylist::Hit hit =
      onedaylist::HitTest(entries_.data(), count_, firstVisible_, inner_, metrics_, pt.x, pt.y);
  // Each hit test on a valid layout updates the title flag too, so a call made only to look up an
  // entry also changes what TitleClicked() reports.
  titleClicked_ = hit.title;
  return hit.entry;
}

RECT COneDayCtrl::EntryRect(int index) {
  EnsureLayout();
  if (index < firstVisible_ || index >= count_) return RECT{};
  // The title band takes the first row, then the heights from the first visible entry on are added
  // up, as Paint does. With a row height of 20, first entry 2 and heights of 30 and 18, entry 4
  // starts at 68. If the inner height is 68 or less, the result is empty.
  int offset = metrics_.rowHeight;
  for (int i = firstVisible_; i < index; ++i) offset += onedaylist::EntryHeight(entries_[static_cast<size_t>(i)].Spannweite, metrics_);
  if (offset >= inner_.Height()) return RECT{};
  const CDayEntry& e = entries_[static_cast<size_t>(index)];
  return fw::ToRect(onedaylist::BoxesAt(inner_, metrics_, offset, e.Spannweite, e.Erledigt != 0).box);
}

// ---- Painting ------------------------------------------------------------------------

void COneDayCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  const RECT& rc = dis.rcItem;
  // Besides the stale flag the size is compared, since inner_ ends one pixel inside the rectangle
  // it was made for. A different right or bottom edge means new wrapping.
  if (!layoutValid_ || inner_.right + 1 != rc.right || inner_.bottom + 1 != rc.bottom) Layout(dis.hDC, rc);
  back_.PaintThrough(dis.hDC, rc, [this](HDC dc, const RECT& r) { Paint(dc, r); });
}

// Expects a layout for the same client size: the metrics and line counts come from there, and only
// the inner rectangle is worked out again.
void COneDayCtrl::Paint(HDC dc, const RECT& client) {
  if (!style_.Realize(dc)) return;
  // Loaded once, at the first paint. If that fails, done entries are drawn without the mark.
  if (!doneMark_.Handle()) doneMark_.CreateFromBitmap(IDB_HAKEN, kMarkSize, kMarkMask);
  fw::CDcState state(dc);
  const CViewStyle::Colours& c = style_.Colour();
  const geo::Rect inner = fw::FromRect(client).Inset(1, 1);

  viewdraw::FillBox(dc, fw::FromRect(client), static_cast<HPEN>(GetStockObject(BLACK_PEN)),
                    weekend_ ? style_.AreaOffBrush() : style_.AreaBrush());

  // The title band.
  const geo::Rect band = onedaylist::TitleRect(inner, metrics_);
  if (weekend_) {
    viewdraw::FillBox(dc, band, style_.TimeColumnOffPen(), style_.TimeColumnOffBrush());
  } else {
    viewdraw::FillBox(dc, band, style_.TimeColumnPen(), style_.TimeColumnBrush());
  }
  SelectObject(dc, style_.SmallBoldFont());
  // A clicked title wins over today, and today over the weekend colours. In the first two cases
  // OPAQUE puts the colour behind the letters; it is switched back before the entries are drawn.
  if (titleClicked_) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, c.selection);
    SetTextColor(dc, c.selectedText);
  } else if (today_) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kTodayTitle);
    SetTextColor(dc, kWhite);
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, weekend_ ? c.hourTextOff : c.hourText);
  }
  viewdraw::TextIn(dc, title_, band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  // The entries from the first visible one down to the bottom.
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, style_.SmallFont());
  int offset = metrics_.rowHeight;
  // An entry is drawn as soon as its top lies inside, so the last one may be cut off at the
  // bottom.
  for (int i = firstVisible_; i < count_ && offset < inner.Height(); ++i) {
    DrawEntry(dc, inner, i, offset);
    offset += onedaylist::EntryHeight(entries_[static_cast<size_t>(i)].Spannweite, metrics_);
  }
}

void COneDayCtrl::DrawEntry(HDC dc, const geo::Rect& inner, int index, int offset) {
  const CDayEntry& e = entries_[static_cast<size_t>(index)];
  const CViewStyle::Colours& c = style_.Colour();
  const bool selected = index == selected_;
  const bool done = e.Erledigt != 0;
  const onedaylist::EntryBoxes b = onedaylist::BoxesAt(inner, metrics_, offset, e.Spannweite, done);
  // The selection colour replaces the entry's own colour for the whole box.
  viewdraw::FillOutlined(dc, b.box, selected ? c.selection : e.Farbe);

  SetTextColor(dc, kBlack);
  // An entry without a start time leaves its time area blank.
  if (!e.Beginn.IsNone()) {
    viewdraw::TextIn(dc, onedaylist::StartText(e.Beginn), b.time, kWrap);
  }
  // Selection comes before done: a selected done entry is not grey.
  SetTextColor(dc, selected ? c.selectedText : done ? c.grey : kBlack);
  geo::Rect text = b.text;
  if (!e.Vorkommen.IsEmpty()) {
    // The mark is centred on the first text line, and the text then starts at the edge the call
    // returns. Only a copy of the text rectangle is moved, as b is needed again below.
    text.left = viewdraw::SeriesMark(dc, text.left, text.top + metrics_.lineHeight / 2, metrics_.lineHeight);
  }
  viewdraw::TextIn(dc, e.Text, text, kWrap | DT_END_ELLIPSIS);
  if (done && doneMark_.Handle()) {
    // Measured from the box's text edge: the mark's room counts as text.
    const int width = std::min<int>(fw::MeasureText(dc, e.Text).cx + (text.left - b.text.left), b.text.Width());
    // The width is that of the unwrapped text, limited to the box. A text of 80 with 14 for the
    // series mark makes 94, which a box 90 wide cuts to 90.
    doneMark_.Draw(dc, 0, onedaylist::DoneMarkX(b, metrics_, e.Spannweite, width), b.box.top);
  }
}

// ---- Input ----------------------------------------------------------------------------

void COneDayCtrl::OnSize(UINT type, int cx, int cy) {
  // The width decides how texts wrap, so any change of size makes the line counts stale.
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
  // Laid out now rather than in the next paint: a scroll bar that appears
  // or goes would make that paint come again.
  if (cx > 0 && cy > 0) EnsureLayout();
}

void COneDayCtrl::ScrollTo(int first) {
  // Brings the maximum up to date before it is used as the limit. An unchanged position ends the
  // call without a repaint, so scrolling at either end does not flicker.
  EnsureLayout();
  first = std::clamp(first, 0, maxFirstVisible_);
  if (first == firstVisible_) return;
  firstVisible_ = first;
  if (!Handle()) return;
  SetScrollPos(Handle(), SB_VERT, firstVisible_, TRUE);
  Invalidate(false);
  // Paints at once, so the list follows while the thumb is dragged.
  UpdateWindow();
}

void COneDayCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  switch (code) {
    case SB_LINEUP:
    // A page step moves by one entry, the same as a line step.
    case SB_PAGEUP:
      ScrollTo(firstVisible_ - 1);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      ScrollTo(firstVisible_ + 1);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(static_cast<int>(pos));
      break;
    default:
      break;
  }
}

bool COneDayCtrl::WheelBy(short delta) {
  const int before = firstVisible_;
  // One entry per message, whatever the size of delta: 120 and 360 both move by one. At the end of
  // the list nothing moves and the result is false.
  if (delta > 0) ScrollTo(firstVisible_ - 1);
  if (delta < 0) ScrollTo(firstVisible_ + 1);
  return firstVisible_ != before;
}

bool COneDayCtrl::OnMouseWheel(UINT, short delta, POINT) {
  WheelBy(delta);
  return true;
}

void COneDayCtrl::OnLButtonDown(UINT, POINT pt) {
  // Selection and title flag must be set before the button's own handling, because the parent
  // reads both when the click notification reaches it. A click on no entry clears the selection.
  selected_ = HitTest(pt);
  Invalidate(false);
  // The button's own handling: focus, the clicked and double-clicked notifications.
  Default();
}

void COneDayCtrl::OnRButtonDown(UINT, POINT pt) {
  selected_ = HitTest(pt);
  Invalidate(false);
  SetFocus(Handle());
  // The new selection is painted before the menu opens, since the menu runs its own message loop.
  UpdateWindow();
  if (menuId_ == 0) return;
  HWND owner = menuOwner_;
  // Without a set owner the commands go to the parent frame. If there is none either, no menu is
  // shown.
  if (!owner) {
    fw::CFrameWnd* frame = GetParentFrame();
    owner = frame ? frame->Handle() : nullptr;
  }
  if (!owner) return;
  // The click comes in client coordinates, while the menu is placed on the screen.
  ClientToScreen(Handle(), &pt);
  fw::CMenu::TrackContextMenu(menuId_, 0, pt, owner);
}

// ---- Printing ---------------------------------------------------------------------------

int COneDayCtrl::Print(HDC dc, const RECT& rect, bool frame) {
  // Printed in the order the list shows, even before its first paint.
  onedaylist::SortByStart(entries_.data(), count_);
  fw::CFont normal, bold, large;
  // Point sizes are worked out for the target device, so the text has the same size on paper at
  // any resolution.
  normal.CreatePointFont(CViewStyle::kFace, 9, dc);
  bold.CreateBoldOf(normal);
  large.CreatePointFont(CViewStyle::kFace, 12, dc);

  // Declared after the fonts and so ended before them: no font is destroyed while still selected.
  fw::CDcState state(dc);
  const geo::Rect r = fw::FromRect(rect);
  // Nothing can be drawn outside the given rectangle, which matters when several days share a
  // page.
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, large);
  // Each size is measured in the font selected just before, so the order of these steps matters:
  // the spaces and times in the large font, the letter in the normal one.
  const SIZE space = fw::MeasureText(dc, " ");
  const int fullTime = fw::MeasureText(dc, " 00:00-00:00 Uhr ").cx;
  const int compactTime = fw::MeasureText(dc, " 00:00  ").cx;
  SelectObject(dc, normal);
  const SIZE letter = fw::MeasureText(dc, "A");
  const onedaylist::PrintMetrics pm =
      onedaylist::MakePrintMetrics(space.cx, space.cy, fullTime, compactTime, letter.cx, letter.cy, r.Width());
  const onedaylist::PrintLayout pl = onedaylist::LayoutPrint(r, pm);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlack);
  SelectObject(dc, large);
  viewdraw::TextIn(dc, title_, pl.title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  if (frame) viewdraw::Outline(dc, pl.frame);

  SelectObject(dc, normal);
  // With a frame the boxes end above its bottom line.
  const int bottom = frame ? pl.frame.bottom - 1 : r.bottom;
  int printed = 0;
  int y = pl.listTop;
  for (int index : onedaylist::PrintOrder(entries_.data(), count_)) {
    const CDayEntry& e = entries_[static_cast<size_t>(index)];
    const geo::Rect textBox = onedaylist::PrintTextRect(r, pm, y);
    // The height decides whether the entry fits. With bottom 1000, y 900 and pm.f 10, a text 80
    // high reaches 991 and is printed, while one 90 high reaches 1001 and ends the list. Later,
    // shorter entries are not tried, so the printed ones are an unbroken run from the start of the
    // print order.
    const int w = WrappedHeight(dc, e.Text, textBox.Width());
    // What does not fit is left out rather than drawn over the next day.
    if (y + w + pm.f + 1 > bottom) break;
    viewdraw::FillPlain(dc, onedaylist::PrintBoxRect(r, pm, y, w), e.Farbe);
    viewdraw::TextIn(dc, e.Text, geo::Rect{textBox.left, y, textBox.right, y + w}, kWrap);
    const std::string time = onedaylist::PrintTimeText(e, pm.compact);
    if (!time.empty()) {
      viewdraw::TextIn(dc, time, onedaylist::PrintTimeRect(r, pm, y), DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The next entry starts below this one's text, so a longer text pushes the rest down.
    y += pm.c + w;
    ++printed;
  }
  return printed;
}

bool COneDayCtrl::PrintPage(const printing::DeviceFactory& device) {
  constexpr int kPortrait = 0;
  printing::CPrintJob job;
  // A given factory picks the device for portrait; an empty one leaves the choice to the job.
  const bool begun = device ? job.Begin(kTermineDocument, device(kPortrait)) : job.Begin(kTermineDocument, kPortrait);
  if (!begun || !job.NewPage()) return false;
  const geo::Rect p = job.PrintArea();
  // The number of printed entries is not used: a page that had to leave some out still counts as
  // printed. The result is false only when the job could not begin, open its page or end.
  Print(job.Dc(), fw::ToRect(p), false);
  return job.End();
}
