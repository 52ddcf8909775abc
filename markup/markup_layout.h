#pragma once
// Layout of a markup text: everything the renderer decides (positions,
// fonts, colours, wrapping, rules, bands, pictures and the hot areas), as a
// display list that a drawing backend paints in order. Text is measured
// through IMarkupMeasurer, so the layout runs without a window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/rect.h"

namespace markup {

// 0x00BBGGRR, as the platform stores colours.
using Colour = std::uint32_t;
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 0xFF) | (static_cast<Colour>(g & 0xFF) << 8) |
         (static_cast<Colour>(b & 0xFF) << 16);
}
// Text drawn in whatever colour the device context had when drawing began.
constexpr Colour kDeviceTextColour = 0xFFFFFFFFu;

constexpr Colour kRedText = Rgb(224, 0, 0);
constexpr Colour kBlackText = Rgb(0, 0, 0);
constexpr Colour kLinkText = Rgb(0, 0, 255);
constexpr Colour kYellowBand = Rgb(255, 255, 192);

struct Size {
  int cx = 0, cy = 0;
};

// The four fonts of one layout.
enum class FontRole { kBase, kBold, kLink, kHeading };

struct FontDesc {
  FontRole role = FontRole::kBase;
  std::string face;      // "Ms Sans Serif"
  int pointSize = 8;     // converted for the target device by whoever makes the font
  int weight = 400;      // 400 normal, 700 bold
  bool underline = false;
};

// base: the given size; bold: weight 700; link: weight 400, underlined;
// heading: 16 points, normal weight.
FontDesc MarkupFont(FontRole role, int basePointSize);

class IMarkupMeasurer {
 public:
  virtual ~IMarkupMeasurer() = default;
  // Extent of one line of UTF-8 text in the font, in device pixels, as the
  // target device measures it (cy is the font's cell height).
  virtual Size MeasureText(const FontDesc& font, const std::string& utf8) = 0;
};

enum class ItemKind {
  kBackground,    // fill rect with colour: brush and one-pixel pen of that colour
  kBand,          // yellow band: rect as arguments of a rectangle call with the null pen
  kRule,          // one-pixel black line from (rect.left, rect.top) to (rect.right, rect.top),
                  // end point excluded
  kText,          // one line, top-aligned in rect, clipped to it, transparent background,
                  // no prefix characters
  kImage,         // image `index` of the view's image list, transparent, at (x, y)
  kBitmap,        // bitmap resource `index` at its own size, top-left at (x, y)
  kHeaderBitmap,  // the view's header bitmap at its own size at (x, y)
};

struct DisplayItem {
  ItemKind kind = ItemKind::kText;
  geo::Rect rect;                       // see ItemKind; pictures: (x, y, x, y)
  int x = 0, y = 0;                     // text: where its left edge lands; pictures: top-left
  std::string text;                     // kText, UTF-8
  FontRole font = FontRole::kBase;      // kText
  Colour colour = kDeviceTextColour;    // kText, kBackground, kBand
  bool alignRight = false;              // kText: right-aligned in rect (right tab)
  int width = 0;                        // kText: measured width
  int index = 0;                        // kImage, kBitmap
};

enum HotKind { kHotNone = 0, kHotWebLink = 1, kHotMailLink = 2, kHotButton = 3 };

struct HotArea {
  geo::Rect rect;     // content coordinates
  std::string text;   // link target; empty for buttons
  int kind = kHotNone;
};

constexpr int kHotAreaSlots = 20;
constexpr int kLinkSlots = 10;

struct LayoutOptions {
  bool noBackground = false;
  int pointSize = 8;
  int imageWidth = 16;                // the view's image width
  Colour background = Rgb(255, 255, 255);
};

struct MarkupLayout {
  std::vector<DisplayItem> items;     // in drawing order
  std::array<HotArea, kHotAreaSlots> hotAreas{};
  int hotAreaCount = 0;
  int baseLineHeight = 0;             // h; the view's page-scroll step
  int bottom = 0;                     // bottom of the last line, in rect's coordinates
  std::array<FontDesc, 4> fonts{};    // indexed by FontRole
};

// Lays out text in rect (3 pixels margin left and right, 2 at the top).
MarkupLayout LayoutMarkup(const std::string& text, const geo::Rect& rect, IMarkupMeasurer& measurer,
                          const LayoutOptions& options = LayoutOptions());

}  // namespace markup
