/*
 * Lays out markup for a rectangle and draws the result with GDI. DrawHtml measures the text on the
 * target dc, gets a list of display items, and passes it to DrawMarkupLayout, which paints the
 * items one after another. The measurer serves both steps, so text is drawn in the fonts it was
 * measured with. Callers that keep a layout can call the drawing step alone.
 */
#include "toolkit/draw_html.h"

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "toolkit/gdi_measurer.h"

namespace {

// Rectangle uses the pen for the outermost pixels; giving it the fill colour makes the whole area
// one colour.
void FillWithOutline(HDC dc, const geo::Rect& r, COLORREF colour) {
  fw::CBrush brush = fw::MakeSolidBrush(colour);
  fw::CPen pen = fw::MakePen(PS_SOLID, 1, colour);
  fw::CSelectObject b(dc, brush);
  fw::CSelectObject p(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// Without a visible pen Rectangle covers one pixel less in each direction: a band from 0 to 10 is
// filled over 9 pixels.
void DrawBand(HDC dc, const geo::Rect& r, COLORREF colour) {
  fw::CBrush brush = fw::MakeSolidBrush(colour);
  fw::CSelectObject b(dc, brush);
  fw::CSelectObject p(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void DrawRule(HDC dc, const geo::Rect& r) {
  fw::CSelectObject p(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, r.left, r.top, nullptr);
  // The end pixel is left out, so the rule stays inside the rectangle; only its top edge matters.
  LineTo(dc, r.right, r.top);
}

// A bitmap at its own size; palette bitmaps keep their colour table because
// they are loaded as DIB sections.
void DrawResourceBitmap(HDC dc, HINSTANCE module, int id, int x, int y) {
  // MAKEINTRESOURCEW carries 16 bits, so a larger number would be cut down to that of another
  // resource.
  if (id <= 0 || id > 0xFFFF) return;
  fw::CBitmap bitmap(static_cast<HBITMAP>(
      LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return;
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof(info), &info)) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  {
    // The inner block ends the selection before DeleteDC, and so before the bitmap is deleted on
    // return.
    fw::CSelectObject select(source, bitmap);
    // Source and target have the same size, so no rows or columns are dropped.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  }
  DeleteDC(source);
}

// Draws a bitmap that stays the caller's: it is selected for the copy and not deleted here. A null
// handle draws nothing.
void DrawHeaderBitmap(HDC dc, HBITMAP header, int x, int y) {
  BITMAP info{};
  if (!header || !GetObjectW(header, sizeof(info), &info)) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  {
    fw::CSelectObject select(source, header);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  }
  DeleteDC(source);
}

}  // namespace

void DrawMarkupLayout(HDC dc, const markup::MarkupLayout& layout, CGdiMarkupMeasurer& measurer,
                      const HtmlView& view) {
  // Read before the items change it, so that text marked kDeviceTextColour appears in the colour
  // the caller had set.
  const COLORREF deviceText = GetTextColor(dc);
  fw::CDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  HINSTANCE module = view.bitmapModule ? view.bitmapModule : fw::ResourceInstance();
  // The order of the list is the painting order: later items cover earlier ones, so a background
  // has to come before what stands on it.
  for (const markup::DisplayItem& item : layout.items) {
    switch (item.kind) {
      case markup::ItemKind::kBackground:
        FillWithOutline(dc, item.rect, item.colour);
        break;
      case markup::ItemKind::kBand:
        DrawBand(dc, item.rect, item.colour);
        break;
      case markup::ItemKind::kRule:
        DrawRule(dc, item.rect);
        break;
      case markup::ItemKind::kText: {
        RECT box = fw::ToRect(item.rect);
        // Clipped explicitly as well: some systems draw a link's underline
        // past the clipping rectangle of the text call.
        fw::CDcState clip(dc);
        // Narrows the clipping already in force instead of replacing it, so a partial repaint
        // stays within its own area. The state object is local to this item, which keeps the clip
        // from reaching the next one.
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        SelectObject(dc, measurer.Font(layout.fonts[static_cast<int>(item.font)]));
        SetTextColor(dc, item.colour == markup::kDeviceTextColour ? deviceText : item.colour);
        const std::wstring text = fw::Widen(item.text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_SINGLELINE | DT_TOP | DT_NOPREFIX | (item.alignRight ? DT_RIGHT : DT_LEFT));
        break;
      }
      case markup::ItemKind::kImage:
        // An index past the end of the list, or a view without a list, leaves the image's place
        // blank.
        if (view.imageList && item.index < ImageList_GetImageCount(view.imageList)) {
          ImageList_Draw(view.imageList, item.index, dc, item.x, item.y, ILD_TRANSPARENT);
        }
        break;
      case markup::ItemKind::kBitmap:
        DrawResourceBitmap(dc, module, item.index, item.x, item.y);
        break;
      case markup::ItemKind::kHeaderBitmap:
        DrawHeaderBitmap(dc, view.headerBitmap, item.x, item.y);
        break;
    }
  }
}

int DrawHtml(HDC dc, const RECT& rect, const std::string& markup, bool noBackground, int pointSize,
             const HtmlView& view, HtmlHotAreas* hotAreas) {
  // Has to live until the drawing is done, because DrawMarkupLayout takes its fonts from it.
  CGdiMarkupMeasurer measurer(dc);
  markup::LayoutOptions options;
  options.noBackground = noBackground;
  options.pointSize = pointSize;
  options.imageWidth = view.imageWidth;
  options.background = view.background;
  const markup::MarkupLayout layout = markup::LayoutMarkup(markup, fw::FromRect(rect), measurer, options);
  DrawMarkupLayout(dc, layout, measurer, view);
  // Callers that only want the picture pass null. The others get the hot areas of exactly the
  // layout just drawn, with the base line height as the page step.
  if (hotAreas) {
    hotAreas->slots = layout.hotAreas;
    hotAreas->count = layout.hotAreaCount;
    hotAreas->pageStep = layout.baseLineHeight;
  }
  // The layout's bottom edge, returned whether or not it fits the rectangle, so the caller can
  // compare the two.
  return layout.bottom;
}
