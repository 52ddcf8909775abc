/*
 * Converts between UTF-8 and a single-byte code page that differs from the code point values only
 * in bytes 0x80 to 0x9F, where one table serves both directions. DecodeUtf8 reads one character
 * and tells how far to advance, even on failure, so the loops over UTF-8 text always move on.
 * Characters without a byte become "?" in Utf8ToAnsi and are listed by CharsOutsideAnsi.
 */
#include "platform/codepage.h"

#include <algorithm>

namespace platform {
namespace {

// Code points of bytes 0x80-0x9F; the rest equal their byte value.
const unsigned short kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned int CodePointOf(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80];
  return b;
}

// Three bytes are enough, because the largest code point passed in is 0x2122 from the table.
void AppendUtf8(std::string& out, unsigned int cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00FC gives C3 BC: 0xFC >> 6 is 3, and its low six bits are 0x3C.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (unsigned char b : ansi) AppendUtf8(out, CodePointOf(b));
  return out;
}

char WideToAnsiChar(unsigned int cp, bool* ok) {
  if (ok) *ok = true;
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // U+0081 is in the table and goes back to byte 0x81. U+0080 is not, so it becomes "?" with ok
  // false.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  if (ok) *ok = false;
  return '?';
}

// pos must lie inside the text, as the lead byte is read without a check. On failure codePoint
// stays unset and length, at least 1, covers the bytes that were valid so far.
bool DecodeUtf8(std::string_view text, size_t pos, unsigned int& codePoint, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[pos + k]); };
  const unsigned char lead = byte(0);
  length = 1;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  }
  // The lead byte fixes the length and the range of the second byte; the
  // narrowed ranges after E0, ED, F0 and F4 shut out the overlong forms, the
  // surrogates and everything beyond U+10FFFF.
  size_t need = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;  // a continuation byte, C0/C1 (always overlong) or F5..FF
  }
  // Keeps the lead byte's payload bits. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
  unsigned int cp = lead & (need == 2 ? 0x1Fu : need == 3 ? 0x0Fu : 0x07u);
  for (size_t k = 1; k < need; ++k) {
    if (pos + k >= text.size()) return false;
    const unsigned char c = byte(k);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    cp = (cp << 6) | (c & 0x3Fu);
    // E2 82 followed by "A" fails with length 2, so the broken pair is skipped as one unit and "A"
    // is read next.
    length = k + 1;
  }
  codePoint = cp;
  return true;
}

std::string Utf8ToAnsi(const std::string& utf8, bool* lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool all = true;
  for (size_t i = 0; i < utf8.size();) {
    unsigned int cp = 0;
    size_t len = 1;
    bool ok = DecodeUtf8(utf8, i, cp, len);
    // ok turns false either by the failed decoding or through the pointer when the character has
    // no byte; both cost the lossless result.
    out += ok ? WideToAnsiChar(cp, &ok) : '?';
    if (!ok) all = false;
    i += len;
  }
  if (lossless) *lossless = all;
  return out;
}

std::vector<std::string> CharsOutsideAnsi(std::string_view utf8) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < utf8.size();) {
    unsigned int cp = 0;
    size_t len = 1;
    std::string c;
    if (!DecodeUtf8(utf8, i, cp, len)) {
      c = "\xEF\xBF\xBD";  // U+FFFD stands for bytes that are no character
    } else {
      bool ok = true;
      WideToAnsiChar(cp, &ok);
      if (!ok) c.assign(utf8.substr(i, len));
    }
    // An empty c means the character has a byte in the code page. The others are listed once, in
    // order of first appearance.
    if (!c.empty() && std::find(chars.begin(), chars.end(), c) == chars.end()) chars.push_back(c);
    i += len;
  }
  return chars;
}

}  // namespace platform
