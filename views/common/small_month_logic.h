#pragma once
// What the small month calendar computes without a window: its metrics and
// the automatic fitting of the font, the 42 cells from the first date shown,
// the month lock, hidden days, the day marks with their conflict colour, the
// red-text flags, the look of each cell, hit testing of days and arrows, the
// preferred size and the rectangles of a printed month. CSmallLumidarCtrl
// only draws what this computes and forwards the mouse.
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/datum.h"
#include "geometry/rect.h"

namespace smallmonth {

// 0x00BBGGRR, as the platform stores colours.
using Colour = std::uint32_t;

constexpr Colour kTitleColour = 0xB45A0A;      // RGB(10, 90, 180), white text
constexpr Colour kTitleTextColour = 0xFFFFFF;
constexpr Colour kBodyColour = 0xFFFFFF;
constexpr Colour kDayNameColour = 0x804000;    // RGB(0, 64, 128), names and their line
constexpr Colour kDayNumberColour = 0x000000;
constexpr Colour kOtherMonthColour = 0xA0A0A0;
constexpr Colour kSelectedColour = 0x0000FF;   // fill, white number
constexpr Colour kHolidayColour = 0x0000FF;    // red-text flag
constexpr Colour kArrowColour = 0xE0FFFF;
constexpr Colour kConflictColour = 0xE0FFFF;   // marks of different colours on one day
constexpr Colour kOutlineColour = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

constexpr int kCellCount = 42;
constexpr int kDaySlots = 31;        // index = day - 1
constexpr int kDefaultFontTenths = 80;
constexpr int kSmallestFontTenths = 40;

// "Mo" .. "So".
const char* DayName(int column);

struct Size {
  int cx = 0, cy = 0;
  bool operator==(const Size& o) const { return cx == o.cx && cy == o.cy; }
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// ---- metrics ----------------------------------------------------------------

// "Small Fonts" below 8 points, "Ms Sans Serif" otherwise.
const char* FontFace(int fontTenths);

struct Metrics {
  int fontTenths = kDefaultFontTenths;
  bool compact = false;
  int charWidth = 0;   // w: width of "A"
  int charHeight = 0;  // h: height of "A"
  int cellWidth = 0;
  int cellHeight = 0;
  int titleHeight = 0;
  // Width of the widest day number in the font; 0 when not measured.
  int numberWidth = 0;
  bool operator==(const Metrics& o) const {
    return fontTenths == o.fontTenths && compact == o.compact && charWidth == o.charWidth &&
           charHeight == o.charHeight && cellWidth == o.cellWidth && cellHeight == o.cellHeight &&
           titleHeight == o.titleHeight && numberWidth == o.numberWidth;
  }
};

// Roomy: cells 4 w by h * 3/2; compact: 3 w by h * 5/4; the title 2 h.
Metrics MakeMetrics(int fontTenths, bool compact, Size charSize);

// Size of "A" in the font of the size (tenths of a point).
using MeasureCharFn = std::function<Size(int fontTenths)>;

// Without fitting: roomy at 8 points. With fitting: 8 points roomy, then
// compact at 8, 7, 6, 5 and 4 points; the first whose grid fits the client
// area, else 4 points compact.
Metrics FitMetrics(bool autoFit, Size client, const MeasureCharFn& measure);
bool GridFits(const Metrics& m, Size client);

// 7 cell widths by the title and 7 cell heights; 80 by 100 without metrics.
Size GridSize(const Metrics* metrics);
// 7 cell widths + 12 by 9 cell heights; 209 by 168 without metrics.
Size PreferredSize(const Metrics* metrics);

// ---- the month and its days ---------------------------------------------

// ShowMonth takes dates from 1 January 2000 to 1 January 2100.
bool IsShowableDate(const CDatum& date);
// The Monday before the first of the date's month; a week earlier when the
// first is a Monday, so the month never starts in the top row.
CDatum FirstShownDate(const CDatum& monthDate);

// Mark count, colour and flags of one day of the month (slot = day - 1).
struct DaySlot {
  bool marked = false;
  bool red = false;
  int count = 0;
  Colour colour = kConflictColour;
};

// What a call changed, for the control to repaint and tell its parent.
struct SelectOutcome {
  bool result = true;        // SelectDate's return value
  bool changed = false;      // the selection moved: repaint
  bool monthShown = false;   // another month is shown (parent gets 0x485)
  bool selected = false;     // a selection was made (parent gets 0x484 when asked)
};

// The state of one small month calendar; everything but the window.
class CSmallMonthState {
 public:
  // Selected date and month date today.
  CSmallMonthState();

