#pragma once
// Noticing that the data files changed, whoever changed them (this program,
// the companion, a second program on a shared folder): a change
// notification on the data folder, polled without waiting, and the rule
// that turns a burst of changes into one refresh of the views.
#include <windows.h>

#include <string>

class CDataFolderWatch {
 public:
  CDataFolderWatch() = default;
  ~CDataFolderWatch();
  CDataFolderWatch(const CDataFolderWatch&) = delete;
  CDataFolderWatch& operator=(const CDataFolderWatch&) = delete;

  // Watches the folder (UTF-8 path) from now on: files written, resized,
  // created, deleted or renamed in it.
  void Watch(const std::string& folder);
  void Stop();
  // Whether something changed since the last call; never waits. A folder
  // that could not be watched yet (missing) is tried again here.
  bool Poll();
  bool Armed() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  bool Arm();

  std::string folder_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// A writer changes a file in several steps (lock, write, unlock; a
// compaction moves many records), each a notification of its own. The views
// refresh at the first poll that finds things quiet again after changes,
// and at the latest every `kLongestBurst` polls while changes go on.
class CChangeBurst {
 public:
  static constexpr int kLongestBurst = 3;
  // One poll: whether it found a change. True when the views refresh now.
  bool Poll(bool changed);
  bool Pending() const { return polls_ > 0; }

 private:
  int polls_ = 0;  // polls with a change since the last refresh
};
