#pragma once
// Tokens and tags of the markup language: a flat sequence of words and tags,
// no nesting, no attributes.
//
// One addition to the language: the tag "<<>" stands for a literal "<" and is
// part of the word around it, so user text can show "<" without switching
// fonts or colours (see MarkupLiteral in markup_literal.h). Any other text
// tokenises exactly as before; "<<>" used to be an unknown tag and was
// dropped.
#include <string>
#include <string_view>

namespace markup {

// Tag codes: the row numbers of the tag table.
enum TagCode {
  kTagUnknown = -1,
  kTagBr = 0,           // "<br>"
  kTagStrong = 1,       // "<strong>"
  kTagStrongEnd = 2,    // "</strong>"
  kTagRed = 3,          // "<red>"
  kTagRedEnd = 4,       // "</red>"
  kTagHr = 5,           // "<hr>"
  kTagYellowLine = 6,   // "<yellowline>"
  kTagTab = 7,          // "<tab"N">"
  kTagImg = 8,          // "<img"N">"
  kTagBmp = 9,          // "<bmp"N">"
  kTagH1 = 10,          // "<h1>"
  kTagH1End = 11,       // "</h1>"
  kTagRtab = 12,        // "<rtab"N">"
  kTagSmallHr = 13,     // "<smallhr>"
  kTagNewline = 14,     // "<newline"N">"
  kTagHbmp = 15,        // "<hbmp>"
  kTagButton = 16,      // "<button>"
  kTagButtonEnd = 17,   // "</button>"
};

// What NextToken gives for a "<" without a closing ">".
inline constexpr std::string_view kSyntaxErrorToken = "[Syntax Error]";
// A literal "<" inside a word.
inline constexpr std::string_view kLiteralLess = "<<>";

// Removes the first token from the front of rest and returns it; an empty
// rest gives "". A tag runs from the leading "<" to the first ">"; a word
// runs up to the next "<" or up to the next blank together with all blanks
// that follow it. A "<" without a ">" gives kSyntaxErrorToken and leaves
// rest as it was, so a caller's loop must stop there.
std::string NextToken(std::string& rest);
std::string NextToken(std::string_view& rest);

// A token that begins with "<" other than the literal escape.
bool IsTagToken(std::string_view token);
bool IsSyntaxError(std::string_view token);
// The text a word token shows: every "<<>" becomes "<".
std::string WordText(std::string_view token);

// The tag code 0..17, or kTagUnknown; value receives the numeric parameter
// (0 when the tag has none). Case is ignored (ASCII letters only, so UTF-8
// bytes are compared as they are).
int ParseTag(std::string_view token, int& value);

}  // namespace markup
