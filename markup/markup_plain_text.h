#pragma once
// Markup texts of the message box outside the markup renderer: the box breaks
// lines where its text has line ends, and when the box library cannot be
// used the same text goes to the system's plain-text message box.
#include <string>
#include <string_view>

namespace markup {

// Every line end ("\r\n", "\n" or a lone "\r") in a word becomes "<br>".
// Tags stay as they are (the number in "<tab\n40>" still reads), and so does
// the text from a "<" that never closes on. Literal text (MarkupLiteral)
// stays literal: its "<" are escaped, so no inserted "<br>" can join them.
std::string LineEndsToBreaks(std::string_view markup);

// The text a plain-text box shows for markup: tags removed, "<<>" back to
// "<", "<br>", "<newline"N">" and line ends in words as "\n", a rule ends
// the line it stands in, a tab stop within a line as "\t", mail links
// without their "mailto:" as the renderer draws them. Blanks before a line
// end and white space at the end are dropped. From a "<" that never closes
// the rest is shown as written rather than lost.
std::string MarkupToPlainText(std::string_view markup);

}  // namespace markup
