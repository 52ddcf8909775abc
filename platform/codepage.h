#pragma once
// The ANSI code page of the data files (Windows-1252) and UTF-8, the text
// form of everything else. Our own table, so both builds convert alike.
#include <string>

namespace platform {

// Every byte has a code point (the five unassigned bytes map to the C1
// controls of the same value), so ANSI -> UTF-8 -> ANSI is lossless.
std::string AnsiToUtf8(const std::string& ansi);

// Characters outside the code page become '?'; *lossless (when given) says
// whether every character could be kept. Invalid UTF-8 bytes become '?'.
std::string Utf8ToAnsi(const std::string& utf8, bool* lossless = nullptr);

// One UTF-16 code unit to ANSI; '?' when it has no byte.
char WideToAnsiChar(unsigned int codeUnit, bool* ok = nullptr);

}  // namespace platform
