#pragma once
// The ANSI code page of the data files (Windows-1252) and UTF-8, the text
// form of everything else. Our own table, so both builds convert alike.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every byte has a code point (the five unassigned bytes map to the C1
// controls of the same value), so ANSI -> UTF-8 -> ANSI is lossless.
std::string AnsiToUtf8(const std::string& ansi);

// Characters outside the code page become '?'; *lossless (when given) says
// whether every character could be kept. Each invalid UTF-8 sequence (see
// DecodeUtf8) becomes one '?' per DecodeUtf8 step.
std::string Utf8ToAnsi(const std::string& utf8, bool* lossless = nullptr);

// One UTF-16 code unit to ANSI; '?' when it has no byte.
char WideToAnsiChar(unsigned int codeUnit, bool* ok = nullptr);

// Decodes the character starting at `pos`: true with its code point and its
// byte count. Only the shortest form of U+0000..U+10FFFF without the UTF-16
// surrogates is valid; an overlong form, a surrogate, a code point beyond
// U+10FFFF, a cut sequence or a stray continuation byte gives false, and
// `length` then covers the bytes that began the invalid sequence (at least
// 1), so decoding goes on after them. `pos` must lie inside the text.
bool DecodeUtf8(std::string_view text, size_t pos, unsigned int& codePoint, size_t& length);

// The characters of a UTF-8 text that the code page cannot hold, each once,
// in the order they first appear, each as UTF-8; an invalid sequence shows
// as U+FFFD. Empty when the text is stored exactly.
std::vector<std::string> CharsOutsideAnsi(std::string_view utf8);

}  // namespace platform
