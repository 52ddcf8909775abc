// GDI helpers: pixel read-back of a memory bitmap, fonts by point size for
// a device, saved and restored device-context state, text measuring, the
// portable rectangle as a RECT.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"

namespace guitest {
namespace {

// Draws into small memory bitmaps and compares pixels, font metrics and device-context state with
// expected values, so no window has to be shown. Each test creates its own bitmap first and uses
// its device context for everything that follows. GDI objects are declared before the selector or
// saved state that puts them into the context, so C++ destroys them after it. Where Windows has a
// function of its own for the same question, its answer serves as the expected value.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 16, 32);
constexpr COLORREF kFrame = RGB(0, 64, 164);

TEST(MemoryBitmapTest, ReadsBackWhatWasDrawn) {
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(40, 30));
  bitmap.Fill(kWhite);
  {
    // Brush and pen come before their selectors and so outlive them; GDI does not delete a pen or
    // brush that is still selected into a device context.
    fw::CBrush brush = fw::MakeSolidBrush(kRed);
    fw::CPen pen = fw::MakePen(PS_SOLID, 1, kFrame);
    fw::CSelectObject b(bitmap.Dc(), brush);
    fw::CSelectObject p(bitmap.Dc(), pen);
    // Outline in the pen colour, inside filled, right and bottom exclusive.
    Rectangle(bitmap.Dc(), 10, 5, 20, 15);
  }
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // The rectangle covers x 10 to 19 and y 5 to 14. The probes take its four corners, the first and
  // last filled pixels (11,6) and (18,13), and neighbours just outside such as (20,15) and (9,5),
  // so a shift by one pixel is noticed.
  const Probe probes[] = {
      {10, 5, kFrame}, {19, 14, kFrame}, {10, 14, kFrame}, {19, 5, kFrame}, {11, 6, kRed},
      {18, 13, kRed},  {15, 10, kRed},   {20, 15, kWhite}, {9, 5, kWhite},  {10, 4, kWhite},
      {20, 10, kWhite}, {0, 0, kWhite},  {39, 29, kWhite},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(bitmap.GetPixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
  }
  // Valid x runs from 0 to 39, so 40 is the first one outside. CLR_INVALID is no RGB value and
  // cannot be mistaken for a drawn colour.
  EXPECT_EQ(bitmap.GetPixel(40, 0), CLR_INVALID);
  EXPECT_EQ(bitmap.GetPixel(0, -1), CLR_INVALID);
}

TEST(MemoryBitmapTest, CopiesToAnotherDeviceContext) {
  fw::CMemoryBitmap source;
  fw::CMemoryBitmap target;
  ASSERT_TRUE(source.Create(8, 6));
  ASSERT_TRUE(target.Create(20, 20));
  source.Fill(kRed);
  target.Fill(kWhite);
  // 8 by 6 pixels placed at (5,7) cover x 5 to 12 and y 7 to 12: (12,12) is the last copied pixel,
  // (13,12) and (4,7) lie just beside the copy.
  ASSERT_TRUE(source.CopyTo(target.Dc(), 5, 7));
  EXPECT_EQ(target.GetPixel(5, 7), kRed);
  EXPECT_EQ(target.GetPixel(12, 12), kRed);
  EXPECT_EQ(target.GetPixel(13, 12), kWhite);
  EXPECT_EQ(target.GetPixel(4, 7), kWhite);
}

TEST(FontTest, PointSizeGivesTheCharacterHeightOfTheDevice) {
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(10, 10));
  const int dpi = GetDeviceCaps(bitmap.Dc(), LOGPIXELSY);
  for (double points : {8.0, 10.0, 11.0, 24.0}) {
    fw::CFont font;
    ASSERT_TRUE(font.CreatePointFont("Arial", points, bitmap.Dc()));
    fw::CSelectObject selected(bitmap.Dc(), font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(bitmap.Dc(), &tm));
    // A point is 1/72 inch. At 96 dpi, 10 points are 13.33 and give 13 pixels, while 11 points are
    // 14.67 and give 15, so cutting off instead of rounding would fail.
    const long pixels = std::lround(points * dpi / 72.0);
    // Negative: the character height, not the cell height.
    EXPECT_EQ(font.GetLogFont().lfHeight, -pixels) << points << " pt";
    // The rasteriser rounds ascent and descent on their own.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, pixels, 1) << points << " pt";
  }
}

TEST(FontTest, BoldOfKeepsFaceAndHeight) {
  fw::CFont base;
  // No device context is given; the resolution does not matter here because only the two heights
  // are compared with each other.
  ASSERT_TRUE(base.CreatePointFont("Arial", 8, nullptr));
  fw::CFont bold;
  ASSERT_TRUE(bold.CreateBoldOf(base));
  const LOGFONTW a = base.GetLogFont();
  const LOGFONTW b = bold.GetLogFont();
  EXPECT_EQ(b.lfWeight, FW_BOLD);
  EXPECT_EQ(a.lfWeight, FW_NORMAL);
  EXPECT_EQ(b.lfHeight, a.lfHeight);
  EXPECT_EQ(fw::Narrow(b.lfFaceName), "Arial");
}

TEST(DcStateTest, RestoresObjectsColoursAndModes) {
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(10, 10));
  HDC dc = bitmap.Dc();
  // The baseline is read before anything is selected, since the checks at the end compare with
  // these values and not with assumed defaults.
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  const COLORREF text = GetTextColor(dc);
  const int mode = GetBkMode(dc);
  fw::CFont arial;
  ASSERT_TRUE(arial.CreatePointFont("Arial", 12, dc));
  fw::CBrush red = fw::MakeSolidBrush(kRed);
  {
    fw::CDcState state(dc);
    ASSERT_TRUE(state.Saved());
    SelectObject(dc, arial);
    SelectObject(dc, red);
    SetTextColor(dc, kRed);
    // Takes the mode that is not set now. Setting the current one again would let the final check
    // pass without any restore.
    SetBkMode(dc, mode == TRANSPARENT ? OPAQUE : TRANSPARENT);
    {
      // Saved states nest: leaving this scope must bring back kRed, the colour of the outer level,
      // and not the colour from before both.
      fw::CDcState inner(dc);
      SetTextColor(dc, kFrame);
    }
    EXPECT_EQ(GetTextColor(dc), kRed) << "the inner state restores to its own level";
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetTextColor(dc), text);
  EXPECT_EQ(GetBkMode(dc), mode);
}

