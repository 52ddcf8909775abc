#pragma once
// A one-line label on a coloured background. The text may begin with "<b>"
// (bold) and then "<c>" (centred) or "<r>" (right-aligned); case matters and
// "<b>" must come first.
#include <windows.h>

#include <string>

#include "framework/owner_draw_button.h"

class CTextCtrl : public fw::COwnerDrawButton {
 public:
  enum class Align { kLeft, kCentre, kRight };
  struct Label {
    std::string text;
    bool bold = false;
    Align align = Align::kLeft;
  };
  // The label a window text describes.
  static Label ParseLabel(const std::string& windowText);

  CTextCtrl();
  ~CTextCtrl() override;

  // Takes over a template's button and deletes itself with the window.
  // False: not bound, the caller still owns the object.
  bool BindToTemplateControl(HWND control);
  // The label text with its own prefixes ("<b>", "<c>", "<r>").
  void SetText(const std::string& utf8);
  // A change shows at the next paint.
  void SetBackgroundColor(COLORREF colour) { background_ = colour; }
  void SetTextColor(COLORREF colour) { text_ = colour; }
  COLORREF BackgroundColor() const { return background_; }
  COLORREF TextColor() const { return text_; }

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  COLORREF background_ = RGB(255, 255, 192);
  COLORREF text_ = RGB(0, 0, 0);
};
