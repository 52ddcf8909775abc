/*
 * Cuts markup into tokens from the front of a text and interprets them one at a time. A caller
 * loops over NextToken, asks IsTagToken which kind it got, then gives tags to ParseTag and words
 * to WordText. The literal escape is tested before the tag rule everywhere, which is what keeps an
 * escaped "<" inside its word.
 */
#include "markup/markup_tokens.h"

#include <climits>
#include <iterator>

namespace markup {
namespace {

// Row number = tag code. The five "x" rows stand for the tags with a number;
// written literally they match too and act with 0.
constexpr std::string_view kTagTable[] = {
    "<br>",  "<strong>", "</strong>", "<red>",     "</red>",     "<hr>",
    "<yellowline>", "<tabx>", "<imgx>", "<bmpx>", "<h1>", "</h1>",
    "<rtabx>", "<smallhr>", "<newlinex>", "<hbmp>", "<button>", "</button>",
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal integer from pos on: leading white space, optional sign, digits up
// to the first other character. Saturates instead of overflowing.
int ReadInt(std::string_view s, size_t pos) {
  while (pos < s.size() && IsSpace(s[pos])) ++pos;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    negative = s[pos] == '-';
    ++pos;
  }
  long long n = 0;
  while (pos < s.size() && IsDigit(s[pos])) {
    // Digits stop counting once n exceeds INT_MAX + 1, so n never gets beyond 21474836489, well
    // within a long long. The remaining digits are only skipped.
    if (n <= static_cast<long long>(INT_MAX) + 1) n = n * 10 + (s[pos] - '0');
    ++pos;
  }
  // "-2147483648" is INT_MIN itself, and larger amounts end there too; -n is only formed when it
  // fits an int.
  if (negative) return n > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-n);
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

bool StartsWithLiteralLess(std::string_view s) { return s.substr(0, kLiteralLess.size()) == kLiteralLess; }

}  // namespace

std::string NextToken(std::string_view& rest) {
  if (rest.empty()) return std::string();
  if (rest[0] == '<' && !StartsWithLiteralLess(rest)) {
    // The first ">" closes the tag even if another "<" comes before it: "<a<b>" is one tag.
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return std::string(kSyntaxErrorToken);
    std::string token(rest.substr(0, close + 1));
    rest.remove_prefix(close + 1);
    return token;
  }
  size_t i = 0;
  while (i < rest.size()) {
    // "ab  c<br>" gives "ab  ", "c" and "<br>". A text that starts with blanks gives those blanks
    // as a token of their own.
    if (rest[i] == ' ') {
      while (i < rest.size() && rest[i] == ' ') ++i;
      break;
    }
    if (rest[i] == '<') {
      // This cannot happen at i = 0, because a leading tag was handled above, so a word token is
      // never empty and the rest always shrinks.
      if (!StartsWithLiteralLess(rest.substr(i))) break;
      i += kLiteralLess.size();
      continue;
    }
    ++i;
  }
  std::string token(rest.substr(0, i));
  rest.remove_prefix(i);
  return token;
}

std::string NextToken(std::string& rest) {
  std::string_view view(rest);
  std::string token = NextToken(view);
  // The view points into rest, so rest is cut only after the token has been copied out. After a
  // syntax error both sizes are equal and nothing is erased.
  rest.erase(0, rest.size() - view.size());
  return token;
}

bool IsTagToken(std::string_view token) {
  return !token.empty() && token[0] == '<' && !StartsWithLiteralLess(token);
}

bool IsSyntaxError(std::string_view token) { return token == kSyntaxErrorToken; }

std::string WordText(std::string_view token) {
  std::string text;
  text.reserve(token.size());
  for (size_t i = 0; i < token.size();) {
    if (StartsWithLiteralLess(token.substr(i))) {
      text += '<';
      i += kLiteralLess.size();
    } else {
      text += token[i++];
    }
  }
  return text;
}

int ParseTag(std::string_view token, int& value) {
  value = 0;
  for (int code = 0; code < static_cast<int>(std::size(kTagTable)); ++code) {
    if (EqualNoCase(token, kTagTable[code])) return code;
  }
  // "<tab40>" reads 40 from position 4. "<tab>", "<tab0>" and "<tab-5>" yield no positive number
  // and end as kTagUnknown.
  if (StartsNoCase(token, "<tab")) {
    const int n = ReadInt(token, 4);
    if (n > 0) {
      value = n;
      return kTagTab;
    }
  }
  // For these two tags the number must follow the name directly, but zero and negative values
  // count: "<img-3>" gives -3, while "<img 3>" is unknown.
  const bool numberAt4 = token.size() > 4 && (IsDigit(token[4]) || token[4] == '-');
  if (StartsNoCase(token, "<img") && numberAt4) {
    value = ReadInt(token, 4);
    return kTagImg;
  }
  if (StartsNoCase(token, "<bmp") && numberAt4) {
    value = ReadInt(token, 4);
    return kTagBmp;
  }
  if (StartsNoCase(token, "<rtab")) {
    const int n = ReadInt(token, 5);
    if (n > 0) {
      value = n;
      return kTagRtab;
    }
  }
  if (StartsNoCase(token, "<newline")) {
    const int n = ReadInt(token, 8);
    if (n > 0) {
      value = n;
      return kTagNewline;
    }
  }
  return kTagUnknown;
}

}  // namespace markup
