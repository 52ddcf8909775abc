/*
 * Checks that text passed through MarkupLiteral shows up exactly as typed and can't act as markup.
 * The first test works on tokens: it takes the escaped text apart and joins the words again. The
 * layout tests then put escaped text between real tags and look at fonts, positions and wrapping.
 */
#include "markup/markup_literal.h"

#include <gtest/gtest.h>

#include <string>

#include "markup/markup_layout.h"
#include "markup/markup_tokens.h"
#include "tests/support/fake_measurer.h"

namespace markup {
namespace {

class MarkupLiteralTest : public ::testing::TestWithParam<std::string> {};

// Whatever the user typed comes back word by word, with no tag and no
// syntax error on the way.
TEST_P(MarkupLiteralTest, TokenisesBackToTheTypedText) {
  const std::string& typed = GetParam();
  std::string rest = MarkupLiteral(typed);
  std::string shown;
  while (!rest.empty()) {
    // NextToken removes the token from the front of rest, which is what ends the loop. WordText
    // then turns an escaped word back into what was typed.
    const std::string token = NextToken(rest);
    ASSERT_FALSE(IsSyntaxError(token)) << typed;
    ASSERT_FALSE(IsTagToken(token)) << typed << ": " << token;
    shown += WordText(token);
  }
  EXPECT_EQ(shown, typed);
}

INSTANTIATE_TEST_SUITE_P(UserTexts, MarkupLiteralTest,
                         ::testing::Values("", "Zahnarzt", "a<b", "<", "<<", "<>", "<<>", ">", "<strong>fett</strong>",
                                           "Preis < 100 € & mehr", "x <br> y", "<red", "<tab40>Einzug",
                                           "Termin <strong", "  Blanks  vorn <  ", "http://a<b"));

// The real tags around the escaped text keep working. Both typed words stay bold: "a<red>b " is
// measured as its eight visible characters, 64 px, so the next word starts at 67.
TEST(MarkupLiteralLayoutTest, UserTextNeverSwitchesFontOrColour) {
  FakeMeasurer m;
  LayoutOptions options;
  options.noBackground = true;
  const std::string text = "<br>Datum: 01.02.2024<br><strong>" + MarkupLiteral("a<red>b <strong") +
                           "</strong><br>Ende <h1>x</h1>";
  const MarkupLayout layout = LayoutMarkup(text, {0, 0, 200, 100}, m, options);
  EXPECT_EQ(Describe(layout),
            (std::vector<std::string>{"'Datum: ' base at 3,18 in 3,18,197,34",
                                      "'01.02.2024' base at 52,18 in 52,18,197,34",
                                      "'a<red>b ' bold at 3,34 in 3,34,197,50",
                                      "'<strong' bold at 67,34 in 67,34,197,50",
                                      "'Ende ' base at 3,50 in 3,50,197,66",
                                      "'x' heading at 38,50 in 38,50,197,70"}));
  EXPECT_EQ(layout.bottom, 70);
}

TEST(MarkupLiteralLayoutTest, OneWordStaysOneWord) {
  // "Preis<100" must not break at its "<" however narrow the line.
  FakeMeasurer m;
  LayoutOptions options;
  options.noBackground = true;
  // The text area ends at 57. "Preis<100" needs 63 px, more than even an empty line offers, so it
  // would be split here if its "<" allowed a break.
  const MarkupLayout layout = LayoutMarkup("abc " + MarkupLiteral("Preis<100"), {0, 0, 60, 100}, m, options);
  EXPECT_EQ(Describe(layout), (std::vector<std::string>{"'abc ' base at 3,2 in 3,2,57,18",
                                                        "'Preis<100' base at 3,18 in 3,18,57,34"}));
}

}  // namespace
}  // namespace markup
