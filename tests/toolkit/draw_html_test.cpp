// The GDI backend of the markup renderer: what the layout decided must land
// on the pixels of an off-screen bitmap, with the device's own metrics.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>

#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/image_list.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/draw_html.h"
#include "toolkit/gdi_measurer.h"

namespace {

using guitest::InkBox;

// Renders markup with DrawHtml into a 240 by 120 off-screen bitmap and judges the result by
// reading pixels back. The fixture floods the bitmap with magenta and measures the base line
// height h_ on the bitmap's own device context; the tests then draw and compare ink boxes, single
// pixels or the most frequent colour with positions worked out from measured text sizes. Since
// measuring and drawing share one context, the expectations follow the fonts of the machine.
// Content starts 3 pixels right of and 2 below the corner of the rectangle, which explains the 3
// and 2 in most positions.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 192);
constexpr COLORREF kRed = RGB(224, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The most frequent colour other than `ground` in the region (CLR_INVALID if none).
COLORREF InkColour(const fw::CMemoryBitmap& bitmap, geo::Rect region, COLORREF ground) {
  // Counting tolerates smoothed glyph edges, whose blended shades split into many small counts.
  // The map runs in ascending colour order and only a strictly greater count wins, so a tie goes
  // to the numerically smallest colour.
  std::map<COLORREF, int> counts;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      const COLORREF c = bitmap.GetPixel(x, y);
      if (c != ground) ++counts[c];
    }
  }
  // CLR_INVALID has its top byte set, which RGB() does not produce, so a region without ink cannot
  // match an expected colour.
  COLORREF best = CLR_INVALID;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      most = count;
      best = colour;
    }
  }
  return best;
}

class DrawHtmlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 120;

  void SetUp() override {
    ASSERT_TRUE(bitmap_.Create(kWidth, kHeight));
    // Magenta stays wherever DrawHtml does not paint, which tells untouched pixels from painted
    // background.
    bitmap_.Fill(kMagenta);
    CGdiMarkupMeasurer measurer(bitmap_.Dc());
    h_ = Height(measurer, markup::FontRole::kBase, "Abq");
    // A line is a quarter taller than its text, rounded down: a text 13 high gives 13 + 13 / 4 =
    // 16.
    h_ += h_ / 4;
  }

  markup::Size Measure(markup::FontRole role, const std::string& text) {
    CGdiMarkupMeasurer measurer(bitmap_.Dc());
    // The size 8 must equal the one Draw passes to DrawHtml, otherwise measured widths no longer
    // match drawn ones.
    return measurer.MeasureText(markup::MarkupFont(role, 8), text);
  }
  static int Height(CGdiMarkupMeasurer& m, markup::FontRole role, const std::string& text) {
    return m.MeasureText(markup::MarkupFont(role, 8), text).cy;
  }

  // Returns DrawHtml's result, the y coordinate where the last line ends. The defaults stand for
  // the whole bitmap, a plain view and no recording of hot areas.
  int Draw(const std::string& text, RECT rect = RECT{0, 0, kWidth, kHeight}, const HtmlView& view = HtmlView(),
           HtmlHotAreas* hot = nullptr, bool noBackground = false) {
    return DrawHtml(bitmap_.Dc(), rect, text, noBackground, 8, view, hot);
  }

  fw::CMemoryBitmap bitmap_;
  int h_ = 0;  // base line height
};

TEST_F(DrawHtmlTest, WorkedExampleLandsOnItsLines) {
  const int cb = Measure(markup::FontRole::kBold, "Abq").cy;
  const markup::Size bold = Measure(markup::FontRole::kBold, "Erinnerung");
  const markup::Size plain = Measure(markup::FontRole::kBase, "Termin");
  // The tallest of three candidates sets the line: with h_ 16, a bold "Abq" 14 high and the word
  // 14 high it is max(16, 14 + 3, 14) = 17, so the second line starts at y = 19.
  const int firstLine = std::max({h_, cb + cb / 4, bold.cy});
  const int secondTop = 2 + firstLine;
  HtmlHotAreas hot;
  const int bottom = Draw("<strong>Erinnerung</strong><br>Termin", RECT{0, 0, kWidth, kHeight}, HtmlView(), &hot);
  EXPECT_EQ(bottom, secondTop + std::max(h_, plain.cy));
  // The page step is the base line height, even though the bold line may be taller.
  EXPECT_EQ(hot.pageStep, h_);
  EXPECT_EQ(hot.count, 0);

  // Everything inside the text area, background everywhere else.
  const geo::Rect all = InkBox(bitmap_, {0, 0, kWidth, kHeight}, kWhite);
  EXPECT_GE(all.left, 3);
  EXPECT_GE(all.top, 2);
  EXPECT_LE(all.bottom, bottom);
  EXPECT_EQ(InkColour(bitmap_, {0, 0, kWidth, kHeight}, kWhite), kBlack);

  // "Erinnerung" in bold from (3, 2): its ink ends near the bold width,
  // beyond where the base font would end.
  const geo::Rect first = InkBox(bitmap_, {0, 0, kWidth, secondTop}, kWhite);
  ASSERT_FALSE(first.Empty());
  EXPECT_LE(first.left, 3 + 2);
  EXPECT_LE(first.right, 3 + bold.cx);
  // Ink may stop short of the measured width because of the last glyph's side bearing; up to 3
  // pixels are allowed.
  EXPECT_GT(first.right, 3 + bold.cx - 4);
  EXPECT_GT(first.right, 3 + Measure(markup::FontRole::kBase, "Erinnerung").cx);
  EXPECT_LE(first.bottom, 2 + bold.cy);

  // "Termin" on the next line, h further down.
  const geo::Rect second = InkBox(bitmap_, {0, secondTop, kWidth, kHeight}, kWhite);
  ASSERT_FALSE(second.Empty());
  EXPECT_LE(second.left, 3 + 2);
  EXPECT_GT(second.right, 3 + plain.cx - 4);
  EXPECT_LE(second.right, 3 + plain.cx);
  EXPECT_LT(second.top, secondTop + plain.cy / 2);
}

