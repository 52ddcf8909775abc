/*
 * Paints and prints a month grid and handles its mouse input on top of state_, which holds the
 * dates and day marks. Two flags order the work: metricsValid_ says that font and cell sizes are
 * current, laidOut_ that layout_ matches the last paint. Paint brings both up to date before
 * drawing, so a setter only clears a flag and invalidates the window. Clicks, the cursor and the
 * rectangle getters rely on laidOut_ and do nothing of their own until a paint has set it.
 */
#include "views/common/small_month_ctrl.h"

#include <string>

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "res/resource.h"
#include "views/common/view_draw.h"

using namespace smallmonth;

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

void FillSolid(HDC dc, const geo::Rect& r, Colour colour) {
  fw::CBrush brush = fw::MakeSolidBrush(colour);
  RECT rc = fw::ToRect(r);
  FillRect(dc, &rc, brush);
}

// Filled in one colour, outlined in another.
void Box(HDC dc, const geo::Rect& r, Colour fill, Colour outline) {
  // Brush and pen are declared before their selections, so by reverse destruction they outlive
  // them.
  fw::CBrush brush = fw::MakeSolidBrush(fill);
  fw::CPen pen = fw::MakePen(PS_SOLID, 1, outline);
  fw::CSelectObject b(dc, brush);
  fw::CSelectObject p(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void Text(HDC dc, const std::string& text, const geo::Rect& r, Colour colour) {
  SetTextColor(dc, colour);
  viewdraw::TextIn(dc, text, r, kCentred);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, Colour colour) {
  fw::CPen pen = fw::MakePen(PS_SOLID, 1, colour);
  fw::CSelectObject p(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  // LineTo leaves out the end point itself.
  LineTo(dc, x2, y2);
}

}  // namespace

CSmallLumidarCtrl::CSmallLumidarCtrl() = default;

bool CSmallLumidarCtrl::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  // Set only after subclassing succeeded; a false return leaves the setting as it was.
  SetAutoDelete(true);
  return true;
}

// ---- state ------------------------------------------------------------------

void CSmallLumidarCtrl::Notify(UINT message) {
  if (!Handle()) return;
  HWND parent = GetParentHwnd();
  // SendMessageW returns only after the parent has handled the message. The parent may query the
  // control meanwhile, so state_ must be updated before Notify is called.
  if (parent) SendMessageW(parent, message, static_cast<WPARAM>(GetId()), reinterpret_cast<LPARAM>(Handle()));
}

void CSmallLumidarCtrl::Repaint() {
  // No background erase is needed, since Paint fills the whole client area.
  if (Handle()) Invalidate(false);
}

bool CSmallLumidarCtrl::ShowMonth(const CDatum& date) {
  // A date in the month already shown also passes: the marks are cleared and the parent is told
  // again.
  if (!state_.ShowMonth(date)) return false;
  Notify(kMonthShownMessage);
  Repaint();
  return true;
}

bool CSmallLumidarCtrl::SelectDate(const CDatum& date, bool notify) {
  const SelectOutcome out = state_.SelectDate(date);
  // The month message goes out before the day message, so the parent knows the new month when it
  // hears of the day.
  if (out.monthShown) Notify(kMonthShownMessage);
  if (out.changed) Repaint();
  if (notify && out.selected) Notify(kDayClickedMessage);
  return out.result;
}

void CSmallLumidarCtrl::MarkDay(int index, bool mark, COLORREF colour) { state_.MarkDay(index, mark, colour); }

void CSmallLumidarCtrl::ClearMarks() { state_.ClearMarks(); }

void CSmallLumidarCtrl::SetRedText(int index, bool red) { state_.SetRedText(index, red); }

void CSmallLumidarCtrl::ClearRedText() { state_.ClearRedText(); }

void CSmallLumidarCtrl::Refresh() { Repaint(); }

void CSmallLumidarCtrl::SetAutoFit(bool on) {
  autoFit_ = on;
  // The choice of font depends on this flag, so the sizes are measured again at the next paint or
  // size query.
  metricsValid_ = false;
  Repaint();
}

void CSmallLumidarCtrl::SetMonthLock(bool on) {
  state_.SetMonthLock(on);
  // The lock decides whether arrows exist, which changes the layout but not the metrics. Until the
  // next paint, clicks find no target.
  laidOut_ = false;
  Repaint();
}

void CSmallLumidarCtrl::SetHideOtherDays(bool on) {
  state_.SetHideOtherDays(on);
  Repaint();
}

void CSmallLumidarCtrl::EnsureMetrics() {
  // Leaves metricsValid_ false when there is no window or no device context; the size getters then
  // pass null and receive fixed sizes.
  if (metricsValid_ || !Handle()) return;
  HDC dc = GetDC(Handle());
  if (!dc) return;
  UpdateMetrics(dc, ClientRect());
  ReleaseDC(Handle(), dc);
}

SIZE CSmallLumidarCtrl::GetPreferredSize() {
  EnsureMetrics();
  const Size s = PreferredSize(metricsValid_ ? &metrics_ : nullptr);
  return SIZE{s.cx, s.cy};
}

SIZE CSmallLumidarCtrl::GetGridSize() {
  EnsureMetrics();
  const Size s = GridSize(metricsValid_ ? &metrics_ : nullptr);
  return SIZE{s.cx, s.cy};
}

RECT CSmallLumidarCtrl::CellRect(int cell) const {
  if (!laidOut_ || cell < 0 || cell >= kCellCount) return RECT{};
  return fw::ToRect(layout_.cells[cell]);
}

RECT CSmallLumidarCtrl::ArrowRect(int index) const {
  if (!laidOut_ || !layout_.arrows || index < 0 || index > 1) return RECT{};
  return fw::ToRect(layout_.arrowRects[index]);
}

// ---- painting -----------------------------------------------------------

void CSmallLumidarCtrl::UpdateMetrics(HDC dc, const RECT& client) {
  // Creates a temporary font of the given size in tenths of a point (80 is 8 points) and measures
  // one letter. FitMetrics calls it once for each size it tries.
  auto measure = [dc](int tenths) {
    fw::CFont font;
    font.CreatePointFont(FontFace(tenths), tenths / 10.0, dc);
    fw::CSelectObject selected(dc, font);
    const SIZE a = fw::MeasureText(dc, "A");
    return Size{a.cx, a.cy};
  };
  metrics_ = FitMetrics(autoFit_, Size{client.right - client.left, client.bottom - client.top}, measure);
  font_.CreatePointFont(FontFace(metrics_.fontTenths), metrics_.fontTenths / 10.0, dc);
  {
    // The widest day number in the chosen font decides how far CellBoxInset may narrow a cell's
    // box.
    fw::CSelectObject selected(dc, font_);
    for (int day = 1; day <= kDaySlots; ++day) {
      const int width = fw::MeasureText(dc, std::to_string(day)).cx;
      if (width > metrics_.numberWidth) metrics_.numberWidth = width;
    }
  }
  metricsValid_ = true;
  laidOut_ = false;
}

void CSmallLumidarCtrl::Paint(HDC dc, const RECT& client) {
  if (!metricsValid_ || !font_) UpdateMetrics(dc, client);
  // Computed afresh at each paint, so layout_ follows the rectangle given here, and later hit
  // tests use the same one.
  layout_ = ComputeLayout(metrics_, fw::FromRect(client), state_.MonthLock());
  laidOut_ = true;
  const Layout& l = layout_;

  fw::CDcState saved(dc);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, font_);

  // Frame, title band, body.
  FillSolid(dc, fw::FromRect(client), kOutlineColour);
  // The inner rectangle is one pixel smaller on each side, so a rim of the outline colour remains
  // as the frame.
  FillSolid(dc, l.inner, kBodyColour);
  FillSolid(dc, l.titleBand, kTitleColour);
  Text(dc, state_.Title(), l.titleBand, kTitleTextColour);

  for (int i = 0; i < 7; ++i) Text(dc, DayName(i), l.dayNames[i], kDayNameColour);
  Line(dc, l.gridLeft, l.lineY, l.gridLeft + 7 * metrics_.cellWidth, l.lineY, kDayNameColour);

  for (int k = 0; k < kCellCount; ++k) {
    const CellLook look = ScreenCellLook(state_, k);
    if (look.box) Box(dc, l.cellBoxes[k], look.fill, kOutlineColour);
    Text(dc, look.text, l.cellBoxes[k], look.textColour);
  }

  if (l.arrows) {
    fw::CBrush black = fw::MakeSolidBrush(kBlack);
    fw::CPen blackPen = fw::MakePen(PS_SOLID, 1, kBlack);
    for (int i = 0; i < 2; ++i) {
      Box(dc, l.arrowRects[i], kArrowColour, kOutlineColour);
      POINT tri[3];
      for (int p = 0; p < 3; ++p) tri[p] = POINT{l.triangles[i][p].x, l.triangles[i][p].y};
      // Selected anew for each arrow, after Box has used its own brush and pen.
      fw::CSelectObject b(dc, black);
      fw::CSelectObject pen(dc, blackPen);
      Polygon(dc, tri, 3);
    }
  }
}

void CSmallLumidarCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  fw::CMemoryBitmap canvas;
  canvas.PaintThrough(dis.hDC, ClientRect(), [this](HDC dc, const RECT& r) { Paint(dc, r); });
}

// Works with its own font and layout for the target device and leaves metrics_, layout_ and the
// flags alone, so printing does not disturb the screen.
int CSmallLumidarCtrl::PrintMonth(HDC dc, int left, int top, int right) const {
  fw::CFont font;
  font.CreatePointFont("Ms Sans Serif", 10, dc);
  // Declared after the font, so it is destroyed first and the font outlives it.
  fw::CDcState saved(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // The width of these four letters becomes the cell width and their height sets the row height.
  const SIZE text = fw::MeasureText(dc, "AbqD");
  const PrintLayout p = ComputePrintLayout(left, top, right, Size{text.cx, text.cy});

  Box(dc, p.title, kTitleColour, kTitleColour);
  Text(dc, state_.Title(), p.title, kTitleTextColour);
  for (int i = 0; i < 7; ++i) Text(dc, DayName(i), p.dayNames[i], kBlack);
  Line(dc, p.lineFrom.x, p.lineFrom.y, p.lineTo.x, p.lineTo.y, kDayNameColour);
  for (int k = 0; k < kCellCount; ++k) {
    const PrintCellLook look = PrintedCellLook(state_, k);
    if (!look.printed) continue;
    if (look.box) Box(dc, p.markBoxes[k], look.fill, kOutlineColour);
    Text(dc, look.text, p.cells[k], look.textColour);
  }
  return p.bottom;
}

// ---- input ------------------------------------------------------------------

void CSmallLumidarCtrl::OnSize(UINT type, int cx, int cy) {
  // A fitted font belongs to one size.
  if (autoFit_) metricsValid_ = false;
  // The old rectangles no longer match the window, so they are not used until the next paint.
  laidOut_ = false;
  CWnd::OnSize(type, cx, cy);
}

void CSmallLumidarCtrl::OnLButtonDown(UINT flags, POINT pt) {
  if (laidOut_) {
    const Hit hit = HitTest(layout_, Point{pt.x, pt.y});
    if (hit.kind == HitKind::kLeftArrow || hit.kind == HitKind::kRightArrow) {
      // StepMonth returns false when the month cannot be shown; then there is neither a message
      // nor a repaint.
      if (state_.StepMonth(hit.kind == HitKind::kLeftArrow ? -1 : 1)) {
        Notify(kMonthShownMessage);
        Repaint();
      }
    } else if (hit.kind == HitKind::kCell) {
      const CDatum date = state_.CellDate(hit.cell);
      // A cell of a neighbouring month is accepted too: SelectDate moves to that month, or ignores
      // the click under the month lock.
      if (!date.IsEmpty()) SelectDate(date, true);
    }
  }
  // The button's own handling, so a double click reaches the parent.
  CWnd::OnLButtonDown(flags, pt);
}

bool CSmallLumidarCtrl::OnSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg) {
  if (hitTest == HTCLIENT && laidOut_ && layout_.arrows) {
    POINT pt{};
    // The cursor message carries no position, so it is read from the system in screen coordinates
    // and converted for HitTest.
    GetCursorPos(&pt);
    ScreenToClient(Handle(), &pt);
    const HitKind kind = HitTest(layout_, Point{pt.x, pt.y}).kind;
    if (kind == HitKind::kLeftArrow || kind == HitKind::kRightArrow) {
      // Loaded at the first use and kept in hand_; the system's hand is the fallback when the
      // resource does not load.
      if (!hand_) hand_ = LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDCUR_HAND));
      if (!hand_) hand_ = LoadCursorW(nullptr, IDC_HAND);
      SetCursor(hand_);
      return true;
    }
  }
  return CWnd::OnSetCursor(hwnd, hitTest, mouseMsg);
}
