/*
 * Keeps a month's entries and draws, selects, scrolls and prints them as a grid of weeks. Two
 * caches stand between the entries and the screen: the cell table, which tells the entry on each
 * line of a day, and the layout metrics. Changing the entries or the month marks both stale
 * through Invalid, and the next paint, click or query that needs them rebuilds them. The selection
 * is a position in the table, not an entry, so a caller that refills the grid takes SelectedKey
 * before and calls ReselectEntry after.
 */
#include "views/month/month_ctrl.h"

#include <algorithm>

#include "framework/client_dc.h"
#include "framework/dc_state.h"
#include "framework/frame_wnd.h"
#include "framework/menu.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"
#include "res/resource.h"
#include "views/common/print_names.h"
#include "views/common/view_draw.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTickMask = RGB(128, 0, 128);
constexpr int kTickSize = 16;

}  // namespace

CLumidarMonthCtrl::CLumidarMonthCtrl() {
  entries_.reserve(monthgrid::kMaxEntries);
  month_.SetToday();
  first_ = monthgrid::FirstShownDate(month_);
}

bool CLumidarMonthCtrl::CreateOnControl(HWND page, int controlId) {
  HWND control = GetDlgItem(page, controlId);
  if (!control || !SubclassWindow(control)) return false;
  ModifyStyle(0, WS_VSCROLL);
  // Windows caches the frame, so the scroll bar style added above takes effect only through a call
  // with SWP_FRAMECHANGED; the other flags keep position, size and z-order.
  SetWindowPos(control, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  Invalid(true);
  return true;
}

// ---- Entries ----------------------------------------------------------------------

void CLumidarMonthCtrl::Invalid(bool repaint) {
  // Both flags fall together, and Layout fills the cells before it sets its own flag again. While
  // a window exists, a valid layout therefore implies a valid cell table; SelectAt relies on that.
  cellsValid_ = false;
  layoutValid_ = false;
  if (repaint && Handle()) Invalidate(false);
}

// The scroll position survives the change of month. No repaint is requested here, so the caller
// can add the new entries first and let the last call repaint.
void CLumidarMonthCtrl::SetMonth(const CDatum& month) {
  selectedCell_ = selectedLine_ = -1;
  selectedDate_.Clear();
  bandClicked_ = false;
  entries_.clear();
  month_ = month;
  first_ = monthgrid::FirstShownDate(month_);
  Invalid(false);
}

// The 0 returned means success and is not the new index, which is EntryCount() - 1. The order of
// adding matters: FillCells hands out a day's lines in that order.
int CLumidarMonthCtrl::AddEntry(const CDatum& start, const CDatum& end, const std::string& text, COLORREF colour,
                                int done, int nummer, int kind, bool repaint, int sortKey,
                                const CDatum& vorkommen) {
  if (EntryCount() >= monthgrid::kMaxEntries) return -1;
  monthgrid::MonthEntry e;
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Farbe = colour;
  e.Erledigt = done;
  e.Nummer = nummer;
  e.Art = kind;
  e.SortKey = sortKey;
  e.Vorkommen = vorkommen;
  entries_.push_back(std::move(e));
  Invalid(repaint);
  return 0;
}

// The index is the place in the entry list, which SortEntries can change, so an index kept from
// before a sort may name another entry.
bool CLumidarMonthCtrl::ChangeEntry(int index, const CDatum& start, const CDatum& end, const std::string& text,
                                    COLORREF colour, int done, int nummer, int kind, bool repaint,
                                    const CDatum& vorkommen) {
  if (index < 0 || index >= EntryCount()) return false;
  monthgrid::MonthEntry& e = entries_[static_cast<size_t>(index)];
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Farbe = colour;
  e.Erledigt = done;
  e.Nummer = nummer;
  e.Art = kind;
  e.Vorkommen = vorkommen;
  Invalid(repaint);
  return true;
}

// The slot stays in the list, so later entries keep their indexes, and it still counts towards the
// limit. The selection is compared before Invalid, while the table still describes what the user
// chose.
void CLumidarMonthCtrl::RemoveEntry(int index, bool repaint) {
  if (index < 0 || index >= EntryCount()) return;
  if (SelectedEntry() == index) selectedCell_ = selectedLine_ = -1;
  entries_[static_cast<size_t>(index)].Text.clear();
  Invalid(repaint);
}

// Unlike SetMonth this keeps the selected cell, line and date, which is what lets ReselectEntry
// find the entry again after a refill.
void CLumidarMonthCtrl::ClearEntries(bool repaint) {
  entries_.clear();
  Invalid(repaint);
}

// Entries move but the selected line number does not, so the same line may show a different entry
// afterwards.
void CLumidarMonthCtrl::SortEntries() {
  monthgrid::SortAppointments(entries_.data(), EntryCount());
  Invalid(true);
}

// The table depends on entries_ and first_ alone; code that changes either has to call Invalid, or
// old indexes stay in the cells.
void CLumidarMonthCtrl::EnsureCells() {
  if (cellsValid_) return;
  monthgrid::FillCells(entries_.data(), EntryCount(), first_, cells_);
  cellsValid_ = true;
}

const monthgrid::Cells& CLumidarMonthCtrl::Cells() {
  EnsureCells();
  return cells_;
}

// The result can also be kOverflow, which is no place in entries_, so callers check the range
// before using it as an index.
int CLumidarMonthCtrl::SelectedEntry() {
  if (selectedCell_ < 0 || selectedCell_ >= monthgrid::kCells || selectedLine_ < 0 ||
      selectedLine_ >= monthgrid::kLines) {
    return -1;
  }
  EnsureCells();
  return cells_[static_cast<size_t>(selectedCell_)][static_cast<size_t>(selectedLine_)];
}

// Built from kind, number and text instead of the index, because a refill may put the same entry
// at another place.
EntryKey CLumidarMonthCtrl::SelectedKey() {
  const int index = SelectedEntry();
  if (index < 0 || index >= EntryCount()) return EntryKey{};
  const monthgrid::MonthEntry& e = entries_[static_cast<size_t>(index)];
  if (!e.Shown()) return EntryKey{};
  return EntryKey{e.Art, e.Nummer, e.Text};
}

void CLumidarMonthCtrl::ReselectEntry(const EntryKey& key) {
  if (selectedCell_ < 0 || selectedCell_ >= monthgrid::kCells) return;
  if (!key.IsSet()) {
    // A free line stays selected while it is free; a line that shows
    // something now (an entry, the "Weitere..." mark) was not chosen.
    if (SelectedEntry() != monthgrid::kEmpty) selectedLine_ = -1;
  } else {
    EnsureCells();
    // Unselected before the search, so a day that no longer shows the entry ends with no line
    // selected. The first matching line wins.
    selectedLine_ = -1;
    const monthgrid::CellLines& lines = cells_[static_cast<size_t>(selectedCell_)];
    for (int line = 0; line < monthgrid::kLines; ++line) {
      const int index = lines[static_cast<size_t>(line)];
      if (index < 0 || index >= EntryCount()) continue;
      const monthgrid::MonthEntry& e = entries_[static_cast<size_t>(index)];
      if (key.Names(e.Art, e.Nummer, e.Text)) {
        selectedLine_ = line;
        break;
      }
    }
  }
  if (Handle()) Invalidate(false);
}

// Day 0 is first_, not the first of the month. An index outside the grid gives an empty date,
// which SelectAt uses to clear the selected date after a miss.
CDatum CLumidarMonthCtrl::DateOf(int dayIndex) const {
  if (dayIndex < 0 || dayIndex >= monthgrid::kCells) return CDatum();
  CDatum date = first_;
  date.AddDays(dayIndex);
  return date;
}

int CLumidarMonthCtrl::DayIndexOf(const CDatum& date) const {
  if (date.IsEmpty() || first_.IsEmpty()) return -1;
  const int day = date.DaysSince(first_);
  return day >= 0 && day < monthgrid::kCells ? day : -1;
}

// ---- Layout ------------------------------------------------------------------------

void CLumidarMonthCtrl::Layout(HDC dc, const RECT& client) {
  // The steps build on each other: the style is realized for this DC before its row height and
  // margin are read, and the scroll position is clamped once the number of visible rows is known,
  // since a taller window leaves a shorter range.
  EnsureCells();
  style_.Realize(dc);
  metrics_ = monthgrid::MakeGridMetrics(fw::FromRect(client), style_.RowHeight(), style_.Margin());
  scroll_ = monthgrid::ClampScroll(scroll_, metrics_.visibleRows);
  // Set before the scroll bar is touched: a bar that appears or goes resizes the client area and
  // can bring OnSize back in here, and that inner layout must have the last word on the flag.
  layoutValid_ = true;
  UpdateScrollBar();
}

void CLumidarMonthCtrl::UpdateScrollBar() {
  if (!Handle()) return;
  SCROLLINFO page{};
  // The page size is read back and handed on unchanged, so this call alters just the range and the
  // position.
  page.cbSize = sizeof(page);
  page.fMask = SIF_PAGE;
  GetScrollInfo(Handle(), SB_VERT, &page);
  fw::SetScrollBar(Handle(), SB_VERT, 0, monthgrid::ScrollMax(metrics_.visibleRows), page.nPage, scroll_);
}

// Without a window nothing is laid out and the metrics stay as they were. The client DC serves
// only for measuring; nothing is drawn on it.
void CLumidarMonthCtrl::EnsureLayout(HDC dc) {
  if (layoutValid_ || !Handle()) return;
  const RECT client = ClientRect();
  if (dc) {
    Layout(dc, client);
  } else {
    fw::CClientDC clientDc(Handle());
    Layout(clientDc, client);
  }
}

RECT CLumidarMonthCtrl::DayRect(int dayIndex) {
  // Has to come first, because a new layout may clamp scroll_, which the next line uses. With
  // scroll_ at 1, day 17 is in week 2 and so appears in row 1, column 3.
  EnsureLayout();
  const int row = dayIndex / monthgrid::kDaysPerWeek - scroll_;
  if (dayIndex < 0 || dayIndex >= monthgrid::kCells || row < 0 || row >= metrics_.visibleRows) return RECT{};
  return fw::ToRect(monthgrid::CellRect(metrics_, row, dayIndex % monthgrid::kDaysPerWeek));
}

RECT CLumidarMonthCtrl::BandRectOf(int dayIndex) {
  const RECT cell = DayRect(dayIndex);
  if (IsRectEmpty(&cell)) return cell;
  return fw::ToRect(monthgrid::BandRect(fw::FromRect(cell), metrics_.lineHeight));
}

RECT CLumidarMonthCtrl::BarRectOf(int dayIndex, int line) {
  const RECT cell = DayRect(dayIndex);
  if (IsRectEmpty(&cell)) return cell;
  return fw::ToRect(monthgrid::BarRect(fw::FromRect(cell), metrics_, line));
}

// ---- Painting ------------------------------------------------------------------------

void CLumidarMonthCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  const RECT& rc = dis.rcItem;
  // The area is the client inset by one pixel, so a client 700 wide gives area.right 699, and 699
  // + 1 matches again. A mismatch means the metrics belong to another size.
  if (!layoutValid_ || metrics_.area.right + 1 != rc.right || metrics_.area.bottom + 1 != rc.bottom) {
    Layout(dis.hDC, rc);
  }
  back_.PaintThrough(dis.hDC, rc, [this](HDC dc, const RECT& r) { Paint(dc, r); });
}

