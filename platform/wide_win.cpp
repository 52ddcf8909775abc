/*
 * Both directions call the API twice, first to measure and then to fill a string of exactly that
 * size.
 */
#include "platform/wide.h"

#include <windows.h>

namespace platform {

std::wstring Wide(std::string_view text) {
  // The API treats a length of zero as an error, so empty text returns early.
  if (text.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  // With an explicit length no terminator is counted or written.
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace platform
