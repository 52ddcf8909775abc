#pragma once
// The small calendar button beside a date field: a template's owner-drawn
// button shown as one picture, another while it is pressed, and sized to
// the picture.
#include <windows.h>

#include "framework/gdi_object.h"
#include "framework/owner_draw_button.h"

class CDatumButton : public fw::COwnerDrawButton {
 public:
  // Takes over the template button and loads the two bitmaps from the
  // resources. False when the control is missing.
  bool BindToTemplateControl(HWND control, UINT normalBitmap, UINT pressedBitmap);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  fw::CBitmap normal_;
  fw::CBitmap pressed_;
};
