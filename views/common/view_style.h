#pragma once
// Colours, fonts, pens, brushes and text metrics of the calendar views. One
// per view control that owns it; the controls it serves only point at it.
// The GDI objects are made the first time the style is realised on a device
// context and kept; the metrics are measured again at every realisation.
#include <windows.h>

#include "framework/font.h"
#include "framework/gdi_object.h"

class CViewStyle {
 public:
  struct Colours {
    COLORREF timeColumn = RGB(240, 240, 190);
    COLORREF hourText = RGB(0, 0, 0);
    COLORREF timeLine = RGB(200, 200, 150);
    COLORREF area = RGB(255, 255, 200);
    COLORREF spareDark = RGB(0, 0, 0);
    COLORREF areaLine = RGB(230, 230, 180);
    COLORREF selection = RGB(255, 0, 0);
    COLORREF selectedText = RGB(255, 255, 255);
    COLORREF grey = RGB(144, 144, 144);
    // Outside the working hours.
    COLORREF timeColumnOff = RGB(220, 220, 170);
    COLORREF hourTextOff = RGB(0, 0, 0);
    COLORREF timeLineOff = RGB(180, 180, 130);
    COLORREF areaOff = RGB(237, 237, 187);
    COLORREF areaLineOff = RGB(200, 200, 150);
  };
  static constexpr const char* kFace = "Ms Sans Serif";

  CViewStyle() = default;
  CViewStyle(const CViewStyle&) = delete;
  CViewStyle& operator=(const CViewStyle&) = delete;

  const Colours& Colour() const { return colours_; }

  // Makes the GDI objects on first use and measures the metrics in the
  // label font on this device context. False when a font cannot be made.
  bool Realize(HDC dc);
  bool Realized() const { return static_cast<bool>(labelFont_); }

  // Metrics of the last realisation (0 before the first).
  int Margin() const { return margin_; }
  int TextHeight() const { return textHeight_; }
  int TimeColumnWidth() const { return timeColumnWidth_; }
  int RowHeight() const { return rowHeight_; }

  HFONT SmallFont() const { return smallFont_; }
  HFONT SmallBoldFont() const { return smallBoldFont_; }
  HFONT LabelFont() const { return labelFont_; }

  // Pen and brush of the filled colours.
  HBRUSH TimeColumnBrush() const { return timeColumnBrush_; }
  HBRUSH AreaBrush() const { return areaBrush_; }
  HBRUSH SelectionBrush() const { return selectionBrush_; }
  HBRUSH TimeColumnOffBrush() const { return timeColumnOffBrush_; }
  HBRUSH AreaOffBrush() const { return areaOffBrush_; }
  HPEN TimeColumnPen() const { return timeColumnPen_; }
  HPEN AreaPen() const { return areaPen_; }
  HPEN SelectionPen() const { return selectionPen_; }
  HPEN TimeColumnOffPen() const { return timeColumnOffPen_; }
  HPEN AreaOffPen() const { return areaOffPen_; }
  // Pens of the lines.
  HPEN TimeLinePen() const { return timeLinePen_; }
  HPEN AreaLinePen() const { return areaLinePen_; }
  HPEN TimeLineOffPen() const { return timeLineOffPen_; }
  HPEN AreaLineOffPen() const { return areaLineOffPen_; }

 private:
  void MakeObjects(HDC dc);

  const Colours colours_{};
  fw::CFont smallFont_, smallBoldFont_, labelFont_;
  fw::CBrush timeColumnBrush_, areaBrush_, selectionBrush_, timeColumnOffBrush_, areaOffBrush_;
  fw::CPen timeColumnPen_, areaPen_, selectionPen_, timeColumnOffPen_, areaOffPen_;
  fw::CPen timeLinePen_, areaLinePen_, timeLineOffPen_, areaLineOffPen_;
  int margin_ = 0;
  int textHeight_ = 0;
  int timeColumnWidth_ = 0;
  int rowHeight_ = 0;
};
