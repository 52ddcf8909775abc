/*
 * Forces the owner-draw type onto a button both on creation and on takeover, then routes its draw
 * requests to the DrawItem override.
 */
#include "framework/owner_draw_button.h"

namespace fw {

bool COwnerDrawButton::Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, UINT id) {
  // The type is a number, not a set of flags: BS_RADIOBUTTON (4) or'ed with BS_OWNERDRAW (11)
  // would give 15.
  return CButton::Create(text, (style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW, rect, parent, id);
}

bool COwnerDrawButton::SubclassWindow(HWND hwnd) {
  if (!CWnd::SubclassWindow(hwnd)) return false;
  if ((Style() & BS_TYPEMASK) != BS_OWNERDRAW) {
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    Invalidate();
  }
  return true;
}

void COwnerDrawButton::DrawItem(const DRAWITEMSTRUCT&) {}

bool COwnerDrawButton::ReflectDrawItem(const DRAWITEMSTRUCT& dis) {
  DrawItem(dis);
  return true;
}

bool COwnerDrawButton::OnEraseBkgnd(HDC) { return true; }

}  // namespace fw
