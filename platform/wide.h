#pragma once
// UTF-8 inside the program, UTF-16 at the Windows API.
#ifdef _WIN32
#include <cstddef>
#include <string>

namespace platform {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const wchar_t* text, size_t length);
inline std::string Utf8(const std::wstring& text) { return Utf8(text.data(), text.size()); }

}  // namespace platform
#endif
