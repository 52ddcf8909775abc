#pragma once
// A caption or sample box: a sunken white box (or a flat button-face box in
// a large font) with a text, an optional 16-pixel image at the left and an
// optional context menu. Used as the colour sample of the group dialog and
// in place of page controls whose template text is "text".
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <string>

#include "framework/owner_draw_button.h"

class CCaptionBox : public fw::COwnerDrawButton {
 public:
  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);

  // A different text is set and shown at once; the same text does nothing.
  void SetText(const std::string& utf8);

  // DT_LEFT, DT_CENTER or DT_RIGHT.
  void SetAlignment(UINT alignment) { alignment_ = alignment; }
  void SetTextColor(COLORREF colour) { text_ = colour; }
  void SetBackgroundColor(COLORREF colour) { background_ = colour; }
  // True: flat button-face fill and a large font; false: sunken frame.
  void SetFaceStyle(bool on) { faceStyle_ = on; }
  // False: the text is drawn on the background colour.
  void SetTransparentText(bool on) { transparentText_ = on; }
  // Not owned; index -1 shows no image.
  void SetImage(HIMAGELIST images, int index) {
    images_ = images;
    imageIndex_ = index;
  }
  // Menu resource whose first sub-menu is the context menu; 0: none.
  void SetMenuId(UINT id) { menuId_ = id; }
  void SetWordWrap(bool on) { wordWrap_ = on; }

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnContextMenu(HWND hwnd, POINT screenPt) override;

 private:
  UINT alignment_ = DT_LEFT;
  COLORREF text_ = RGB(0, 0, 0);
  COLORREF background_ = RGB(255, 255, 255);
  bool faceStyle_ = false;
  bool transparentText_ = true;
  HIMAGELIST images_ = nullptr;
  int imageIndex_ = -1;
  UINT menuId_ = 0;
  bool wordWrap_ = false;
};
