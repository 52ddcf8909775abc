#pragma once
// Test hook: makes one chosen file call fail, so tests can walk a failure
// over every step of a storage operation.
//
// Off by default; then each hooked call costs one relaxed atomic load. A
// FileFaultScope switches it on: from then on the hooked calls of each kind
// are counted (a test runs an operation once to learn how many steps of a
// kind it makes), and Arm makes the n-th call of one kind fail with a cause
// number instead of reaching the system. A failing write may first write
// the leading half of its bytes, as a disk that fills up mid-write does.
//
// Hooked calls (platform/file_*.cpp, platform/profile_*.cpp):
//   kOpen     File::OpenReadWrite, OpenReadOnly, Create; the settings
//             writer's temporary file
//   kWrite    File::WriteAt, File::Flush; the settings writer's write and
//             flush (on Windows its one system call)
//   kLock     File::TryLock (a failure looks like a lock held elsewhere)
//   kUnlock   File::Unlock
//   kLength   File::GetSize, File::SetLength
//   kReplace  ReplaceFileWith; the settings writer's rename
//
// One scope at a time, on one thread: the counters are plain atomics so
// concurrent calls do not tear them, but arming is not meant to race.
#include <atomic>

namespace platform {

enum class FileStep : int { kOpen, kWrite, kLock, kUnlock, kLength, kReplace, kKinds };

const char* FileStepName(FileStep step);

namespace file_faults {
extern std::atomic<bool> g_active;
// Counts the call; returns the cause it must fail with, 0 to go on. With
// *partial set (writes only) the leading half of the bytes is written first.
int Hit(FileStep step, bool* partial);
}  // namespace file_faults

// What the hooked calls ask: 0 = go on.
inline int FileFault(FileStep step, bool* partial = nullptr) {
  if (!file_faults::g_active.load(std::memory_order_relaxed)) return 0;
  return file_faults::Hit(step, partial);
}

class FileFaultScope {
 public:
  FileFaultScope();
  ~FileFaultScope();
  FileFaultScope(const FileFaultScope&) = delete;
  FileFaultScope& operator=(const FileFaultScope&) = delete;

  // Fail the n-th call (1 = the next one) of `step` with `cause`; with
  // `partial` a write first writes half of its bytes. Counts restart at 0.
  void Arm(FileStep step, int n, int cause, bool partial = false);
  // Counting only; counts restart at 0.
  void Reset();
  int Count(FileStep step) const;
  // Whether the armed call has failed.
  bool Fired() const;
};

}  // namespace platform
