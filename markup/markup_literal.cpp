/*
 * Copies the text byte by byte and writes each "<" as kLiteralLess, so "a<b" becomes "a<<>b".
 */
#include "markup/markup_literal.h"

#include "markup/markup_tokens.h"

namespace markup {

std::string MarkupLiteral(const std::string& userText) {
  std::string out;
  out.reserve(userText.size());
  for (char c : userText) {
    if (c == '<') {
      out += kLiteralLess;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace markup
