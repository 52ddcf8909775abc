/*
 * Feeds markup text through the tokenizer and single tags through the tag parser, and compares the
 * results with tables. NextToken shortens the string or view it is given by the token it returns,
 * so calling it repeatedly walks through a text from front to back. IsTagToken, IsSyntaxError and
 * WordText then work on such tokens, and ParseTag turns a tag into a code and a number. The
 * parameterised suites share one test body per fixture, so a new case is just a new table row.
 */
#include "markup/markup_tokens.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace markup {
namespace {

struct TokenCase {
  std::string text;
  std::vector<std::string> tokens;
  std::string restAtEnd;  // what is left after the last token (only after a syntax error)
};

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, CutsTheTextFromTheFront) {
  const TokenCase& c = GetParam();
  std::string rest = c.text;
  std::vector<std::string> tokens;
  // The error token has to end the loop: a syntax error leaves the text as it is, so rest would
  // never become empty and the same token would be pushed forever.
  while (!rest.empty()) {
    tokens.push_back(NextToken(rest));
    if (IsSyntaxError(tokens.back())) break;
  }
  EXPECT_EQ(tokens, c.tokens);
  EXPECT_EQ(rest, c.restAtEnd);
}

// In the rows without an error the tokens joined in order give the text back. Blanks and escapes
// are kept as written; turning "<<>" into "<" is the separate job of WordText.
INSTANTIATE_TEST_SUITE_P(
    Texts, NextTokenTest,
    ::testing::Values(
        TokenCase{"", {}, ""},
        TokenCase{"<strong>Erinnerung</strong><br>Termin",
                  {"<strong>", "Erinnerung", "</strong>", "<br>", "Termin"}, ""},
        // Blanks stay with the word before them.
        TokenCase{"Hallo   Welt ", {"Hallo   ", "Welt "}, ""},
        TokenCase{"  x", {"  ", "x"}, ""},
        TokenCase{"a<red>b c", {"a", "<red>", "b ", "c"}, ""},
        // ">" outside a tag is text; a tag ends at the first ">".
        TokenCase{"a>b <x<y>>", {"a>b ", "<x<y>", ">"}, ""},
        TokenCase{"Grüße aus Köln", {"Grüße ", "aus ", "Köln"}, ""},
        // The literal escape stays inside its word.
        TokenCase{"Preis <<>100 €", {"Preis ", "<<>100 ", "€"}, ""},
        TokenCase{"x<<>y<br><<><<>", {"x<<>y", "<br>", "<<><<>"}, ""},
        TokenCase{"<<<>", {"<<<>"}, ""},
        // A "<" without ">" leaves the rest untouched.
        TokenCase{"<strong", {"[Syntax Error]"}, "<strong"},
        TokenCase{"Text <b Ende", {"Text ", "[Syntax Error]"}, "<b Ende"}));

TEST(NextTokenTest, StringAndViewFormsAgree) {
  const std::string text = "<br>ab cd";
  std::string rest = text;
  // The view refers to the characters of text, not of rest, so cutting rest does not disturb it;
  // text must stay unchanged while the view is in use.
  std::string_view view = text;
  EXPECT_EQ(NextToken(rest), "<br>");
  EXPECT_EQ(rest, "ab cd");
  EXPECT_EQ(NextToken(view), "<br>");
  EXPECT_EQ(view, "ab cd");
  EXPECT_EQ(NextToken(rest), "ab ");
  EXPECT_EQ(rest, "cd");

  std::string broken = "x <y";
  EXPECT_EQ(NextToken(broken), "x ");
  EXPECT_EQ(NextToken(broken), "[Syntax Error]");
  EXPECT_EQ(broken, "<y");

  // Empty input gives an empty token, not the error token, so a loop that waits only for the error
  // token would not end on it.
  std::string empty;
  EXPECT_EQ(NextToken(empty), "");
}

TEST(TokenKindTest, TagsWordsAndEscapes) {
  EXPECT_TRUE(IsTagToken("<br>"));
  EXPECT_TRUE(IsTagToken("<<br>"));
  EXPECT_FALSE(IsTagToken("<<>x"));
  EXPECT_FALSE(IsTagToken("Text"));
  EXPECT_FALSE(IsTagToken(""));
  EXPECT_FALSE(IsTagToken("[Syntax Error]"));
  // A word token can never be the error token: words end at a blank.
  EXPECT_TRUE(IsSyntaxError("[Syntax Error]"));
  // The whole error text must match. A document that contains these words arrives as "[Syntax "
  // and "Error]", and neither piece may be taken for an error.
  EXPECT_FALSE(IsSyntaxError("[Syntax "));

  EXPECT_EQ(WordText("a<<>b<<><<> "), "a<b<< ");
  EXPECT_EQ(WordText("ohne"), "ohne");
}

