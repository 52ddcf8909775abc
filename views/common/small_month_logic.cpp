/*
 * Keeps the state of the small month and turns it, with measured character sizes, into rectangles,
 * colours and strings, without a device context. FitMetrics chooses the font and cell sizes,
 * ComputeLayout makes cells and arrows of them, and HitTest reads the same layout back. Two
 * numberings meet here: cells count from 0 at first_, the top left date, while day slots are
 * indexed by day of the month minus one. ScreenCellLook and PrintedCellLook translate from a cell
 * to its slot.
 */
#include "views/common/small_month_logic.h"

#include <cstdio>

namespace smallmonth {

namespace {

const char* const kDayNames[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Font sizes the fitting tries after 8 points roomy, all compact.
const int kCompactSizes[] = {80, 70, 60, 50, 40};

// Sum of the three colour channels, from 0 to 765.
int ColourSum(Colour c) {
  return static_cast<int>(c & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace

const char* DayName(int column) { return column >= 0 && column < 7 ? kDayNames[column] : ""; }

// ---- metrics ----------------------------------------------------------------

const char* FontFace(int fontTenths) { return fontTenths < 80 ? "Small Fonts" : "Ms Sans Serif"; }

// Sizes follow from one letter with integer rounding. A letter of 6 by 13 gives cells of 24 by 19
// roomy or 18 by 16 compact, and a title of 26 in both.
Metrics MakeMetrics(int fontTenths, bool compact, Size charSize) {
  Metrics m;
  m.fontTenths = fontTenths;
  m.compact = compact;
  m.charWidth = charSize.cx;
  m.charHeight = charSize.cy;
  if (compact) {
    m.cellHeight = charSize.cy * 5 / 4;
    m.cellWidth = 3 * charSize.cx;
  } else {
    m.cellHeight = charSize.cy * 3 / 2;
    m.cellWidth = 4 * charSize.cx;
  }
  m.titleHeight = 2 * charSize.cy;
  return m;
}

bool GridFits(const Metrics& m, Size client) {
  // Seven rows: the day names and six weeks. With roomy cells of 24 by 19 and a title of 26 the
  // grid needs 168 by 159.
  return 7 * m.cellWidth <= client.cx && m.titleHeight + 7 * m.cellHeight <= client.cy;
}

// Without autoFit the roomy 8 points are returned even if they do not fit. Otherwise the sizes are
// tried from large to small, and the last is returned whether it fits or not.
Metrics FitMetrics(bool autoFit, Size client, const MeasureCharFn& measure) {
  const Size eight = measure(kDefaultFontTenths);
  const Metrics roomy = MakeMetrics(kDefaultFontTenths, false, eight);
  if (!autoFit || GridFits(roomy, client)) return roomy;
  Metrics m;
  for (int tenths : kCompactSizes) {
    m = MakeMetrics(tenths, true, tenths == kDefaultFontTenths ? eight : measure(tenths));
    if (GridFits(m, client)) return m;
  }
  return m;  // 4 points compact
}

Size GridSize(const Metrics* m) {
  if (!m) return Size{80, 100};
  return Size{7 * m->cellWidth, m->titleHeight + 7 * m->cellHeight};
}

Size PreferredSize(const Metrics* m) {
  if (!m) return Size{209, 168};
  return Size{7 * m->cellWidth + 12, 9 * m->cellHeight};
}

// ---- the month and its days ---------------------------------------------

bool IsShowableDate(const CDatum& date) {
  // The empty check comes first, so an empty date is never compared. Both limits are included.
  return !date.IsEmpty() && date >= CDatum(1, 1, 2000) && date <= CDatum(1, 1, 2100);
}

CDatum FirstShownDate(const CDatum& monthDate) {
  if (monthDate.IsEmpty()) return CDatum();
  CDatum first(1, monthDate.GetMonth(), monthDate.GetYear());
  const int weekday = first.GetWeekday();  // 0 Monday
  // A month starting on a Monday goes back a whole week, so the first row always shows days of the
  // previous month. A Wednesday start (2) goes back 2 days, a Monday start 7, which puts day 1 in
  // cell 7.
  first.SubtractDays(weekday == 0 ? 7 : weekday);
  return first;
}

CSmallMonthState::CSmallMonthState() {
  selected_.SetToday();
  month_.SetToday();
  first_ = FirstShownDate(month_);
}

bool CSmallMonthState::ShowMonth(const CDatum& date) {
  if (!IsShowableDate(date)) return false;
  month_ = date;
  first_ = FirstShownDate(month_);
  // Only the flag is cleared. Count and colour stay, so the next MarkDay on a slot still compares
  // with its old colour unless ClearMarks has run.
  for (DaySlot& s : slots_) s.marked = false;
  return true;
}

SelectOutcome CSmallMonthState::SelectDate(const CDatum& date) {
  SelectOutcome out;
  // An empty date counts as inside the month, so clearing the selection works under the lock too.
  const bool inMonth =
      date.IsEmpty() || (date.GetMonth() == month_.GetMonth() && date.GetYear() == month_.GetYear());
  if (monthLock_ && !inMonth) return out;  // refused, but reported as done
  // Tests the first of the month, not the date itself: 15 January 2100 is past the limit, yet its
  // month can be shown.
  if (!inMonth && !IsShowableDate(CDatum(1, date.GetMonth(), date.GetYear()))) {
    // A date whose month cannot be shown would be selected out of sight.
    out.result = false;
    return out;
  }
  selected_ = date;
  out.changed = true;
  out.selected = true;
  if (!inMonth) out.monthShown = ShowMonth(CDatum(1, date.GetMonth(), date.GetYear()));
  return out;
}

bool CSmallMonthState::StepMonth(int months) {
  CDatum next = month_;
  if (months >= 0) {
    next.AddPeriod(0, months, 0);
  } else {
    next.SubtractPeriod(0, -months, 0);
  }
  // A step of 0 ends here, which keeps ShowMonth from clearing the marks for nothing.
  if (next == month_) return false;
  return ShowMonth(next);
}

void CSmallMonthState::MarkDay(int index, bool mark, Colour colour) {
  if (index < 0 || index >= kDaySlots) return;
  DaySlot& s = slots_[index];
  if (mark) {
    // The first mark sets the colour and a later one in another colour turns it into the conflict
    // colour. Two blue marks stay blue with a count of 2; a green third one makes a conflict.
    if (s.count == 0) {
      s.colour = colour;
    } else if (s.colour != colour) {
      s.colour = kConflictColour;
    }
    ++s.count;
    s.marked = true;
  } else {
    // Unmarking drops all marks of the day at once, whatever the count was.
    s.marked = false;
    s.count = 0;
    s.colour = kConflictColour;
  }
}

void CSmallMonthState::ClearMarks() {
  // Going through MarkDay also resets count and colour, which ShowMonth leaves in place.
  for (int i = 0; i < kDaySlots; ++i) MarkDay(i, false, kConflictColour);
}

void CSmallMonthState::SetRedText(int index, bool red) {
  if (index >= 0 && index < kDaySlots) slots_[index].red = red;
}

void CSmallMonthState::ClearRedText() {
  for (DaySlot& s : slots_) s.red = false;
}

const DaySlot& CSmallMonthState::Slot(int index) const {
  // Returned by reference for an index out of range, so it must outlive the call; it is static for
  // that reason.
  static const DaySlot kNone;
  return index >= 0 && index < kDaySlots ? slots_[index] : kNone;
}

std::string CSmallMonthState::Title() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s %04d", MonthName(month_.GetMonth()), month_.GetYear());
  return buffer;
}

CDatum CSmallMonthState::CellDate(int cell) const {
  if (cell < 0 || cell >= kCellCount) return CDatum();
  CDatum d = first_;
  d.AddDays(cell);
  return d;
}

bool CSmallMonthState::CellInMonth(int cell) const {
  const CDatum d = CellDate(cell);
  return !d.IsEmpty() && d.GetMonth() == month_.GetMonth() && d.GetYear() == month_.GetYear();
}

int CSmallMonthState::CellOf(const CDatum& date) const {
  if (date.IsEmpty() || first_.IsEmpty()) return -1;
  const int k = date.DaysSince(first_);
  // Accepted only if counting k days on from first_ leads back to the same date.
  return k >= 0 && k < kCellCount && CellDate(k) == date ? k : -1;
}

// Light marks get black text, darker ones white: full yellow adds up to 510 and gets black, full
// red to 255 and gets white.
bool BlackOnMark(Colour mark) { return ColourSum(mark) >= 492; }

// The selection wins over a mark, and the red-text flag wins over the mark's text colour. A day of
// another month returns early, so it shows neither mark nor selection.
CellLook ScreenCellLook(const CSmallMonthState& state, int cell) {
  CellLook look;
  const CDatum date = state.CellDate(cell);
  if (date.IsEmpty()) return look;
  look.text = std::to_string(date.GetDay());
  if (!state.CellInMonth(cell)) {
    // A hidden day keeps its text and is only given white as its colour.
    look.textColour = state.HideOtherDays() ? kWhite : kOtherMonthColour;
    return look;
  }
  const DaySlot& slot = state.Slot(date.GetDay() - 1);
  const bool selected = date == state.GetSelectedDate();
  if (selected) {
    look.box = true;
    look.fill = kSelectedColour;
    look.textColour = kWhite;
  } else if (slot.marked) {
    look.box = true;
    look.fill = slot.colour;
    look.textColour = BlackOnMark(slot.colour) ? kBlack : kWhite;
  }
  // A red number on the red selection would vanish; the selection keeps its
  // white number.
  if (slot.red && !selected) look.textColour = kHolidayColour;
  return look;
}

// ---- screen layout ------------------------------------------------------

int CellBoxInset(const Metrics& m) {
  const int inset = m.charWidth / 2;
  if (m.numberWidth <= 0) return inset;
  // Outline and one pixel of room on each side.
  const int room = (m.cellWidth - m.numberWidth - 4) / 2;
  // The box shrinks by half a letter, or less when the number needs the room. A cell of 18 with a
  // number of 12 and a letter of 6 leaves (18 - 12 - 4) / 2 = 1 instead of 3; it never goes below
  // 0.
  return room < inset ? (room > 0 ? room : 0) : inset;
}

Layout ComputeLayout(const Metrics& m, const geo::Rect& client, bool monthLock) {
  Layout l;
  const int w = m.charWidth, h = m.charHeight;
  l.inner = client.Inset(1, 1);
  // One pixel on each side is left for the frame that the painting fills around it.
  l.titleBand = geo::Rect{l.inner.left, l.inner.top, l.inner.right, l.inner.top + m.titleHeight - 3};
  // Centres the grid: an inner width of 180 with cells of 24 leaves 12, so 6 on the left.
  l.gridLeft = l.inner.left + (l.inner.Width() - 7 * m.cellWidth) / 2;
  const int namesTop = l.inner.top + m.titleHeight;
  for (int i = 0; i < 7; ++i) {
    l.dayNames[i] = geo::Rect{l.gridLeft + i * m.cellWidth, namesTop, l.gridLeft + (i + 1) * m.cellWidth, namesTop + h};
  }
  l.lineY = namesTop + h;
  // The day names take the first of the seven rows of the grid.
  const int cellsTop = namesTop + m.cellHeight;
  for (int k = 0; k < kCellCount; ++k) {
    const int col = k % 7, row = k / 7;
    l.cells[k] = geo::Rect{l.gridLeft + col * m.cellWidth, cellsTop + row * m.cellHeight,
                           l.gridLeft + (col + 1) * m.cellWidth, cellsTop + (row + 1) * m.cellHeight};
    // Cells adjoin and serve the hit test; the smaller boxes are for drawing. A click in the gap
    // between two boxes therefore still reaches a day.
    l.cellBoxes[k] = l.cells[k].Inset(CellBoxInset(m), h / 6);
  }
  l.arrows = !monthLock;
  if (l.arrows) {
    const int bw = 3 * w, bh = h * 5 / 4;
    // With letters of 6 by 13 the arrow box is 18 by 16 and sits 3 pixels below the inner top in a
    // title of 26.
    const int top = l.inner.top + (m.titleHeight - bh - 4) / 2;
    l.arrowRects[0] = geo::Rect{l.inner.left + w, top, l.inner.left + w + bw, top + bh};
    l.arrowRects[1] = geo::Rect{l.inner.right - w - bw, top, l.inner.right - w, top + bh};
    for (int i = 0; i < 2; ++i) {
      // The triangle covers 5 by 9 pixels, from x to x + 4 and y to y + 8, and is centred in the
      // arrow box.
      const int x = l.arrowRects[i].left + (bw - 5) / 2;
      const int y = l.arrowRects[i].top + (bh - 8) / 2;
      if (i == 0) {  // pointing left
        l.triangles[i][0] = Point{x, y + 4};
        l.triangles[i][1] = Point{x + 4, y};
        l.triangles[i][2] = Point{x + 4, y + 8};
      } else {
        l.triangles[i][0] = Point{x + 4, y + 4};
        l.triangles[i][1] = Point{x, y};
        l.triangles[i][2] = Point{x, y + 8};
      }
    }
  }
  return l;
}

Hit HitTest(const Layout& layout, Point pt) {
  Hit hit;
  // Under the month lock the arrow rectangles are not filled in, so they are tested only when
  // arrows is set.
  if (layout.arrows) {
    if (layout.arrowRects[0].Contains(pt.x, pt.y)) {
      hit.kind = HitKind::kLeftArrow;
      return hit;
    }
    if (layout.arrowRects[1].Contains(pt.x, pt.y)) {
      hit.kind = HitKind::kRightArrow;
      return hit;
    }
  }
  for (int k = 0; k < kCellCount; ++k) {
    if (layout.cells[k].Contains(pt.x, pt.y)) {
      hit.kind = HitKind::kCell;
      hit.cell = k;
      return hit;
    }
  }
  return hit;
}

// ---- printing one month -------------------------------------------------

PrintLayout ComputePrintLayout(int left, int top, int right, Size text) {
  PrintLayout p;
  const int w = text.cx, h = text.cy;
  // Every printed row has this height: a text height of 24 gives 40, and title, day names and six
  // weeks make 8 rows, 320 in all.
  const int b = h * 5 / 3;
  p.rowHeight = b;
  p.title = geo::Rect{left, top, right, top + b};
  p.gridLeft = left + (right - left - 7 * w) / 2;
  for (int i = 0; i < 7; ++i) {
    p.dayNames[i] = geo::Rect{p.gridLeft + i * w, top + b, p.gridLeft + (i + 1) * w, top + 2 * b};
  }
  p.lineFrom = Point{p.gridLeft, top + 2 * b};
  p.lineTo = Point{p.gridLeft + 7 * w, top + 2 * b};
  for (int k = 0; k < kCellCount; ++k) {
    const int col = k % 7, row = k / 7;
    p.cells[k] = geo::Rect{p.gridLeft + col * w, top + (row + 2) * b, p.gridLeft + (col + 1) * w, top + (row + 3) * b};
    p.markBoxes[k] = p.cells[k].Inset(w / 8, h / 6);
  }
  p.bottom = top + 8 * b;
  return p;
}

// Differs from the screen: days of other months are left out and the selection is ignored, so a
// selected day prints like any other.
PrintCellLook PrintedCellLook(const CSmallMonthState& state, int cell) {
  PrintCellLook look;
  // Also false for a cell out of range, so the date below is never empty.
  if (!state.CellInMonth(cell)) return look;
  const CDatum date = state.CellDate(cell);
  const DaySlot& slot = state.Slot(date.GetDay() - 1);
  look.printed = true;
  look.text = std::to_string(date.GetDay());
  if (slot.marked) {
    look.box = true;
    look.fill = slot.colour;
    look.textColour = BlackOnMark(slot.colour) ? kBlack : kWhite;
  }
  if (slot.red) look.textColour = kHolidayColour;
  return look;
}

}  // namespace smallmonth
