#include "calendar/data_folder.h"

#include "platform/file.h"
#include "storage/paths.h"

std::string DataFolder() {
  std::string folder = GetDataPath("");
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

bool DataFolderExists() { return platform::DirectoryExists(DataFolder()); }

bool EnsureDataFolder() {
  const std::string folder = DataFolder();
  if (platform::DirectoryExists(folder)) return true;
  // Another process may create it at the same moment; what counts is that
  // it is there.
  platform::CreateFolder(folder);
  return platform::DirectoryExists(folder);
}
