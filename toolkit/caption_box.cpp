/*
 * Draws a button window as a caption box and gives it an optional context menu. The setters only
 * store the look, which the next drawing reads; SetText alone repaints at once. Drawing goes from
 * the frame inwards: fill and edges, then the image, which takes its width from the text area,
 * then the text in what is left.
 */
#include "toolkit/caption_box.h"

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/frame_wnd.h"
#include "framework/gdi_object.h"
#include "framework/menu.h"
#include "framework/text_draw.h"

namespace {

constexpr int kImageSize = 16;
// Leaves a gap of 3 pixels between image and text, the same as the inset at the sides.
constexpr int kImageAdvance = 19;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

bool CCaptionBox::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  // Set only after the window is attached: on failure the caller still deletes the object itself.
  SetAutoDelete(true);
  return true;
}

void CCaptionBox::SetText(const std::string& utf8) {
  if (GetText() == utf8) return;
  CWnd::SetText(utf8);
  // No erase is needed, since DrawItem fills the whole rectangle; that avoids a flicker.
  Invalidate(false);
  UpdateWindow();
}

void CCaptionBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  RECT r = dis.rcItem;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  fw::CBrush fill = fw::MakeSolidBrush(faceStyle_ ? face : background_);
  fw::CPen outline = fw::MakePen(PS_SOLID, 1, faceStyle_ ? face : RGB(255, 255, 255));
  fw::CPen grey = fw::MakePen(PS_SOLID, 1, RGB(128, 128, 128));
  fw::CPen light = fw::MakePen(PS_SOLID, 1, RGB(192, 192, 192));
  fw::CFont large;
  fw::CFont narrower;
  // Declared after the brush, pens and fonts so that it is destroyed before them, while the
  // objects selected into the dc still exist.
  fw::CDcState state(dc);

  SelectObject(dc, fill);
  SelectObject(dc, outline);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  if (!faceStyle_) {
    // Sunken: grey outside at the top and left; inside black there and
    // light grey at the right and bottom.
    SelectObject(dc, grey);
    // LineTo leaves out its end pixel, so this line stops short of the corner and the next one
    // starts on it.
    Line(dc, r.right - 1, r.top, r.left, r.top);
    Line(dc, r.left, r.top, r.left, r.bottom);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Line(dc, r.right - 2, r.top + 1, r.left + 1, r.top + 1);
    Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 1);
    SelectObject(dc, light);
    Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
    Line(dc, r.right - 2, r.bottom - 2, r.left + 1, r.bottom - 2);
  }

  r.left += 3;
  r.right -= 3;
  r.top += 1;
  r.bottom -= 1;

  if (imageIndex_ >= 0 && images_) {
    // In a box 22 pixels high the inset area runs from 1 to 21, so the image starts at 1 + (20 -
    // 16) / 2 = 3.
    const int y = r.top + (r.bottom - r.top - kImageSize) / 2;
    ImageList_Draw(images_, imageIndex_, dc, r.left, y, ILD_TRANSPARENT);
    r.left += kImageAdvance;
  }

  const std::string text = GetText();
  if (text.empty()) return;
  if (faceStyle_) {
    large.CreatePointFont("Arial Black", 10, dc);
    SelectObject(dc, large);
    // Text exactly as wide as the area counts as too wide. A box of 100 pixels leaves 94, or 75
    // beside an image.
    if (fw::MeasureText(dc, text).cx >= r.right - r.left) {
      narrower.CreatePointFont("Ms Sans Serif", 11, dc);
      SelectObject(dc, narrower);
    }
  }
  ::SetTextColor(dc, text_);
  SetBkColor(dc, background_);
  SetBkMode(dc, transparentText_ ? TRANSPARENT : OPAQUE);
  UINT format = alignment_ | DT_NOPREFIX;
  // DT_VCENTER works only with DT_SINGLELINE, so wrapped text starts at the top.
  format |= wordWrap_ ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  fw::DrawTextUtf8(dc, text, r, format);
}

void CCaptionBox::OnContextMenu(HWND hwnd, POINT screenPt) {
  if (menuId_ == 0) {
    CWnd::OnContextMenu(hwnd, screenPt);
    return;
  }
  // A menu opened from the keyboard arrives with (-1, -1) and is shown at the mouse pointer
  // instead.
  if (screenPt.x == -1 && screenPt.y == -1) GetCursorPos(&screenPt);
  fw::CFrameWnd* frame = GetParentFrame();
  const HWND owner = frame ? frame->Handle() : GetParentHwnd();
  fw::CMenu::TrackContextMenu(menuId_, 0, screenPt, owner);
}
