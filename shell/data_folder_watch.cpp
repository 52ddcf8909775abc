#include "shell/data_folder_watch.h"

#include "framework/text.h"

namespace {

constexpr DWORD kWatched = FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_FILE_NAME;

}  // namespace

CDataFolderWatch::~CDataFolderWatch() { Stop(); }

void CDataFolderWatch::Watch(const std::string& folder) {
  Stop();
  folder_ = folder;
  Arm();
}

void CDataFolderWatch::Stop() {
  if (handle_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  folder_.clear();
}

bool CDataFolderWatch::Arm() {
  if (folder_.empty()) return false;
  handle_ = FindFirstChangeNotificationW(fw::Widen(folder_).c_str(), FALSE, kWatched);
  return handle_ != INVALID_HANDLE_VALUE;
}

bool CDataFolderWatch::Poll() {
  if (handle_ == INVALID_HANDLE_VALUE) {
    // The folder appeared since (or came back): what is in it now may be
    // new to the views.
    return Arm();
  }
  if (WaitForSingleObject(handle_, 0) != WAIT_OBJECT_0) return false;
  // Armed again for the next change; a folder that went away is watched
  // again once it is back.
  if (!FindNextChangeNotification(handle_)) {
    FindCloseChangeNotification(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  return true;
}

bool CChangeBurst::Poll(bool changed) {
  if (changed) {
    if (++polls_ < kLongestBurst) return false;
  } else if (polls_ == 0) {
    return false;
  }
  polls_ = 0;
  return true;
}
