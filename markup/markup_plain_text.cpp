/*
 * Walks a markup text token by token with NextToken and rewrites it, either with line ends turned
 * into "<br>" or as plain text. Both walks recognise an unclosed "<" by the rest not getting
 * shorter; they then pass on the remainder and stop, since the loop would otherwise never end. The
 * plain-text walk feeds a PlainWriter, whose line flag decides whether rules and tab stops leave a
 * trace.
 */
#include "markup/markup_plain_text.h"

#include "markup/markup_tokens.h"

namespace markup {
namespace {

bool StartsWithMailto(const std::string& word) {
  static constexpr std::string_view kPrefix = "mailto:";
  // At least one character must follow the prefix, so a bare "mailto:" keeps its text.
  if (word.size() < kPrefix.size() + 1) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPrefix[i]) return false;
  }
  return true;
}

// Calls onBreak at each line end of text and onChar for everything else.
template <typename Char, typename Break>
void ForEachLine(std::string_view text, Char onChar, Break onBreak) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // Steps over the "\n" of a "\r\n" pair, which would otherwise count as two line ends.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      onBreak();
    } else if (text[i] == '\n') {
      onBreak();
    } else {
      onChar(text[i]);
    }
  }
}

class PlainWriter {
 public:
  void Text(std::string_view text) {
    ForEachLine(
        text,
        [this](char c) {
          out_ += c;
          if (c != ' ' && c != '\t') lineHasText_ = true;
        },
        [this] { EndLine(); });
  }
  void EndLine() {
    TrimBlanks();
    out_ += '\n';
    lineHasText_ = false;
  }
  void EndLineIfText() {
    if (lineHasText_) EndLine();
  }
  // A tab stop before the first text of a line is dropped. A later one replaces the blanks and
  // tabs before it, so two in a row leave a single "\t".
  void Tab() {
    if (!lineHasText_) return;
    TrimBlanks();
    out_ += '\t';
  }
  std::string Take() {
    while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\t' || out_.back() == '\n')) out_.pop_back();
    return std::move(out_);
  }

 private:
  void TrimBlanks() {
    while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\t')) out_.pop_back();
  }

  std::string out_;
  // Set by the first character other than a blank or tab, cleared at each line end.
  bool lineHasText_ = false;
};

}  // namespace

std::string LineEndsToBreaks(std::string_view markup) {
  std::string out;
  out.reserve(markup.size());
  std::string_view rest = markup;
  while (!rest.empty()) {
    const size_t before = rest.size();
    const std::string token = NextToken(rest);
    if (rest.size() == before) {
      // A "<" that never closes: the renderer shows its error there.
      out.append(rest);
      break;
    }
    if (IsTagToken(token)) {
      out += token;
      continue;
    }
    ForEachLine(
        token, [&out](char c) { out += c; }, [&out] { out += "<br>"; });
  }
  return out;
}

std::string MarkupToPlainText(std::string_view markup) {
  PlainWriter writer;
  std::string_view rest = markup;
  while (!rest.empty()) {
    const size_t before = rest.size();
    const std::string token = NextToken(rest);
    if (rest.size() == before) {
      writer.Text(rest);
      break;
    }
    if (!IsTagToken(token)) {
      std::string word = WordText(token);
      if (StartsWithMailto(word)) word.erase(0, 7);
      writer.Text(word);
      continue;
    }
    int value = 0;
    switch (ParseTag(token, value)) {
      case kTagBr:
      case kTagNewline:
        writer.EndLine();
        break;
      case kTagHr:
      case kTagSmallHr:
        // "a<hr><hr>b" gives "a\nb": the second rule finds its line without text and adds nothing.
        writer.EndLineIfText();
        break;
      case kTagTab:
      case kTagRtab:
        writer.Tab();
        break;
      default:
        break;
    }
  }
  return writer.Take();
}

}  // namespace markup
