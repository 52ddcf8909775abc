#pragma once
// The settings sheet's look: the sheet in the theme colour with the
// background picture, its tab control drawing flat tabs in the same colour.
#include <windows.h>

#include <string>

#include "framework/property_sheet.h"
#include "framework/tab_ctrl.h"
#include "toolkit/bg_picture.h"

// Takes over the sheet's tab control: fills below the tab row and draws
// each tab in the colour (the selected one 2 pixels taller).
class CBgTabCtrl : public fw::CTabCtrl {
 public:
  void SetColor(COLORREF colour) { colour_ = colour; }
  COLORREF Color() const { return colour_; }

 protected:
  bool OnEraseBkgnd(HDC dc) override;
  void DrawItem(const DRAWITEMSTRUCT& dis) override;

 private:
  COLORREF colour_ = RGB(255, 255, 255);
};

class CBgPropertySheet : public fw::CPropertySheet {
 public:
  explicit CBgPropertySheet(const std::string& caption, HWND parent = nullptr);

  CBgTabCtrl& TabCtrl() { return tab_; }
  const CBgPicture& Picture() const { return picture_; }

  // The sheet's own tab control.
  static constexpr int kTabControlId = 0x3020;

 protected:
  // Gives the tab control the sheet's colour and makes it owner-drawn.
  void OnInitSheet() override;
  bool OnEraseBkgnd(HDC dc) override;
  void OnDestroy() override;

 private:
  CBgTabCtrl tab_;
  CBgPicture picture_;
};