void CLumidarMonthCtrl::Paint(HDC dc, const RECT& client) {
  if (!style_.Realize(dc)) return;
  EnsureCells();
  // One empty string stands for the whole set: the weekday names are loaded together with the
  // overflow text, once per control.
  if (overflowText_.empty()) {
    overflowText_ = fw::LoadResString(IDS_WEITERE);
    for (int i = 0; i < monthgrid::kDaysPerWeek; ++i) {
      weekdayNames_[static_cast<size_t>(i)] = fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(i));
    }
  }
  if (!tick_.Handle()) tick_.CreateFromBitmap(IDB_HAKEN, kTickSize, kTickMask);

  fw::CDcState state(dc);
  const CViewStyle::Colours& c = style_.Colour();
  viewdraw::FillPlain(dc, fw::FromRect(client), c.timeColumnOff);
  SetBkMode(dc, TRANSPARENT);
  // Measured from the given rectangle rather than taken from metrics_, so the grid can be drawn
  // into a DC of another size. The scroll position is still the control's own.
  const monthgrid::GridMetrics g =
      monthgrid::MakeGridMetrics(fw::FromRect(client), style_.RowHeight(), style_.Margin());
  // Read once per paint, so the cells agree on today even if midnight passes meanwhile.
  CDatum today;
  today.SetToday();
  for (int row = 0; row < g.visibleRows; ++row) {
    for (int column = 0; column < monthgrid::kDaysPerWeek; ++column) DrawCell(dc, g, row, column, today);
  }
  // Drawn last because the bottom row may run past the client's edge and would otherwise cover the
  // frame.
  viewdraw::Outline(dc, fw::FromRect(client));
}

