#pragma once
// The owner-drawn button every toolkit and view control derives from: the
// button's owner drawing is reflected to DrawItem of the button itself,
// the background is never erased (the control paints all of it), and
// template buttons become owner-drawn when they are taken over.
#include "framework/button.h"

namespace fw {

class COwnerDrawButton : public CButton {
 public:
  // The BS_OWNERDRAW type is set whatever the style says.
  bool Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, UINT id);
  // Takes over a template control and makes it owner-drawn.
  bool SubclassWindow(HWND hwnd) override;

 protected:
  // Draws the button; the base version draws nothing.
  virtual void DrawItem(const DRAWITEMSTRUCT& dis);
  bool ReflectDrawItem(const DRAWITEMSTRUCT& dis) override;
  bool OnEraseBkgnd(HDC dc) override;
};

}  // namespace fw
