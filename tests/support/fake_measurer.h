/*
 * Gives layout tests text sizes that do not depend on installed fonts, and turns the resulting
 * display items into lines of text. A layout measured with FakeMeasurer has positions that can be
 * worked out by hand, and Describe makes them comparable as strings, in the order of the layout's
 * items.
 */
#pragma once
// A measurer with known metrics: every character of a font has the same
// width, every text the font's height.
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "markup/markup_layout.h"

namespace markup {

class FakeMeasurer : public IMarkupMeasurer {
 public:
  struct Metrics {
    int charWidth;
    int height;
  };
  // By FontRole: base, bold, link, heading.
  std::array<Metrics, 4> metrics{{{7, 13}, {8, 13}, {7, 13}, {12, 20}}};

  Size MeasureText(const FontDesc& font, const std::string& utf8) override {
    int chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "für" has 4 bytes but 3
    // characters, so the base font makes it 21 wide and 13 high; empty text is 0 wide and keeps
    // the height.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    const Metrics& m = metrics[static_cast<int>(font.role)];
    return {m.charWidth * chars, m.height};
  }
};

// One line per display item, so a failing layout shows what moved.
inline std::string Describe(const DisplayItem& item) {
  // Indexed by the item's font, so the order must match FontRole, as in metrics.
  static const char* const kFonts[] = {"base", "bold", "link", "heading"};
  std::ostringstream s;
  auto rect = [&s](const geo::Rect& r) { s << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom; };
  switch (item.kind) {
    case ItemKind::kBackground:
      s << "fill ";
      rect(item.rect);
      break;
    case ItemKind::kBand:
      s << "band ";
      rect(item.rect);
      break;
    case ItemKind::kRule:
      // The bottom edge is not printed, so a rule that only changes thickness gives the same line.
      s << "rule " << item.rect.left << '-' << item.rect.right << " at " << item.rect.top;
      break;
    case ItemKind::kText:
      s << "'" << item.text << "' " << kFonts[static_cast<int>(item.font)] << " at " << item.x << ','
        << item.y << " in ";
      rect(item.rect);
      if (item.alignRight) s << " right";
      // Any other colour adds nothing to the line.
      if (item.colour == kRedText) s << " red";
      if (item.colour == kBlackText) s << " black";
      if (item.colour == kLinkText) s << " blue";
      break;
    case ItemKind::kImage:
      s << "img " << item.index << " at " << item.x << ',' << item.y;
      break;
    case ItemKind::kBitmap:
      s << "bmp " << item.index << " at " << item.x << ',' << item.y;
      break;
    case ItemKind::kHeaderBitmap:
      s << "hbmp at " << item.x << ',' << item.y;
      break;
  }
  return s.str();
}

inline std::vector<std::string> Describe(const MarkupLayout& layout) {
  std::vector<std::string> lines;
  for (const DisplayItem& item : layout.items) lines.push_back(Describe(item));
  return lines;
}

}  // namespace markup
