#pragma once
// What both profile implementations refuse to write.
#include <string>

namespace platform {
namespace profile_rules {

inline bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Texts that would split or merge lines of the file.
inline bool CanWrite(const std::string& section, const std::string& key, const std::string& value) {
  if (key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (key.find('=') != std::string::npos || section.find(']') != std::string::npos) return false;
  return true;
}

}  // namespace profile_rules
}  // namespace platform
