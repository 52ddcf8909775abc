/*
 * Keeps one process-wide base folder string and prefixes data file names with it; an empty string
 * means not yet determined.
 */
#include "storage/paths.h"

#include "platform/file.h"

namespace {

std::string& BaseFolder() {
  static std::string folder;
  return folder;
}

std::string WithSeparator(std::string folder) {
  // An empty folder becomes a lone backslash, so the stored value does not look undetermined
  // afterwards.
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  return folder;
}

}  // namespace

std::string GetBaseFolder() {
  std::string& folder = BaseFolder();
  if (folder.empty()) folder = WithSeparator(platform::CurrentDirectory());
  return folder;
}

std::string GetDataPath(const std::string& fileName) {
  return GetBaseFolder() + "daten\\" + fileName;
}

void SetBaseFolder(const std::string& folder) { BaseFolder() = WithSeparator(folder); }
