/*
 * Reads and writes settings as text and builds integers and integer lists on top of that. The
 * typed methods all pass through the virtual GetString and SetString, so a derived class that
 * replaces those two, or GetPath, changes them as well.
 */
#include "storage/ini_profile.h"

#include <climits>

#include "platform/file.h"
#include "platform/profile.h"
#include "storage/disk_error.h"
#include "storage/paths.h"

CIniProfile::CIniProfile() : fileName_(kFileName), section_(kSection) {}

std::string CIniProfile::GetPath() const { return GetDataPath(fileName_); }

std::string CIniProfile::GetString(const std::string& key, const std::string& def) const {
  return platform::GetProfileString(section_, key, def, kStringBuffer, GetPath());
}

bool CIniProfile::SetString(const std::string& key, const std::string& value) {
  int cause = platform::kCauseNone;
  if (platform::WriteProfileString(section_, key, value, GetPath(), &cause)) return true;
  // A setting the user changed and that did not reach the disk must not look
  // stored; a refused text is no file error.
  if (cause != platform::kCauseNone) ReportDiskError(GetPath(), cause);
  return false;
}

// "  -12abc" gives -12: blanks are skipped, the sign is taken and the first other character ends
// the number.
int CIniProfile::ParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap keeps a long row of digits from overflowing long long. It lies one above INT_MAX so
    // that "-2147483648" still comes out exactly; without a sign the same digits are cut to
    // INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int CIniProfile::GetInt(const std::string& key, int def) const {
  std::string text = GetString(key, "");
  if (text.empty()) return def;
  return ParseInt(text);
}

bool CIniProfile::SetInt(const std::string& key, int value) {
  return SetString(key, std::to_string(value));
}

int CIniProfile::GetIntList(const std::string& key, int* values, int maximum) const {
  if (maximum <= 0) return 0;
  for (int i = 0; i < maximum; ++i) values[i] = 0;
  std::string text = GetString(key, "");
  int count = 0;
  size_t pos = 0;
  while (count < maximum && pos < text.size()) {
    size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    // Empty pieces are skipped and not counted: "3,,7," with a maximum of 4 leaves 3, 7, 0, 0 and
    // returns 2. A piece without digits does count, as 0.
    if (comma > pos) values[count++] = ParseInt(text.substr(pos, comma - pos));
    pos = comma + 1;
  }
  return count;
}

bool CIniProfile::SetIntList(const std::string& key, const int* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return SetString(key, text);
}