TEST_F(DrawHtmlTest, EmptyTextFillsTheBackgroundOnly) {
  HtmlView view;
  view.background = RGB(211, 217, 230);
  // Empty text still takes up one base line below the top margin.
  EXPECT_EQ(Draw("", RECT{0, 0, kWidth, kHeight}, view), 2 + h_);
  // Searching the whole bitmap against the view's background also proves that no magenta is left.
  EXPECT_TRUE(InkBox(bitmap_, {0, 0, kWidth, kHeight}, view.background).Empty());
}

TEST_F(DrawHtmlTest, BandAndRuleSitWhereTheLinesAre) {
  const int bottom = Draw("<yellowline>Termin<hr>x");
  // Three lines: the word, the one the rule runs through, and the "x".
  EXPECT_EQ(bottom, 2 + 3 * h_);
  const int right = kWidth - 3;
  // Band from (left - 1, top - 1) as far as a null-pen rectangle reaches.
  EXPECT_EQ(bitmap_.GetPixel(2, 1), kYellow);
  // The band covers the rows 1 to 1 + h_, one more than the line height; the three white pixels
  // checked next lie just outside its left, top and bottom edges.
  EXPECT_EQ(bitmap_.GetPixel(right - 1, 1 + h_), kYellow);
  EXPECT_EQ(bitmap_.GetPixel(1, 1), kWhite);
  EXPECT_EQ(bitmap_.GetPixel(2, 0), kWhite);
  EXPECT_EQ(bitmap_.GetPixel(2, 2 + h_), kWhite);
  // The ground here is yellow, so the band itself does not count as ink.
  EXPECT_EQ(InkColour(bitmap_, {3, 2, 3 + Measure(markup::FontRole::kBase, "Termin").cx, 2 + h_}, kYellow), kBlack);
  // The rule ends the line and lies half a line below it, end point excluded.
  const int ruleY = 2 + h_ + h_ / 2;
  EXPECT_EQ(bitmap_.GetPixel(3, ruleY), kBlack);
  EXPECT_EQ(bitmap_.GetPixel(right - 1, ruleY), kBlack);
  EXPECT_EQ(bitmap_.GetPixel(right, ruleY), kWhite);
  EXPECT_EQ(bitmap_.GetPixel(2, ruleY), kWhite);
  // Starting one row below the rule proves that it is a single pixel thick.
  EXPECT_TRUE(InkBox(bitmap_, {0, ruleY + 1, kWidth, 2 + 2 * h_}, kWhite).Empty());
  EXPECT_FALSE(InkBox(bitmap_, {0, 2 + 2 * h_, kWidth, 2 + 3 * h_}, kWhite).Empty());
}

TEST_F(DrawHtmlTest, TextTakesTheColourItsTagsSet) {
  struct Case {
    const char* text;
    COLORREF colour;
  };
  // A closing </red> switches to black and does not go back to the context's green, which is why
  // the third case differs from the first.
  const Case cases[] = {
      {"Wort", kGreen},  // the device context's colour
      {"<red>Wort", kRed},
      {"<red></red>Wort", kBlack},
      {"<strong><red>Wort", kRed},
      {"http://example.de", kBlue},
      {"mailto:a@example.de", kBlue},
  };
  for (const Case& c : cases) {
    bitmap_.Fill(kWhite);
    // Set before each draw, so that untagged text has a colour other than the black of </red> to
    // take over.
    SetTextColor(bitmap_.Dc(), kGreen);
    Draw(c.text);
    EXPECT_EQ(InkColour(bitmap_, {0, 0, kWidth, kHeight}, kWhite), c.colour) << c.text;
  }
}

