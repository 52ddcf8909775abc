/*
 * Lays markup text out in one pass into a list of items to paint and a table of clickable areas.
 * The constructor fixes the fonts, margins and line height, Run cuts the text into tokens, and Tag
 * and Word act on them in turn. Both work on one shared state, the position x_, y_, the height of
 * the current line and the pending font, colour and tabs, so a tag affects what follows it. Take
 * moves the result out and therefore comes last. Only the background uses the rectangle's bottom
 * edge; text runs on below it.
 */
#include "markup/markup_layout.h"

#include <algorithm>
#include <string_view>

#include "markup/markup_tokens.h"

namespace markup {
namespace {

constexpr const char* kFace = "Ms Sans Serif";
constexpr int kHeadingPoints = 16;
constexpr int kMarginX = 3;
constexpr int kMarginY = 2;
constexpr int kImageGap = 4;
// Tab stops and line advances come from the text: "<newline2147483647>"
// must not overflow the positions. No device draws this far out.
constexpr int kMaxTagOffset = 1 << 15;
// 2^28 is an eighth of the positive int range, so adding a line height to y_ at this limit still
// fits.
constexpr int kFarthest = 1 << 28;
constexpr const char* kProbe = "Abq";

bool StartsNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

class Layouter {
 public:
  Layouter(const geo::Rect& rect, IMarkupMeasurer& measurer, const LayoutOptions& options)
      : measurer_(measurer), options_(options) {
    // Measure looks its font up in out_.fonts, so the table has to be filled before the probe is
    // measured below.
    for (FontRole role : {FontRole::kBase, FontRole::kBold, FontRole::kLink, FontRole::kHeading}) {
      out_.fonts[static_cast<int>(role)] = MarkupFont(role, options.pointSize);
    }
    if (!options.noBackground) {
      DisplayItem fill;
      fill.kind = ItemKind::kBackground;
      fill.rect = rect;
      fill.colour = options.background;
      out_.items.push_back(fill);
    }
    left_ = rect.left + kMarginX;
    right_ = rect.right - kMarginX;
    x_ = left_;
    y_ = rect.top + kMarginY;
    const int cy = Measure(FontRole::kBase, kProbe).cy;
    // A quarter of the cell height is added as leading: 13 pixels give 13 + 3 = 16.
    h_ = cy + cy / 4;
    lineHeight_ = h_;
    out_.baseLineHeight = h_;
  }

  void Run(std::string_view text) {
    while (!text.empty()) {
      const std::string token = NextToken(text);
      if (token.empty()) continue;
      if (IsSyntaxError(token)) {
        // The rest stays unparsable: show the error once and drop it.
        Word(token);
        // On a syntax error NextToken takes nothing off the text, so going on would loop forever.
        break;
      }
      if (IsTagToken(token)) {
        Tag(token);
      } else {
        Word(WordText(token));
      }
    }
    out_.bottom = y_ + lineHeight_;
  }

  MarkupLayout Take() { return std::move(out_); }

 private:
  Size Measure(FontRole role, const std::string& text) {
    return measurer_.MeasureText(out_.fonts[static_cast<int>(role)], text);
  }

  // y moves only down, and stops far beyond any page.
  void Down(int advance) { y_ = static_cast<int>(std::min<long long>(static_cast<long long>(y_) + advance, kFarthest)); }

  void NewLine(int advance) {
    Down(advance);
    x_ = left_;
    lineHeight_ = h_;
    indent_ = 0;
    rightTab_ = 0;
  }

  void Rule(int offset, int advance) {
    // With x_ past the margin the current line is ended first, so the rule spans the full width.
    if (x_ > left_) {
      Down(lineHeight_);
      x_ = left_;
      lineHeight_ = h_;
      indent_ = 0;
    }
    DisplayItem line;
    line.kind = ItemKind::kRule;
    line.rect = {x_, y_ + offset, right_, y_ + offset};
    out_.items.push_back(line);
    Down(advance);
    x_ = left_;
  }

  void Picture(ItemKind kind, int index) {
    DisplayItem pic;
    pic.kind = kind;
    pic.x = x_;
    pic.y = y_;
    pic.rect = {x_, y_, x_, y_};
    pic.index = index;
    out_.items.push_back(pic);
  }

