#pragma once
// The GDI backend of the markup renderer: lays a markup text out with the
// device's own text metrics and draws it.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

#include "markup/markup_layout.h"

class CGdiMarkupMeasurer;

// What the drawing takes from the view it draws for.
struct HtmlView {
  COLORREF background = RGB(255, 255, 255);  // fill unless noBackground
  HIMAGELIST imageList = nullptr;            // "<img"N">"; not owned
  int imageWidth = 16;
  HBITMAP headerBitmap = nullptr;            // "<hbmp>"; not owned
  HINSTANCE bitmapModule = nullptr;          // "<bmp"N">" resources; null: the program's resources
};

// What the drawing leaves in the view: the clickable areas of the text just
// drawn (all 20 slots, unused ones empty) and the page-scroll step.
struct HtmlHotAreas {
  std::array<markup::HotArea, markup::kHotAreaSlots> slots{};
  int count = 0;
  int pageStep = 10;
};

// Draws text into rect and returns the bottom of the last line in rect's
// coordinates. noBackground false: the whole rect is filled first with the
// view's background. The device context is left as it was found.
int DrawHtml(HDC dc, const RECT& rect, const std::string& markup, bool noBackground = false, int pointSize = 8,
             const HtmlView& view = HtmlView(), HtmlHotAreas* hotAreas = nullptr);

// Draws a layout made with the measurer (whose fonts it uses) on the same
// device context.
void DrawMarkupLayout(HDC dc, const markup::MarkupLayout& layout, CGdiMarkupMeasurer& measurer,
                      const HtmlView& view = HtmlView());
