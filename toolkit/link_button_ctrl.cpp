/*
 * Draws a row of clickable segments inside one owner-drawn button and tracks the mouse for each
 * segment. A new text or size just clears layoutValid_; the next DrawItem rebuilds texts_, rects_
 * and centre_ through Layout, and until then HitSegment finds nothing. Mouse moves set hover_ and
 * hold the capture, a press sets pressed_, and DrawItem chooses colours and font from these and
 * centre_.
 */
#include "toolkit/link_button_ctrl.h"

#include "framework/dc_state.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"

CLinkButtonCtrl::CLinkButtonCtrl() {
  // The text may also come from outside (SetWindowText); lay out anew then.
  MapMessage(WM_SETTEXT, &CLinkButtonCtrl::OnSetText);
}

LRESULT CLinkButtonCtrl::OnSetText(WPARAM, LPARAM) {
  layoutValid_ = false;
  return Default();
}

bool CLinkButtonCtrl::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CLinkButtonCtrl::SetText(const std::string& utf8) {
  CWnd::SetText(utf8);
  layoutValid_ = false;
  Invalidate(false);
}

std::string CLinkButtonCtrl::SegmentText(int index) const {
  return index >= 0 && index < SegmentCount() ? texts_[static_cast<size_t>(index)] : std::string();
}

RECT CLinkButtonCtrl::SegmentRect(int index) const {
  return index >= 0 && index < static_cast<int>(rects_.size()) ? rects_[static_cast<size_t>(index)] : RECT{};
}

int CLinkButtonCtrl::HitSegment(POINT pt) const {
  if (!layoutValid_) return -1;
  for (size_t i = 0; i < rects_.size(); ++i) {
    // Neighbours overlap by one column and PtInRect leaves the right edge out: with rectangles 0
    // to 28 and 27 to 55, x = 27 belongs to the first.
    if (PtInRect(&rects_[i], pt)) return static_cast<int>(i);
  }
  return -1;
}

// Creates what is still missing, so repeated layouts reuse the same objects. It waits for a paint
// because the point fonts are created for a device context. A cursor id set after a cursor was
// loaded has no effect.
void CLinkButtonCtrl::MakeTools(HDC dc) {
  if (!cursor_ && cursorId_ != 0) cursor_ = LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(cursorId_));
  if (!framePen_) framePen_ = fw::MakePen(PS_SOLID, 1, frameColor_);
  if (!normalBrush_) normalBrush_ = fw::MakeSolidBrush(normalFill_);
  if (!hoverBrush_) hoverBrush_ = fw::MakeSolidBrush(hoverFill_);
  if (!centreBrush_) centreBrush_ = fw::MakeSolidBrush(centreFill_);
  if (!font_) font_.CreatePointFont("Ms Sans Serif", 8, dc);
  if (!boldFont_) boldFont_.CreatePointFont("Ms Sans Serif", 8, dc, FW_BOLD);
}

void CLinkButtonCtrl::Layout(HDC dc) {
  layoutValid_ = true;
  centre_ = -1;
  MakeTools(dc);
  fw::CDcState state(dc);
  // Widths are taken in bold, the font of the resting segment, so the layout can stay as it is
  // when another tab is pressed.
  SelectObject(dc, boldFont_);
  const int space = fw::MeasureText(dc, " ").cx;

  LinkBarSegments segments = SplitLinkBarText(GetText());
  std::vector<int> widths;
  for (const std::string& text : segments.texts) widths.push_back(fw::MeasureText(dc, text).cx);
  const RECT client = ClientRect();
  const std::vector<geo::Rect> laid = LayoutLinkBar(widths, segments.centre, space, fw::FromRect(client));

  texts_ = std::move(segments.texts);
  centre_ = segments.centre;
  rects_.clear();
  for (const geo::Rect& r : laid) rects_.push_back(fw::ToRect(r));
}

void CLinkButtonCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  if (!layoutValid_) Layout(dc);
  fw::CDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, framePen_);
  const int resting = RestingSegment();
  // rects_ is either empty or as long as texts_, so the index is valid for both; it is empty when
  // the summed widths are zero.
  for (size_t i = 0; i < rects_.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index == resting) {
      SelectObject(dc, centreBrush_);
      SelectObject(dc, boldFont_);
      SetTextColor(dc, centreText_);
    } else if (index == hover_) {
      SelectObject(dc, hoverBrush_);
      SelectObject(dc, font_);
      SetTextColor(dc, hoverText_);
    } else {
      SelectObject(dc, normalBrush_);
      SelectObject(dc, font_);
      SetTextColor(dc, normalText_);
    }
    RECT r = rects_[i];
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    fw::DrawTextUtf8(dc, texts_[i], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CLinkButtonCtrl::RepaintSegment(int index) {
  // Takes -1 for no segment, and also drops an old index that a shorter text has left behind.
  if (index < 0 || index >= static_cast<int>(rects_.size())) return;
  InvalidateRect(Handle(), &rects_[static_cast<size_t>(index)], FALSE);
  UpdateWindow();
}

void CLinkButtonCtrl::SetHover(int segment) {
  if (segment == hover_) return;
  const int old = hover_;
  hover_ = segment;
  RepaintSegment(old);
  RepaintSegment(hover_);
}

void CLinkButtonCtrl::OnSize(UINT type, int cx, int cy) {
  layoutValid_ = false;
  CWnd::OnSize(type, cx, cy);
}

void CLinkButtonCtrl::OnMouseMove(UINT flags, POINT pt) {
  int hit = HitSegment(pt);
  // The title, or the pressed tab in a bar without a title, shows no hover and does not take the
  // capture.
  if (hit == RestingSegment()) hit = -1;
  if (hit >= 0) {
    // Held so that leaving the control is noticed.
    if (!captured_) {
      SetCapture(Handle());
      captured_ = true;
    }
    if (cursor_) SetCursor(cursor_);
  } else if (captured_) {
    // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and
    // OnCaptureChanged then already removes the hover.
    captured_ = false;
    ReleaseCapture();
  }
  SetHover(hit);
  CWnd::OnMouseMove(flags, pt);
}

void CLinkButtonCtrl::OnCaptureChanged(HWND newCapture) {
  // The button's own press takes the capture to this same window.
  if (newCapture != Handle()) {
    captured_ = false;
    SetHover(-1);
  }
  CWnd::OnCaptureChanged(newCapture);
}

void CLinkButtonCtrl::OnLButtonDown(UINT flags, POINT pt) {
  int hit = HitSegment(pt);
  if (hit == centre_) hit = -1;
  if (hit != pressed_) {
    const int old = pressed_;
    pressed_ = hit;
    // With a centre segment RestingSegment() ignores pressed_, so a press changes nothing visible
    // and needs no repaint.
    if (centre_ < 0) {
      RepaintSegment(old);
      RepaintSegment(pressed_);
    }
  }
  // Comes after pressed_ is set, so the parent finds the new segment when the click notification
  // arrives.
  CWnd::OnLButtonDown(flags, pt);
}
