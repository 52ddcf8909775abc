#pragma once
// A check box drawn from an image strip (unchecked, checked) with its text
// beside it. A click toggles it and the parent receives a plain command with
// the control's id.
#include <windows.h>

#include <string>

#include "framework/data_exchange.h"
#include "framework/image_list.h"
#include "framework/owner_draw_button.h"

class CNewCheckBox : public fw::COwnerDrawButton {
 public:
  CNewCheckBox();

  // The bitmap resource of the 13-pixel image strip; the application sets
  // it once at start. 0: none (every paint then tells the developer).
  static void SetCheckBitmapId(UINT id);
  static UINT CheckBitmapId();

  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);
  void SetTextColor(COLORREF colour) { text_ = colour; }

  int GetChecked() const { return checked_; }
  // 0 or 1 (anything else counts as 1); repaints only when asked.
  void SetChecked(int checked, bool repaint = true);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnDestroy() override;

 private:
  bool OnClicked();

  fw::CImageList images_;
  COLORREF text_ = RGB(0, 0, 0);
  int checked_ = 0;
};

// Saving: value = the control's checked state; loading: the control's state
// = value, without repainting.
void DDX_NewCheckBox(fw::CDataExchange& dx, int id, int& value);
