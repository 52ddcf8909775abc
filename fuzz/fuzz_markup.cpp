// Markup texts carry user data (appointment texts, file names): the
// tokenizer, the plain-text forms and the layout with fixed metrics.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "markup/markup_layout.h"
#include "markup/markup_literal.h"
#include "markup/markup_plain_text.h"
#include "markup/markup_tokens.h"
#include "tests/support/fake_measurer.h"

namespace {

// The tokens of a text put together again give the text up to a "<" that
// never closes; every token consumes something.
void CheckTokens(const std::string& text) {
  std::string_view rest(text);
  std::string joined;
  while (!rest.empty()) {
    const size_t before = rest.size();
    std::string token = markup::NextToken(rest);
    if (markup::IsSyntaxError(token)) {
      FUZZ_CHECK(rest.size() == before && rest.front() == '<');
      break;
    }
    FUZZ_CHECK(!token.empty() && rest.size() < before);
    FUZZ_CHECK(before - rest.size() == token.size());
    int value = 0;
    if (markup::IsTagToken(token)) {
      const int code = markup::ParseTag(token, value);
      FUZZ_CHECK(code >= markup::kTagUnknown && code <= markup::kTagButtonEnd);
    } else {
      FUZZ_CHECK(markup::WordText(token).size() <= token.size());
    }
    joined += token;
  }
  FUZZ_CHECK(text.compare(0, joined.size(), joined) == 0);
  FUZZ_CHECK(joined.size() + rest.size() == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = data[0] * 4;  // 0..1020 pixels
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckTokens(text);
  markup::MarkupToPlainText(text);
  CheckTokens(markup::LineEndsToBreaks(text));

  // User text made literal shows as typed: one word run, no tags.
  const std::string literal = markup::MarkupLiteral(text);
  std::string_view rest(literal);
  std::string shown;
  while (!rest.empty()) {
    std::string token = markup::NextToken(rest);
    FUZZ_CHECK(!markup::IsSyntaxError(token));
    FUZZ_CHECK(!markup::IsTagToken(token));
    shown += markup::WordText(token);
  }
  FUZZ_CHECK(shown == text);

  markup::FakeMeasurer measurer;
  const geo::Rect rect{10, 20, 10 + width, 400};
  const markup::MarkupLayout layout = markup::LayoutMarkup(text, rect, measurer);
  FUZZ_CHECK(layout.hotAreaCount >= 0 && layout.hotAreaCount <= markup::kHotAreaSlots);
  FUZZ_CHECK(layout.bottom >= 0);
  for (const markup::DisplayItem& item : layout.items) {
    if (item.kind != markup::ItemKind::kText) continue;
    // A drawn run is a piece of the text (a literal "<" drawn as one
    // character, a mail link without its prefix) or the syntax error mark.
    FUZZ_CHECK(item.text.size() <= text.size() || markup::IsSyntaxError(item.text));
    FUZZ_CHECK(item.y >= rect.top);
    FUZZ_CHECK(item.rect.top == item.y && item.rect.bottom >= item.rect.top);
    // A right-aligned run ends at its tab stop (it may reach left of the
    // margin when it is wider than the tab, and is clipped there); any other
    // run starts where its box starts.
    if (item.alignRight)
      FUZZ_CHECK(item.x + item.width == item.rect.right);
    else
      FUZZ_CHECK(item.x == item.rect.left);
  }
  for (int i = 0; i < layout.hotAreaCount; ++i) {
    const markup::HotArea& hot = layout.hotAreas[i];
    FUZZ_CHECK(hot.rect.left <= hot.rect.right && hot.rect.top <= hot.rect.bottom);
    FUZZ_CHECK(hot.text.size() <= text.size());
  }
  return 0;
}