void CLumidarMonthCtrl::DrawCell(HDC dc, const monthgrid::GridMetrics& g, int row, int column, const CDatum& today) {
  const CViewStyle::Colours& c = style_.Colour();
  const geo::Rect cell = monthgrid::CellRect(g, row, column);
  const int day = monthgrid::DayIndexAt(row, column, scroll_);
  // The scroll range goes one row past the last week, so slots without a day occur. With four
  // visible rows and scroll 3, the bottom row starts at day 42, one past the last index 41.
  if (day >= monthgrid::kCells) {
    viewdraw::FillBox(dc, cell, style_.TimeColumnOffPen(), style_.TimeColumnOffBrush());
    return;
  }
  const CDatum date = DateOf(day);
  const bool shownMonth = date.GetMonth() == month_.GetMonth() && date.GetYear() == month_.GetYear();
  if (shownMonth) {
    viewdraw::FillBox(dc, cell, style_.AreaLinePen(), style_.AreaBrush());
  } else {
    viewdraw::FillBox(dc, cell, style_.AreaLineOffPen(), style_.AreaOffBrush());
  }
  // Today stands out by its bold day number; its entries keep the plain
  // font so their texts are cut no shorter than elsewhere.
  SelectObject(dc, date == today ? style_.SmallBoldFont() : style_.SmallFont());

  // The band follows the selected date, while DrawLine follows the selected cell and line. A click
  // on free space in a day therefore marks the band and no line.
  const bool selected = !selectedDate_.IsEmpty() && selectedDate_ == date;
  const geo::Rect band = monthgrid::BandRect(cell, g.lineHeight);
  viewdraw::FillPlain(dc, band, selected ? c.selection : shownMonth ? c.timeColumn : c.timeColumnOff);
  SetTextColor(dc, selected ? c.selectedText : kBlack);
  viewdraw::TextIn(dc, monthgrid::BandText(weekdayNames_[static_cast<size_t>(column)], date), band,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  SelectObject(dc, style_.SmallFont());
  for (int i = 0; i < monthgrid::kLines; ++i) DrawLine(dc, g, cell, day, i);
}

// A table value is kEmpty, kOverflow or an index, so both marks are dealt with before the value is
// used on entries_.
void CLumidarMonthCtrl::DrawLine(HDC dc, const monthgrid::GridMetrics& g, const geo::Rect& cell, int day, int line) {
  const int value = cells_[static_cast<size_t>(day)][static_cast<size_t>(line)];
  if (value == monthgrid::kEmpty) return;
  const CViewStyle::Colours& c = style_.Colour();
  const bool selected = selectedCell_ == day && selectedLine_ == line;
  if (value == monthgrid::kOverflow) {
    // The mark has no bar behind it, so the selection shows in the text colour instead of the
    // fill.
    SetTextColor(dc, selected ? c.selection : kBlack);
    const geo::Rect l = monthgrid::LineRect(cell, g.lineHeight, line);
    const geo::Rect text{cell.left + 2 * g.margin, l.top, cell.right - 2 * g.margin, l.bottom};
    viewdraw::TextIn(dc, overflowText_, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  const monthgrid::MonthEntry& e = entries_[static_cast<size_t>(value)];
  const bool done = e.Erledigt != 0;
  viewdraw::FillOutlined(dc, monthgrid::BarRect(cell, g, line), selected ? c.selection : e.Farbe);
  SetTextColor(dc, selected ? c.selectedText : done ? c.grey : kBlack);
  geo::Rect textBox = monthgrid::LineTextRect(cell, g, line, done);
  if (!e.Vorkommen.IsEmpty()) {
    // The series mark takes room at the left, and its return value becomes the new left edge. The
    // tick position below is reckoned from the same moved box.
    textBox.left = viewdraw::SeriesMark(dc, textBox.left, (textBox.top + textBox.bottom) / 2, g.lineHeight);
  }
  viewdraw::TextIn(dc, e.Text, textBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (done && tick_.Handle()) {
    // MeasureText gives the full width even when the text is drawn with an ellipsis, so it is
    // capped at the box. In a very narrow cell the box width can be negative, hence the lower
    // bound of 0 in the next line.
    const int width = std::min<int>(fw::MeasureText(dc, e.Text).cx, textBox.Width());
    const int x = monthgrid::TickX(textBox, std::max(width, 0), g.margin);
    const int y = textBox.top + (textBox.Height() - kTickSize) / 2;
    tick_.Draw(dc, 0, x, y);
  }
}

// ---- Input ----------------------------------------------------------------------------

void CLumidarMonthCtrl::OnSize(UINT type, int cx, int cy) {
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
  // Laid out now rather than in the next paint: a scroll bar that appears
  // or goes would make that paint come again.
  if (cx > 0 && cy > 0) EnsureLayout();
}

// Takes any number and clamps it, so thumb positions need no check. Returning early when nothing
// moved avoids a needless repaint; UpdateWindow paints at once so the grid keeps up with a dragged
// thumb.
void CLumidarMonthCtrl::ScrollTo(int weeks) {
  EnsureLayout();
  const int position = monthgrid::ClampScroll(weeks, metrics_.visibleRows);
  if (position == scroll_) return;
  scroll_ = position;
  if (!Handle()) return;
  SetScrollPos(Handle(), SB_VERT, scroll_, TRUE);
  Invalidate(false);
  UpdateWindow();
}

void CLumidarMonthCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  EnsureLayout();
  switch (code) {
    case SB_LINEUP:
    // A page moves one week, the same as a line.
    case SB_PAGEUP:
      if (monthgrid::CanScrollUp(scroll_)) ScrollTo(scroll_ - 1);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      if (monthgrid::CanScrollDown(scroll_, metrics_.visibleRows)) ScrollTo(scroll_ + 1);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(static_cast<int>(pos));
      break;
    default:
      break;
  }
}

// Moves one week per call however large the delta is. The old position is noted after
// EnsureLayout, so a clamp made by the layout does not count as a wheel movement.
bool CLumidarMonthCtrl::WheelBy(short delta) {
  EnsureLayout();
  const int before = scroll_;
  // Towards the user (negative) shows later weeks.
  if (delta < 0 && monthgrid::CanScrollDown(scroll_, metrics_.visibleRows)) {
    ScrollTo(scroll_ + 1);
  } else if (delta > 0 && monthgrid::CanScrollUp(scroll_)) {
    ScrollTo(scroll_ - 1);
  }
  return scroll_ != before;
}

bool CLumidarMonthCtrl::OnMouseWheel(UINT, short delta, POINT) {
  WheelBy(delta);
  return true;
}

void CLumidarMonthCtrl::SelectAt(POINT pt) {
  // Also brings up to date the cell table that HitLine reads. The two hit tests answer different
  // questions: a line counts only if it shows something, a date counts anywhere in its cell.
  EnsureLayout();
  const monthgrid::LineHit line = monthgrid::HitLine(metrics_, cells_, scroll_, pt.x, pt.y);
  const monthgrid::DateHit date = monthgrid::HitDate(metrics_, scroll_, pt.x, pt.y);
  selectedCell_ = line.cell;
  selectedLine_ = line.line;
  selectedDate_ = DateOf(date.dayIndex);
  bandClicked_ = date.dayIndex >= 0 && date.band;
  Invalidate(false);
}

void CLumidarMonthCtrl::OnLButtonDown(UINT, POINT pt) {
  // Selects before the button's own handling, so the parent finds the new selection when it reacts
  // to a notification.
  SelectAt(pt);
  // The button's own handling: focus, and the double click to the parent.
  Default();
}

void CLumidarMonthCtrl::OnRButtonDown(UINT, POINT pt) {
  SelectAt(pt);
  // Paints the new selection now, because the menu runs its own message loop and should open over
  // an up-to-date grid.
  UpdateWindow();
  if (menuId_ == 0) return;
  if (fw::CFrameWnd* frame = GetParentFrame()) {
    ClientToScreen(Handle(), &pt);
    fw::CMenu::TrackContextMenu(menuId_, 0, pt, frame->Handle());
  }
}

// ---- Printing ---------------------------------------------------------------------------

monthgrid::PrintedMonth CLumidarMonthCtrl::Printed() const {
  monthgrid::PrintedMonth m;
  // A borrowed pointer: the result is usable only while entries_ is neither changed nor destroyed.
  // DrawPrintedMonth uses it up within one call.
  m.entries = entries_.data();
  m.count = EntryCount();
  m.month = month_;
  m.today.SetToday();
  m.scroll = scroll_;
  for (int i = 0; i < monthgrid::kDaysPerWeek; ++i) {
    // Loaded anew, since the names cached by Paint may not exist yet when the month is printed
    // before it was ever drawn.
    m.weekdayNames[static_cast<size_t>(i)] = fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(i));
  }
  m.overflowText = fw::LoadResString(IDS_WEITERE);
  return m;
}

monthgrid::PrintGeometry CLumidarMonthCtrl::DrawPrintedMonth(HDC dc, const RECT& page) const {
  return monthgrid::DrawPrintedMonth(dc, page, Printed());
}

bool CLumidarMonthCtrl::Print(const printing::DeviceFactory& device) {
  constexpr int kLandscape = 1;
  printing::CPrintJob job;
  // With a factory the job gets the device it makes for landscape; without one it gets just the
  // orientation. The page must be started before drawing, and a failure at either step ends with
  // false.
  const bool begun = device ? job.Begin(kTermineDocument, device(kLandscape)) : job.Begin(kTermineDocument, kLandscape);
  if (!begun || !job.NewPage()) return false;
  const geo::Rect p = job.PrintArea();
  DrawPrintedMonth(job.Dc(), fw::ToRect(p));
  return job.End();
}
