#pragma once
// UTF-8 inside the program, UTF-16 at the Windows API.
#ifdef _WIN32
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view text);
inline std::string Utf8(const wchar_t* text, size_t length) { return Utf8(std::wstring_view(text, length)); }

}  // namespace platform
#endif
