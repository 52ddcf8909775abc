/*
 * Draws a template button as a picture. Binding subclasses the control, loads both bitmaps and
 * sizes the window to the normal one; DrawItem later chooses a bitmap from the item state.
 */
#include "dialogs/datum_button.h"

#include "framework/dc_state.h"
#include "framework/resources.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

bool CDatumButton::BindToTemplateControl(HWND control, UINT normalBitmap, UINT pressedBitmap) {
  // The result tells whether the control was taken over, not whether the pictures loaded. Without
  // a normal bitmap the button keeps the template's size.
  if (!control || !SubclassWindow(control)) return false;
  normal_.Reset(LoadBitmapW(fw::ResourceInstance(), MAKEINTRESOURCEW(normalBitmap)));
  pressed_.Reset(LoadBitmapW(fw::ResourceInstance(), MAKEINTRESOURCEW(pressedBitmap)));
  const SIZE size = BitmapSize(normal_);
  if (size.cx > 0 && size.cy > 0) {
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return true;
}

void CDatumButton::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  const RECT& r = dis.rcItem;
  // If the pressed bitmap is missing, the normal one stays visible while the button is down.
  const bool down = (dis.itemState & ODS_SELECTED) != 0 && pressed_;
  HBITMAP bitmap = down ? pressed_.Handle() : normal_.Handle();
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // With no bitmap to draw, the button is a plain face without a focus frame.
  if (!bitmap) return;
  const SIZE size = BitmapSize(bitmap);
  if (dis.itemState & ODS_DISABLED) {
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, r.left, r.top, size.cx, size.cy,
               DST_BITMAP | DSS_DISABLED);
  } else {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, r.left, r.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // A bitmap can be selected into one device context at a time, so it is released here before
    // the context goes; the next paint selects it again.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  if (dis.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}