TEST_F(DrawHtmlTest, LinkIsBlueUnderlinedAndRecorded) {
  HtmlHotAreas hot;
  // Green separates the ordinary words from the link, whose blue must not depend on the context.
  SetTextColor(bitmap_.Dc(), kGreen);
  Draw("Siehe http://example.de", RECT{0, 0, kWidth, kHeight}, HtmlView(), &hot);
  const int linkLeft = 3 + Measure(markup::FontRole::kBase, "Siehe ").cx;
  const markup::Size link = Measure(markup::FontRole::kLink, "http://example.de");
  ASSERT_EQ(hot.count, 1);
  EXPECT_EQ(hot.slots[0].kind, markup::kHotWebLink);
  EXPECT_EQ(hot.slots[0].text, "http://example.de");
  // The recorded rectangle is the measured box of the link text, not the taller line.
  EXPECT_EQ(hot.slots[0].rect, (geo::Rect{linkLeft, 2, linkLeft + link.cx, 2 + link.cy}));
  EXPECT_EQ(InkColour(bitmap_, {0, 0, linkLeft, kHeight}, kWhite), kGreen);
  EXPECT_EQ(InkColour(bitmap_, {linkLeft, 0, kWidth, kHeight}, kWhite), kBlue);
  // The underline: one row blue nearly across the whole word.
  int longestRun = 0;
  for (int y = 2; y < 2 + link.cy; ++y) {
    int run = 0;
    for (int x = linkLeft; x < linkLeft + link.cx; ++x) {
      // Any other colour restarts the run, so the gaps between letters break it and only an
      // underline can span the word.
      run = bitmap_.GetPixel(x, y) == kBlue ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
  }
  EXPECT_GE(longestRun, link.cx - 2);
}

TEST_F(DrawHtmlTest, NothingLandsOutsideTheRectangle) {
  // Leaves magenta on all four sides, 20 pixels at the left, 10 above, 100 at the right and 6
  // below, so spilling in any direction shows.
  const RECT rect{20, 10, 140, 114};
  const std::string text =
      "Donaudampfschiffahrtsgesellschaftskapitän<br><yellowline>Ein Text, der umbricht<hr>"
      "<red>Ende</red> http://example.de/ein/langer/pfad";
  const int bottom = Draw(text, rect);
  ASSERT_LT(bottom, rect.bottom);
  const geo::Rect inside = fw::FromRect(rect);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Right and bottom are exclusive, as for a GDI fill.
      const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
      if (in) {
        // No pixel inside may keep the magenta: the background has to cover the whole rectangle,
        // margins included.
        ASSERT_NE(bitmap_.GetPixel(x, y), kMagenta) << x << "," << y;
      } else {
        ASSERT_EQ(bitmap_.GetPixel(x, y), kMagenta) << x << "," << y;
      }
    }
  }
  // The word wider than the line is cut off at the right margin.
  const int right = rect.right - 3;
  const geo::Rect firstLine{rect.left, rect.top + 2, rect.right, rect.top + 2 + h_};
  // With right = 140 - 3 = 137, ink must reach the columns 131 to 136, while 137 to 139 stay
  // white.
  EXPECT_FALSE(InkBox(bitmap_, {right - 6, firstLine.top, right, firstLine.bottom}, kWhite).Empty());
  EXPECT_TRUE(InkBox(bitmap_, {right, firstLine.top, rect.right, firstLine.bottom}, kWhite).Empty());
}

TEST_F(DrawHtmlTest, LeavesTheDeviceContextAsFound) {
  HDC dc = bitmap_.Dc();
  fw::CFont font;
  ASSERT_TRUE(font.CreatePointFont("Arial", 12, dc));
  // Declared after font and so destroyed before it; a font should not be deleted while it is still
  // selected.
  fw::CSelectObject select(dc, font);
  SetTextColor(dc, kGreen);
  SetBkMode(dc, OPAQUE);
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  // Runs through bold, colour, band, rule, link and heading, and leaves several tags open, so the
  // restoring cannot rely on closing tags.
  Draw("<strong>a</strong><red>b<yellowline><hr>http://x.de<h1>c");
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), static_cast<HGDIOBJ>(font.Handle()));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetTextColor(dc), kGreen);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
}