TEST(TextMeasureTest, MeasuresUtf8LikeTheWideText) {
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(10, 10));
  fw::CFont font;
  ASSERT_TRUE(font.CreatePointFont("Arial", 10, bitmap.Dc()));
  fw::CSelectObject selected(bitmap.Dc(), font);
  // The same text has 11 wide characters but 14 bytes in UTF-8, as the first letter takes two
  // bytes and the euro sign three. Measuring byte by byte would give another width.
  const wchar_t wide[] = L"\u00DCbersicht \u20AC";
  SIZE expected{};
  GetTextExtentPoint32W(bitmap.Dc(), wide, lstrlenW(wide), &expected);
  const SIZE got = fw::MeasureText(bitmap.Dc(), "Übersicht €");
  EXPECT_EQ(got.cx, expected.cx);
  EXPECT_EQ(got.cy, expected.cy);
  EXPECT_GT(got.cx, fw::MeasureText(bitmap.Dc(), "bersicht").cx);
  // An empty text is as high as a line and has no width.
  const SIZE empty = fw::MeasureText(bitmap.Dc(), "");
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, expected.cy);
}

TEST(TextMeasureTest, DrawTextCalculatesTheRectangleOfWrappedText) {
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(10, 10));
  const SIZE line = fw::MeasureText(bitmap.Dc(), "Termin");
  // Two pixels more than one word leave no room for a second, so three words wrap into three
  // lines. DT_CALCRECT only writes the needed size back into rc and draws nothing.
  RECT rc{0, 0, line.cx + 2, 0};
  fw::DrawTextUtf8(bitmap.Dc(), "Termin Termin Termin", rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  EXPECT_EQ(rc.bottom, 3 * line.cy);
}

TEST(RectConversionTest, KeepsEveryEdgeAndAgreesWithWindows) {
  // An ordinary rectangle, an empty one, one with negative edges, one without width and one with
  // left and right swapped.
  const geo::Rect cases[] = {{10, 20, 13, 22}, {0, 0, 0, 0}, {-5, -4, 3, 2}, {7, 7, 7, 9}, {9, 3, 4, 8}};
  for (const geo::Rect& r : cases) {
    const RECT w = fw::ToRect(r);
    EXPECT_EQ(w.left, r.left);
    EXPECT_EQ(w.top, r.top);
    EXPECT_EQ(w.right, r.right);
    EXPECT_EQ(w.bottom, r.bottom);
    EXPECT_EQ(fw::FromRect(w), r);
    EXPECT_EQ(IsRectEmpty(&w) != 0, r.Empty()) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // The same points inside as PtInRect, edges included.
    for (int y = r.top - 1; y <= r.bottom + 1; ++y) {
      // Goes one pixel beyond each edge. For (10,20)-(13,22) that is 30 points with 6 of them
      // inside; for the swapped rectangle x would run from 8 to 5, so no point is tried and only
      // the edge and emptiness checks count.
      for (int x = r.left - 1; x <= r.right + 1; ++x) {
        EXPECT_EQ(PtInRect(&w, POINT{x, y}) != 0, r.Contains(x, y)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace guitest
