#pragma once
// A flat push button: a framed fill with the text centred on one line;
// pressed, a shadow edge at the top and left and the text moved in.
#include <windows.h>

#include <string>

#include "framework/owner_draw_button.h"

class CNewButtonCtrl : public fw::COwnerDrawButton {
 public:
  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);
  void SetBackgroundColor(COLORREF colour) { background_ = colour; }
  void SetTextColor(COLORREF colour) { text_ = colour; }
  void SetDisabledTextColor(COLORREF colour) { disabledText_ = colour; }

  // The rectangle the text is centred in.
  static RECT TextRect(const RECT& client, bool pressed);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  COLORREF background_ = RGB(255, 255, 255);
  COLORREF text_ = RGB(0, 0, 0);
  COLORREF disabledText_ = RGB(192, 192, 192);
};