TEST_F(DrawHtmlTest, ImagesComeFromTheViewsListAndAlwaysAdvance) {
  constexpr COLORREF kOrange = RGB(255, 128, 0);
  fw::CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
  {
    fw::CMemoryBitmap strip;
    ASSERT_TRUE(strip.Create(16, 16));
    strip.Fill(kOrange);
    // A copy that is not selected into any device context.
    fw::CBitmap picture(CreateCompatibleBitmap(strip.Dc(), 16, 16));
    HDC dc = CreateCompatibleDC(strip.Dc());
    HGDIOBJ old = SelectObject(dc, picture);
    BitBlt(dc, 0, 0, 16, 16, strip.Dc(), 0, 0, SRCCOPY);
    // The picture has to leave this context first: AddMasked needs a bitmap that is not selected
    // anywhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Index 0 is the number that <img0> names. Magenta is the transparent colour and does not
    // occur in the picture, so all of it is opaque.
    ASSERT_EQ(images.AddMasked(picture, kMagenta), 0);
  }
  HtmlView view;
  view.imageList = images.Handle();
  struct Case {
    const char* text;
    HIMAGELIST list;
    bool drawn;
  };
  const Case cases[] = {
      {"<img0>Text", images.Handle(), true},
      {"<img3>Text", images.Handle(), false},  // no such image
      {"<img0>Text", nullptr, false},          // no list
  };
  for (const Case& c : cases) {
    bitmap_.Fill(kWhite);
    view.imageList = c.list;
    Draw(c.text, RECT{0, 0, kWidth, kHeight}, view);
    // Probes the middle of the 16 pixel image and then its last column and row, so a shifted or
    // shrunken image fails.
    EXPECT_EQ(bitmap_.GetPixel(3 + 8, 2 + 8) == kOrange, c.drawn) << c.text;
    EXPECT_EQ(bitmap_.GetPixel(3 + 15, 2 + 15) == kOrange, c.drawn) << c.text;
    const geo::Rect text = InkBox(bitmap_, {3 + 16, 0, kWidth, kHeight}, kWhite);
    // The text starts at 3 + 16 + 4 = 23 whether or not an image was drawn; the 2 pixels above
    // that allow for the bearing of the "T".
    EXPECT_GE(text.left, 3 + 16 + 4) << c.text;
    EXPECT_LE(text.left, 3 + 16 + 4 + 2) << c.text;
  }
}

TEST_F(DrawHtmlTest, BitmapResourceAndHeaderBitmapAtTheirOwnSize) {
  // The reference: the resource drawn on its own.
  fw::CBitmap resource(static_cast<HBITMAP>(LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDB_DATUM),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  ASSERT_TRUE(resource);
  BITMAP info{};
  ASSERT_TRUE(GetObjectW(resource, sizeof(info), &info));
  fw::CMemoryBitmap reference;
  ASSERT_TRUE(reference.Create(info.bmWidth, info.bmHeight));
  {
    HDC dc = CreateCompatibleDC(reference.Dc());
    HGDIOBJ old = SelectObject(dc, resource);
    BitBlt(reference.Dc(), 0, 0, info.bmWidth, info.bmHeight, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  bitmap_.Fill(kWhite);
  Draw("<bmp" + std::to_string(IDB_DATUM) + ">");
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      // An assertion rather than an expectation, so a misplaced image reports one pixel and not
      // thousands.
      ASSERT_EQ(bitmap_.GetPixel(3 + x, 2 + y), reference.GetPixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_TRUE(InkBox(bitmap_, {3 + info.bmWidth, 0, kWidth, kHeight}, kWhite).Empty());

  // A missing resource and a view without a header bitmap draw nothing.
  bitmap_.Fill(kWhite);
  Draw("<bmp9999><hbmp>");
  EXPECT_TRUE(InkBox(bitmap_, {0, 0, kWidth, kHeight}, kWhite).Empty());

  constexpr COLORREF kHeader = RGB(0, 64, 164);
  // Compatible with a context that holds a colour bitmap; made from a fresh memory context it
  // would be monochrome.
  fw::CBitmap header(CreateCompatibleBitmap(bitmap_.Dc(), 30, 10));
  {
    HDC dc = CreateCompatibleDC(bitmap_.Dc());
    HGDIOBJ old = SelectObject(dc, header);
    fw::CBrush brush = fw::MakeSolidBrush(kHeader);
    RECT all{0, 0, 30, 10};
    FillRect(dc, &all, brush);
    // A bitmap can be selected into only one context at a time, so it is released before DrawHtml
    // gets it.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  HtmlView view;
  view.headerBitmap = header;
  Draw("<hbmp>", RECT{0, 0, kWidth, kHeight}, view);
  const geo::Rect drawn = InkBox(bitmap_, {0, 0, kWidth, kHeight}, kWhite);
  EXPECT_EQ(drawn.left, 3);
  EXPECT_EQ(drawn.top, 2);
  // The box's right and bottom are exclusive: 3 + 30 = 33 and 2 + 10 = 12.
  EXPECT_EQ(drawn.right, 33);
  EXPECT_EQ(drawn.bottom, 12);
  EXPECT_EQ(InkColour(bitmap_, {0, 0, kWidth, kHeight}, kWhite), kHeader);
}

}  // namespace