// One ParseTag call: code is the expected return value, -1 for anything that is not a known tag,
// and value is the number expected in the second argument, 0 where the tag carries none.
struct TagCase {
  const char* token;
  int code;
  int value;
};

class ParseTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(ParseTagTest, CodeAndValue) {
  const TagCase& c = GetParam();
  int value = 12345;  // must be overwritten even for unknown tags
  EXPECT_EQ(ParseTag(c.token, value), c.code) << c.token;
  EXPECT_EQ(value, c.value) << c.token;
}

// The forms ending in x, such as "<tabx>" and "<imgx>", are tags with value 0, although "<tab>"
// and "<img>" without a number are unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTagTest,
    ::testing::Values(
        TagCase{"<br>", 0, 0}, TagCase{"<strong>", 1, 0}, TagCase{"</strong>", 2, 0},
        TagCase{"<red>", 3, 0}, TagCase{"</red>", 4, 0}, TagCase{"<hr>", 5, 0},
        TagCase{"<yellowline>", 6, 0}, TagCase{"<tabx>", 7, 0}, TagCase{"<imgx>", 8, 0},
        TagCase{"<bmpx>", 9, 0}, TagCase{"<h1>", 10, 0}, TagCase{"</h1>", 11, 0},
        TagCase{"<rtabx>", 12, 0}, TagCase{"<smallhr>", 13, 0}, TagCase{"<newlinex>", 14, 0},
        TagCase{"<hbmp>", 15, 0}, TagCase{"<button>", 16, 0}, TagCase{"</button>", 17, 0}));

INSTANTIATE_TEST_SUITE_P(
    CaseIgnored, ParseTagTest,
    ::testing::Values(TagCase{"<Strong>", 1, 0}, TagCase{"<BR>", 0, 0}, TagCase{"</H1>", 11, 0},
                      TagCase{"<YellowLine>", 6, 0}, TagCase{"<TAB20>", 7, 20},
                      TagCase{"<IMG3>", 8, 3}, TagCase{"<Bmp7>", 9, 7}, TagCase{"<RTAB7>", 12, 7},
                      TagCase{"<NewLine4>", 14, 4}, TagCase{"<TABX>", 7, 0},
                      // Only ASCII letters fold: "ß" is not "ss".
                      TagCase{"<ßtrong>", -1, 0}));

// After "tab" a blank or a plus sign is accepted and reading stops at the first other character,
// so "<tab7px>" gives 7. A number too large for int is held at INT_MAX instead of wrapping.
// "<table>" begins like a tab but has no number, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseTagTest,
    ::testing::Values(
        TagCase{"<tab40>", 7, 40}, TagCase{"<tab 12>", 7, 12}, TagCase{"<tab+5>", 7, 5},
        TagCase{"<tab7px>", 7, 7}, TagCase{"<tab99999999999>", 7, INT_MAX},
        // Zero or negative: not a tab at all.
        TagCase{"<tab>", -1, 0}, TagCase{"<tab0>", -1, 0}, TagCase{"<tab-5>", -1, 0},
        TagCase{"<table>", -1, 0},
        // Images and bitmaps need a digit or "-" right after the name, and keep
        // zero and negative numbers.
        TagCase{"<img0>", 8, 0}, TagCase{"<img-1>", 8, -1}, TagCase{"<img12>", 8, 12},
        TagCase{"<img->", 8, 0}, TagCase{"<img>", -1, 0}, TagCase{"<img 3>", -1, 0},
        TagCase{"<bmp130>", 9, 130}, TagCase{"<bmp-2>", 9, -2}, TagCase{"<bmp>", -1, 0},
        TagCase{"<rtab100>", 12, 100}, TagCase{"<rtab0>", -1, 0}, TagCase{"<rtab>", -1, 0},
        TagCase{"<newline8>", 14, 8}, TagCase{"<newline0>", -1, 0}, TagCase{"<newline>", -1, 0}));

// Fixed names must match up to the ">": a blank or slash before it makes a known tag unknown.
// Input that is no tag, down to the empty string, also has to give -1 and reset the value to 0.
INSTANTIATE_TEST_SUITE_P(
    Unknown, ParseTagTest,
    ::testing::Values(TagCase{"<b>", -1, 0}, TagCase{"<html>", -1, 0}, TagCase{"<strong >", -1, 0},
                      TagCase{"<br/>", -1, 0}, TagCase{"<<>", -1, 0}, TagCase{"", -1, 0},
                      TagCase{"<", -1, 0}, TagCase{"Text", -1, 0}));

}  // namespace
}  // namespace markup