  void Tag(const std::string& token) {
    int n = 0;
    const int code = ParseTag(token, n);
    if (code == kTagTab || code == kTagRtab || code == kTagNewline) n = std::min(n, kMaxTagOffset);
    switch (code) {
      case kTagBr:
        NewLine(lineHeight_);
        break;
      case kTagNewline:
        NewLine(n);
        break;
      case kTagStrong: {
        font_ = FontRole::kBold;
        const int cb = Measure(font_, kProbe).cy;
        // The line only grows: the end tag leaves this height in place until a new line starts.
        lineHeight_ = std::max(lineHeight_, cb + cb / 4);
        break;
      }
      case kTagH1:
        font_ = FontRole::kHeading;
        lineHeight_ = std::max(lineHeight_, Measure(font_, kProbe).cy);
        break;
      case kTagStrongEnd:
      case kTagH1End:
        font_ = FontRole::kBase;
        break;
      case kTagRed:
        colour_ = kRedText;
        break;
      case kTagRedEnd:
        colour_ = kBlackText;
        break;
      case kTagHr:
        Rule(h_ / 2, h_);
        break;
      case kTagSmallHr:
        Rule(2, 5);
        break;
      case kTagYellowLine: {
        DisplayItem band;
        band.kind = ItemKind::kBand;
        // Emitted before the words that follow it, so it is painted beneath them; its height is
        // that of the line so far.
        band.rect = {left_ - 1, y_ - 1, right_ + 1, y_ + lineHeight_ + 1};
        band.colour = kYellowBand;
        out_.items.push_back(band);
        break;
      }
      case kTagTab:
        // A tab never moves left, and n is kept so that wrapped words line up: with left_ 13 and n
        // 50 both start at 63.
        x_ = std::max(x_, left_ + n);
        indent_ = n;
        break;
      case kTagRtab:
        rightTab_ = n;
        break;
      case kTagImg:
        if (n < 0) break;
        if (x_ + options_.imageWidth > right_) {
          Down(lineHeight_);
          x_ = left_;
        }
        Picture(ItemKind::kImage, n);
        x_ += options_.imageWidth + kImageGap;
        break;
      case kTagBmp:
        if (n >= 0) Picture(ItemKind::kBitmap, n);
        break;
      case kTagHbmp:
        Picture(ItemKind::kHeaderBitmap, 0);
        break;
      case kTagButton:
        // Starts with no width; Word stretches it to the right and the end tag sets its bottom.
        button_ = {x_, y_, x_, y_};
        break;
      case kTagButtonEnd:
        button_.bottom = y_ + lineHeight_;
        if (out_.hotAreaCount < kHotAreaSlots) {
          HotArea& slot = out_.hotAreas[out_.hotAreaCount++];
          slot.rect = button_;
          slot.text.clear();
          slot.kind = kHotButton;
        }
        break;
      default:
        break;
    }
  }

  void Word(std::string word) {
    int link = kHotNone;
    // Links stop at 10 areas of either kind, which keeps the other slots for buttons; a later
    // address is laid out as ordinary text, "mailto:" included.
    if (out_.hotAreaCount < kLinkSlots) {
      if (StartsNoCase(word, "http://")) {
        link = kHotWebLink;
      } else if (word.size() >= 8 && StartsNoCase(word, "mailto:")) {
        link = kHotMailLink;
        word.erase(0, 7);
      }
    }
    // A mail link is measured as drawn, so its advance and hot rectangle fit
    // the visible text.
    const Size size = Measure(font_, word);

    // A word at the left margin is not wrapped, since one wider than the line would only leave an
    // empty line above it.
    if (x_ > left_ && x_ + size.cx > right_) {
      Down(lineHeight_);
      lineHeight_ = h_;
      x_ = left_;
      if (indent_ > 0) x_ = left_ + indent_;
    }
    lineHeight_ = std::max(lineHeight_, size.cy);

    DisplayItem run;
    run.kind = ItemKind::kText;
    run.text = word;
    run.font = link != kHotNone ? FontRole::kLink : font_;
    run.colour = link != kHotNone ? kLinkText : colour_;
    run.width = size.cx;
    if (rightTab_ > 0) {
      // The box is taken from the old x_, then x_ is set so that the run ends at the tab: left_
      // 13, tab 100 and width 30 give x_ 83 and an end at 113. The tab serves one word only.
      run.rect = {x_, y_, left_ + rightTab_, y_ + lineHeight_};
      run.alignRight = true;
      x_ = left_ + rightTab_ - size.cx;
      rightTab_ = 0;
    } else {
      run.rect = {x_, y_, right_, y_ + lineHeight_};
    }
    run.x = x_;
    run.y = y_;
    out_.items.push_back(std::move(run));

    if (link != kHotNone) {
      HotArea& slot = out_.hotAreas[out_.hotAreaCount++];
      slot.rect = {x_, y_, x_ + size.cx, y_ + size.cy};
      slot.text = word;
      slot.kind = link;
    }
    x_ += size.cx;
    button_.right = std::max(button_.right, x_);
  }

  IMarkupMeasurer& measurer_;
  const LayoutOptions& options_;
  MarkupLayout out_;
  int left_ = 0, right_ = 0;
  int x_ = 0, y_ = 0;
  int h_ = 0;
  int lineHeight_ = 0;
  int indent_ = 0;
  int rightTab_ = 0;
  FontRole font_ = FontRole::kBase;
  Colour colour_ = kDeviceTextColour;
  geo::Rect button_;
};

}  // namespace

FontDesc MarkupFont(FontRole role, int basePointSize) {
  FontDesc font;
  font.role = role;
  font.face = kFace;
  font.pointSize = basePointSize;
  switch (role) {
    case FontRole::kBase:
      break;
    case FontRole::kBold:
      font.weight = 700;
      break;
    case FontRole::kLink:
      font.underline = true;
      break;
    case FontRole::kHeading:
      font.pointSize = kHeadingPoints;
      break;
  }
  return font;
}

MarkupLayout LayoutMarkup(const std::string& text, const geo::Rect& rect, IMarkupMeasurer& measurer,
                          const LayoutOptions& options) {
  Layouter layouter(rect, measurer, options);
  layouter.Run(text);
  return layouter.Take();
}

}  // namespace markup
