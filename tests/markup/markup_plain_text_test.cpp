/*
 * Checks two conversions for message texts. LineEndsToBreaks turns line ends in words into <br>
 * and leaves tags untouched; the tests compare its result as a string, as a layout and token by
 * token together with MarkupLiteral. MarkupToPlainText goes the other way, from markup to text
 * with real line ends. The disk error text with its three lines runs through both.
 */
#include "markup/markup_plain_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/markup_layout.h"
#include "markup/markup_literal.h"
#include "markup/markup_tokens.h"
#include "tests/support/fake_measurer.h"

namespace markup {
namespace {

// Plain text with bare line feeds and no tags. It has to stay free of carriage returns, since the
// plain text test expects it back unchanged and the conversion would turn those into line feeds.
const char* const kDiskError = "Der folgende Fehler ist aufgetreten:\nZugriff verweigert\nC:\\x\\daten\\termin.dat";

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

// A carriage return with its line feed counts as one line end, either of them alone as one too.
// Line ends between "<" and ">" belong to the tag and stay. After an unclosed "<" the rest is
// copied as it is, but the line end before it has already become a break.
TEST(LineEndsToBreaksTest, LineEndsInWordsBecomeBreaksAndNothingElseChanges) {
  const std::vector<Case> cases = {
      {"no line end", "<strong>Termin</strong> löschen?", "<strong>Termin</strong> löschen?"},
      {"storage error", kDiskError,
       "Der folgende Fehler ist aufgetreten:<br>Zugriff verweigert<br>C:\\x\\daten\\termin.dat"},
      {"CR LF is one break", "a\r\nb", "a<br>b"},
      {"lone CR", "a\rb", "a<br>b"},
      {"two line ends, empty line", "a\n\nb", "a<br><br>b"},
      {"after blanks", "a  \nb", "a  <br>b"},
      {"at both ends", "\na\n", "<br>a<br>"},
      {"next to a tag", "<strong>a\n</strong>b", "<strong>a<br></strong>b"},
      {"inside a tag stays", "<tab\n40>a", "<tab\n40>a"},
      {"literal less before the line end", "<<>\n>", "<<><br>>"},
      {"unclosed tag keeps the rest", "a\n<red b\nc", "a<br><red b\nc"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LineEndsToBreaks(c.in), c.out);
  }
}

// What the box lays out: one line per line of the storage error text, where
// the plain renderer (every other markup user) keeps it on one line.
TEST(LineEndsToBreaksTest, StorageErrorLaysOutOnThreeLines) {
  FakeMeasurer m;
  LayoutOptions options;
  options.noBackground = true;
  const std::string text = MarkupLiteral(kDiskError);
  // 4000 px leave room for the whole text on one line, so a second line can only come from a
  // break. Three lines end at 2 + 3 * 16 = 50, the unconverted text at 18.
  const MarkupLayout box = LayoutMarkup(LineEndsToBreaks(text), {0, 0, 4000, 1000}, m, options);
  EXPECT_EQ(Describe(box), (std::vector<std::string>{
                               "'Der ' base at 3,2 in 3,2,3997,18",
                               "'folgende ' base at 31,2 in 31,2,3997,18",
                               "'Fehler ' base at 94,2 in 94,2,3997,18",
                               "'ist ' base at 143,2 in 143,2,3997,18",
                               "'aufgetreten:' base at 171,2 in 171,2,3997,18",
                               "'Zugriff ' base at 3,18 in 3,18,3997,34",
                               "'verweigert' base at 59,18 in 59,18,3997,34",
                               "'C:\\x\\daten\\termin.dat' base at 3,34 in 3,34,3997,50",
                           }));
  EXPECT_EQ(box.bottom, 50);

  const MarkupLayout plain = LayoutMarkup(text, {0, 0, 4000, 1000}, m, options);
  EXPECT_EQ(plain.bottom, 18);
}

// User text shown literally keeps every character it was typed with, its
// line ends become breaks and nothing else becomes a tag.
class LiteralWithLineEndsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LiteralWithLineEndsTest, OnlyBreaksAreTags) {
  const std::string& typed = GetParam();
  // Escaping has to come first: the other way round, MarkupLiteral would turn the inserted <br>
  // into visible text.
  std::string rest = LineEndsToBreaks(MarkupLiteral(typed));
  std::string shown;
  while (!rest.empty()) {
    const std::string token = NextToken(rest);
    ASSERT_FALSE(IsSyntaxError(token)) << typed;
    if (IsTagToken(token)) {
      int value = 0;
      // A break is the only tag allowed here. It counts as a line feed, so the joined text can be
      // compared with the typed one.
      ASSERT_EQ(ParseTag(token, value), kTagBr) << typed << ": " << token;
      shown += '\n';
    } else {
      shown += WordText(token);
    }
  }
  std::string expected;
  for (size_t i = 0; i < typed.size(); ++i) {
    // Skipping the carriage return before a line feed leaves one line end for the pair; a lone one
    // becomes a line feed. "Zeile 1\r\nZeile 2\r" is thus expected with two line feeds.
    if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') continue;
    expected += typed[i] == '\r' ? '\n' : typed[i];
  }
  EXPECT_EQ(shown, expected);
}

// Several texts have the line end in the middle of what looks like a tag, such as "<\nbr>". As
// typed text it must still become a break, with the characters around it kept.
INSTANTIATE_TEST_SUITE_P(UserTexts, LiteralWithLineEndsTest,
                         ::testing::Values("a\nb", "<\n>", "<\nbr>", "<br\n>", "<<\n>>", "\n<", "<\n",
                                           "x<red>\n<strong>y", "<tab\n40>", "Zeile 1\r\nZeile 2\r",
                                           "C:\\x\\daten\\<termin>.dat\nZugriff verweigert"));

// Layout is reduced to line feeds and tabs. A rule ends a line only if something stands on it, so
// "a<br><hr>b" has one line feed, and <newline30> gives one whatever its number. A tab at a line
// start vanishes, and so do blanks before a break or a right tab. Breaks at the end are dropped,
// those at the start or between lines are kept. An unclosed tag returns the rest as typed, where
// the layout would show its error text.
TEST(MarkupToPlainTextTest, TagsGoLineBreaksStayAndEscapesTurnBack) {
  const std::vector<Case> cases = {
      {"confirmation", "<strong>Termin löschen?</strong><br>Wollen Sie den markierten Termin wirklich löschen?",
       "Termin löschen?\nWollen Sie den markierten Termin wirklich löschen?"},
      {"storage error as shown", MarkupLiteral(kDiskError), kDiskError},
      {"literal less", MarkupLiteral("Preis <100> & mehr"), "Preis <100> & mehr"},
      {"literal tag text", MarkupLiteral("<strong>x</strong>"), "<strong>x</strong>"},
      {"CR LF and lone CR", "a\r\nb\rc", "a\nb\nc"},
      {"blanks before a break go", "Termin   <br>Ende", "Termin\nEnde"},
      {"empty line kept", "a<br><br>b", "a\n\nb"},
      {"break case ignored", "a<BR>b", "a\nb"},
      {"newline tag", "a<newline30>b", "a\nb"},
      {"rule ends its line", "a<hr>b", "a\nb"},
      {"rule on an empty line", "a<br><hr>b<smallhr>", "a\nb"},
      {"tab within a line", "Beginn<tab80>10:00 Uhr", "Beginn\t10:00 Uhr"},
      {"tab at line start", "<tab20>Einzug", "Einzug"},
      {"right tab", "a <rtab100>12", "a\t12"},
      {"pictures and buttons vanish", "<img3><bmp200><hbmp><button>OK</button>", "OK"},
      {"unknown tag vanishes", "a<blink>b", "ab"},
      {"colours and headings", "<h1>Erinnerung</h1><br><red>heute</red>", "Erinnerung\nheute"},
      {"mail link as drawn", "Schreiben Sie an mailto:info@example.de", "Schreiben Sie an info@example.de"},
      {"web link kept", "Siehe http://example.de", "Siehe http://example.de"},
      {"amp stays", "Termine & Aufgaben", "Termine & Aufgaben"},
      {"unclosed tag: rest shown", "Ende: Preis <100 Euro", "Ende: Preis <100 Euro"},
      {"trailing breaks go", "Fertig.<br><br>", "Fertig."},
      {"leading break kept", "<br>a", "\na"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MarkupToPlainText(c.in), c.out);
  }
}

}  // namespace
}  // namespace markup
