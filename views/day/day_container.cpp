/*
 * Keeps a day's entries in one array and shows them through two child windows, the strip for
 * all-day entries and the grid for the others, which share the array, the style and the selection
 * by pointer. Adding, changing, removing and clearing entries only marks the layouts invalid; the
 * next DrawItem or EnsureLayout measures the style, counts the all-day entries and places both
 * children. Add does not repaint, so a fill becomes visible through Refresh. SelectedKey before a
 * refill and ReselectEntry after it carry the selection over.
 */
#include "views/day/day_container.h"

#include "framework/client_dc.h"
#include "framework/rect.h"
#include "printing/print_job.h"
#include "res/resource.h"
#include "views/common/view_draw.h"

namespace {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL;

// The children need RDW_ALLCHILDREN, since the container clips them out of its own painting.
// Nothing is drawn at once; the windows repaint with their next paint message.
void Repaint(HWND hwnd) {
  if (hwnd) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace

CLumidarDayContainer::CLumidarDayContainer() {
  // Both children get the same addresses before their windows exist, so the array, style and
  // selection must stay in place as long as the children live.
  strip_.SetData(entries_.data(), &style_, &selection_);
  grid_.SetData(entries_.data(), &style_, &selection_);
  MapReflectedControl(BN_CLICKED, &CLumidarDayContainer::SwallowClick);
}

CLumidarDayContainer::~CLumidarDayContainer() {
  // The children point into this object: they go first.
  grid_.DestroyWindow();
  strip_.DestroyWindow();
}

bool CLumidarDayContainer::CreateOnControl(HWND page, int controlId) {
  HWND control = GetDlgItem(page, controlId);
  if (!control || !SubclassWindow(control)) return false;
  ModifyStyle(0, WS_CLIPCHILDREN);
  // A placeholder size; Layout moves both children to their real places.
  const RECT initial{0, 0, 100, 100};
  if (!strip_.Create("", kChildStyle, initial, Handle(), IDC_TAG_GANZTAG)) return false;
  if (!grid_.Create("", kChildStyle, initial, Handle(), IDC_TAG_RASTER)) return false;
  InvalidateLayouts();
  return true;
}

void CLumidarDayContainer::SetContextMenu(UINT menuId) {
  strip_.SetContextMenu(menuId);
  grid_.SetContextMenu(menuId);
}

void CLumidarDayContainer::InvalidateLayouts() {
  layoutValid_ = false;
  grid_.InvalidateLayout();
  strip_.InvalidateLayout();
}

// Both children index the same array, so they must learn of each change of count_ together.
void CLumidarDayContainer::SetCounts() {
  grid_.SetCount(count_);
  strip_.SetCount(count_);
}

void CLumidarDayContainer::Fill(CDayEntry& e, const CZeit& start, const CZeit& end, const std::string& text,
                                int symbol, COLORREF box, COLORREF bar, int recordNumber, int kind,
                                const CDatum& vorkommen) {
  e.Beginn = start;
  e.Ende = end;
  e.Text = text;
  e.Symbol = symbol;
  e.Farbe = box;
  e.BalkenFarbe = bar;
  e.Dnr = recordNumber;
  e.Art = kind;
  e.Vorkommen = vorkommen;
}

void CLumidarDayContainer::Clear() {
  for (CDayEntry& e : entries_) e.Clear();
  count_ = 0;
  SetCounts();
  InvalidateLayouts();
  Repaint(Handle());
}

// Returns 0 when added and -1 when the array is full, not the new index, which is the count before
// the call.
int CLumidarDayContainer::Add(const CZeit& start, const CZeit& end, const std::string& text, int symbol,
                              COLORREF box, COLORREF bar, int recordNumber, int kind, const CDatum& vorkommen) {
  if (count_ >= dayview::kMaxEntries) return -1;
  CDayEntry& e = entries_[static_cast<size_t>(count_)];
  // Fill writes only the fields it is given, so a slot used by an earlier fill is cleared first.
  e.Clear();
  Fill(e, start, end, text, symbol, box, bar, recordNumber, kind, vorkommen);
  ++count_;
  SetCounts();
  InvalidateLayouts();
  return 0;
}

// Returns 1 when changed and 0 for an index outside the fill, unlike Add, where 0 means success.
int CLumidarDayContainer::Change(int index, const CZeit& start, const CZeit& end, const std::string& text,
                                 int symbol, COLORREF box, COLORREF bar, int recordNumber, int kind,
                                 const CDatum& vorkommen) {
  if (index < 0 || index >= count_) return 0;
  Fill(entries_[static_cast<size_t>(index)], start, end, text, symbol, box, bar, recordNumber, kind, vorkommen);
  InvalidateLayouts();
  Repaint(Handle());
  return 1;
}

// Only the text is emptied; the slot stays and count_ does not shrink, so the indices of the other
// entries hold. With three entries, removing index 1 leaves index 2 valid, and RecordNumberOf(1)
// still returns the old number.
int CLumidarDayContainer::Remove(int index) {
  if (index < 0 || index >= count_) return 0;
  entries_[static_cast<size_t>(index)].Text.clear();
  if (selection_.Index == index) {
    selection_.Zeile = -1;
    selection_.Index = -1;
  }
  InvalidateLayouts();
  Repaint(Handle());
  return 1;
}

// An unset key stands for no selected entry, a free row or an entry no longer shown.
EntryKey CLumidarDayContainer::SelectedKey() const {
  const int index = selection_.Index;
  if (index < 0 || index >= count_ || !entries_[static_cast<size_t>(index)].Shown()) return EntryKey{};
  return KeyOfEntry(entries_[static_cast<size_t>(index)]);
}

// Finds the entry by key because a refill may give it another index: one selected at index 2 that
// comes back at index 0 is selected there. An entry that is gone clears the whole selection.
void CLumidarDayContainer::ReselectEntry(const EntryKey& key) {
  if (!key.IsSet()) {
    // A selected free row stays; an entry index of the old fill means nothing now.
    selection_.Index = -1;
  } else {
    const int index = FindKeyedEntry(entries_.data(), count_, key);
    selection_.Index = index;
    if (index < 0) {
      selection_.Zeile = -1;
      selection_.Ganztag = 0;
    } else if ((selection_.Ganztag != 0) != entries_[static_cast<size_t>(index)].IsAllDay()) {
      // It moved between the strip and the grid: selected where it shows now.
      selection_.Ganztag = selection_.Ganztag ? 0 : 1;
      // The row belonged to the other window and has no meaning in this one.
      selection_.Zeile = -1;
    }
  }
  Repaint(Handle());
}

int CLumidarDayContainer::RecordNumberOf(int index) const {
  return index >= 0 && index < count_ ? entries_[static_cast<size_t>(index)].Dnr : -1;
}

int CLumidarDayContainer::KindOf(int index) const {
  return index >= 0 && index < count_ ? entries_[static_cast<size_t>(index)].Art : -1;
}

void CLumidarDayContainer::SetWorkingHours(const CZeit& begin, const CZeit& end) {
  grid_.SetRowFlags(dayview::WorkingHoursRows(begin, end));
  grid_.InvalidateLayout();
  Repaint(Handle());
}

// The container's layout has to run before the grid's, as it hands the grid its metrics and size;
// VisibleRows is read only after both.
void CLumidarDayContainer::ScrollToWorkingHours(const CZeit& begin, const CZeit& end) {
  if (!grid_.Handle()) return;
  // Before the first paint the rows are not measured yet: lay out now, so
  // a freshly opened page starts at the working hours too.
  EnsureLayout();
  grid_.EnsureLayout();
  // Without a row height, as when the style could not be realised, there is no scroll target to
  // work out.
  if (grid_.Metrics().rowHeight <= 0) return;
  grid_.SetFirstRow(dayview::WorkingHoursScrollTarget(begin.GetMinutes(), end.GetMinutes(), grid_.VisibleRows()));
}

void CLumidarDayContainer::Refresh() {
  InvalidateLayouts();
  Repaint(Handle());
}

void CLumidarDayContainer::EnsureLayout(HDC dc) {
  if (layoutValid_ || !Handle()) return;
  if (dc) {
    Layout(dc);
  } else {
    fw::CClientDC clientDc(Handle());
    Layout(clientDc);
  }
}

void CLumidarDayContainer::Layout(HDC dc) {
  // Set before the work, so a nested EnsureLayout returns at once, and a style that fails to
  // realise is not tried again until something invalidates the layout.
  layoutValid_ = true;
  if (style_.Realize(dc)) {
    const dayview::Metrics m = dayview::StyleMetrics(style_);
    strip_.SetMetrics(m);
    grid_.SetMetrics(m);
  }
  // Counted before placing, because the number of all-day entries goes into the split between
  // strip and grid and decides whether the strip shows.
  allDayCount_ = dayview::CountAllDay(entries_.data(), count_);
  strip_.SetAllDayCount(allDayCount_);
  const RECT rc = ClientRect();
  const dayview::ContainerLayout placed = dayview::LayoutContainer(fw::FromRect(rc), allDayCount_, style_.RowHeight());
  if (grid_.Handle()) grid_.MoveWindow(fw::ToRect(placed.grid));
  if (strip_.Handle()) {
    strip_.MoveWindow(fw::ToRect(placed.strip));
    strip_.ShowWindow(placed.stripVisible ? SW_SHOWNA : SW_HIDE);
  }
}

void CLumidarDayContainer::DrawItem(const DRAWITEMSTRUCT& dis) {
  // Uses the DC of the running paint, so no other one has to be fetched.
  if (!layoutValid_) Layout(dis.hDC);
  viewdraw::Outline(dis.hDC, fw::FromRect(dis.rcItem));
}

void CLumidarDayContainer::OnSize(UINT type, int cx, int cy) {
  // Only marks the layout; the children move at the next paint or EnsureLayout.
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
}

// The wheel over the container scrolls the grid, and the message counts as handled even before the
// grid exists.
bool CLumidarDayContainer::OnMouseWheel(UINT, short delta, POINT) {
  if (grid_.Handle()) grid_.WheelBy(delta);
  return true;
}

dayview::PrintedPage CLumidarDayContainer::DrawPrintedDay(HDC dc, const RECT& page, const std::string& title) {
  // The grid's columns of its last layout; when the entries changed since,
  // the same layout computed now.
  const int columns = grid_.LayoutValid() ? grid_.Columns() : dayview::LayoutColumns(entries_.data(), count_);
  dayview::PrintedDay day;
  day.entries = entries_.data();
  day.count = count_;
  day.columns = columns;
  // Counted afresh, since allDayCount_ dates from the last layout and entries may have been added
  // since.
  day.allDayCount = dayview::CountAllDay(entries_.data(), count_);
  day.offRows = grid_.RowFlags();
  day.colours = style_.Colour();
  return dayview::DrawPrintedDay(dc, page, title, day);
}

// The whole day goes on a single page. The result is 1 only when the start, the page and the end
// all succeed, otherwise 0.
int CLumidarDayContainer::Print(const std::string& title, const printing::DeviceFactory& device) {
  printing::CPrintJob job;
  const bool begun =
      device ? job.Begin(title, device(printing::kPortrait)) : job.Begin(title, printing::kPortrait);
  if (!begun || !job.NewPage()) return 0;
  const geo::Rect area = job.PrintArea();
  DrawPrintedDay(job.Dc(), fw::ToRect(area), title);
  // A spooler that refuses the end has not printed the day.
  return job.End() ? 1 : 0;
}
