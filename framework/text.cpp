#include "framework/text.h"

#include "platform/wide.h"

namespace fw {

// One conversion for the whole program: the platform layer's.
std::wstring Widen(std::string_view utf8) { return platform::Wide(utf8); }

std::string Narrow(std::wstring_view utf16) { return platform::Utf8(utf16); }

}  // namespace fw
