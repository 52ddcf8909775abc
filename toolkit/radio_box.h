#pragma once
// An option button in the look of the toolkit's check box: a round mark
// with its text beside it. A click selects it (never clears it) and the
// parent receives a plain command with the control's id; the dialog clears
// the other options of its group.
#include <windows.h>

#include "framework/owner_draw_button.h"

class CRadioBox : public fw::COwnerDrawButton {
 public:
  CRadioBox();

  // Takes over a template's owner-drawn button; the object deletes itself
  // with the window. False: not bound, the caller still owns the object.
  bool BindToTemplateControl(HWND control);

  bool GetChecked() const { return checked_; }
  void SetChecked(bool checked, bool repaint = true);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  bool OnClicked();

  bool checked_ = false;
};
