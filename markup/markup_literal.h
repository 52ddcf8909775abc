#pragma once
// User data (appointment texts, task names, file names) put into a markup
// text must show as typed: a "<" in it would otherwise start a tag, switch
// fonts or colours, or end the text with "[Syntax Error]".
#include <string>

namespace markup {

// The text with every "<" written as the literal escape "<<>", which the
// tokenizer keeps inside the surrounding word and draws as "<". Blanks,
// ">" and "&" need nothing: words keep their blanks and draw ">" and "&"
// as themselves. Words beginning with "http://" or "mailto:" stay links.
std::string MarkupLiteral(const std::string& userText);

}  // namespace markup
