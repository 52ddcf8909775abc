#include "storage/ini_profile.h"

#include <climits>

#include "platform/file.h"
#include "platform/profile.h"
#include "storage/disk_error.h"
#include "storage/paths.h"

CIniProfile::CIniProfile() : fileName_(settings::kFileName), section_(settings::kSection) {}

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

int CIniProfile::ParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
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

std::string CIniProfile::GetSoundFile() const {
  std::string folder = platform::WindowsFolder();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return GetString(settings::kSound, folder + settings::kSoundDefaultName);
}

namespace settings {

int ReadStartPage(const CIniProfile& ini) {
  int page = ini.GetInt(kChild, kChildDefault);
  return (page < kChildFirst || page > kChildLast) ? kChildDefault : page;
}

void WriteStartPage(CIniProfile& ini, int page) { ini.SetInt(kChild, page); }

bool ReadExitHint(const CIniProfile& ini) {
  return ini.GetInt(kBeendenHinweis, kBeendenHinweisDefault) != 0;
}

void WriteExitHint(CIniProfile& ini, bool show) { ini.SetInt(kBeendenHinweis, show ? 1 : 0); }

int ReadTimeMinutes(const CIniProfile& ini, const char* key, int def) {
  int minutes = ini.GetInt(key, def);
  return (minutes < 0 || minutes >= kMinutesPerDay) ? kTimeUnset : minutes;
}

int ReadTerminBegin(const CIniProfile& ini) {
  return ReadTimeMinutes(ini, kTerminBegin, kTerminBeginDefault);
}

int ReadTerminEnde(const CIniProfile& ini) {
  return ReadTimeMinutes(ini, kTerminEnde, kTerminEndeDefault);
}

void WriteTimeMinutes(CIniProfile& ini, const char* key, int minutes) {
  ini.SetInt(key, (minutes < 0 || minutes >= kMinutesPerDay) ? kTimeUnset : minutes);
}

bool ReadAdressGeburtstag(const CIniProfile& ini) {
  return ini.GetInt(kAdressGeburtstag, kAdressGeburtstagDefault) != 0;
}

void WriteAdressGeburtstag(CIniProfile& ini, bool show) {
  ini.SetInt(kAdressGeburtstag, show ? 1 : 0);
}

int ReadBundesland(const CIniProfile& ini) { return ini.GetInt(kBundesland, kBundeslandDefault); }

void WriteBundesland(CIniProfile& ini, int region) { ini.SetInt(kBundesland, region); }

int ReadAufraeumenTage(const CIniProfile& ini) {
  return ini.GetInt(kAufraeumenTage, kAufraeumenTageDefault);
}

void WriteAufraeumenTage(CIniProfile& ini, int days) {
  ini.SetInt(kAufraeumenTage, days < kAufraeumenTageMinimum ? kAufraeumenTageMinimum : days);
}

bool ReadAufraeumenAuto(const CIniProfile& ini) {
  return ini.GetInt(kAufraeumenAuto, kAufraeumenAutoDefault) != 0;
}

void WriteAufraeumenAuto(CIniProfile& ini, bool automatic) {
  ini.SetInt(kAufraeumenAuto, automatic ? 1 : 0);
}

}  // namespace settings