  // Refused (false) outside IsShowableDate. Clears the 31 mark flags; the
  // colours, counts and red-text flags stay.
  bool ShowMonth(const CDatum& date);
  // With the month lock on, a date of another month is refused (result
  // true, nothing changes). An empty date clears the selection. A date of
  // another month shows the first of its month; when that month cannot be
  // shown the date is refused (false) and nothing changes.
  SelectOutcome SelectDate(const CDatum& date);

  // The month before or after (same day number); false when refused.
  bool StepMonth(int months);

  // Index 0 to 30 (day - 1); others are ignored. A mark raises the count;
  // the first sets the colour, a further one with another colour gives
  // kConflictColour. Clearing resets the count to 0 and the colour.
  void MarkDay(int index, bool mark, Colour colour);
  void ClearMarks();  // every slot unmarked
  void SetRedText(int index, bool red);
  void ClearRedText();
  const DaySlot& Slot(int index) const;  // an empty slot outside 0..30

  const CDatum& GetSelectedDate() const { return selected_; }
  const CDatum& GetMonthDate() const { return month_; }
  const CDatum& GetFirstShownDate() const { return first_; }
  int Month() const { return month_.GetMonth(); }
  int Year() const { return month_.GetYear(); }
  // "März 2004".
  std::string Title() const;

  // Date of cell 0..41.
  CDatum CellDate(int cell) const;
  bool CellInMonth(int cell) const;
  // The cell of a date, -1 when it is not shown.
  int CellOf(const CDatum& date) const;

  void SetMonthLock(bool on) { monthLock_ = on; }
  bool MonthLock() const { return monthLock_; }
  void SetHideOtherDays(bool on) { hideOther_ = on; }
  bool HideOtherDays() const { return hideOther_; }

 private:
  CDatum selected_;
  CDatum month_;
  CDatum first_;
  DaySlot slots_[kDaySlots];
  bool monthLock_ = false;
  bool hideOther_ = false;
};

// A marked day's number: black when red + green + blue of the mark colour is
// 492 or more, white below.
bool BlackOnMark(Colour mark);

// How one cell is drawn on screen.
struct CellLook {
  std::string text;          // "%d"
  bool box = false;          // filled, black outline
  Colour fill = kBodyColour;
  Colour textColour = kDayNumberColour;
};
CellLook ScreenCellLook(const CSmallMonthState& state, int cell);

// ---- screen layout ------------------------------------------------------

struct Layout {
  geo::Rect inner;      // the client rectangle less the frame
  geo::Rect titleBand;  // title height - 3 high
  int gridLeft = 0;
  geo::Rect dayNames[7];
  int lineY = 0;                    // the line under the day names
  geo::Rect cells[kCellCount];      // for hit testing
  geo::Rect cellBoxes[kCellCount];  // drawn: shrunk by w/2 (less when the
                                    // widest number would not fit) and h/6
  bool arrows = false;              // without the month lock
  geo::Rect arrowRects[2];          // left, right
  Point triangles[2][3];            // the black triangles in them
};

// Horizontal inset of a cell's box: w/2, or less so that the widest number
// keeps a pixel between itself and the outline (compact cells of fonts
// whose digits are wide).
int CellBoxInset(const Metrics& m);

Layout ComputeLayout(const Metrics& m, const geo::Rect& client, bool monthLock);

enum class HitKind { kNone, kLeftArrow, kRightArrow, kCell };
struct Hit {
  HitKind kind = HitKind::kNone;
  int cell = -1;
};
// Arrows first (when shown), then the first cell containing the point.
Hit HitTest(const Layout& layout, Point pt);

// ---- printing one month -------------------------------------------------

// w and h: width and height of "AbqD" in the printer's 10-point font.
struct PrintLayout {
  int rowHeight = 0;  // b = h * 5/3
  geo::Rect title;    // (left, top, right, top + b)
  int gridLeft = 0;
  geo::Rect dayNames[7];
  Point lineFrom, lineTo;
  geo::Rect cells[kCellCount];
  geo::Rect markBoxes[kCellCount];  // inset w/8 left and right, h/6 top and bottom
  int bottom = 0;                   // a month always takes 8 rows
};
PrintLayout ComputePrintLayout(int left, int top, int right, Size textSize);

// How a printed cell looks; only days of the month are printed and the
// selection is not.
struct PrintCellLook {
  bool printed = false;
  std::string text;
  bool box = false;
  Colour fill = kWhite;
  Colour textColour = kBlack;
};
PrintCellLook PrintedCellLook(const CSmallMonthState& state, int cell);

}  // namespace smallmonth
