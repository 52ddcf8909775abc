/*
 * Starts and reaps a second process, and holds the jobs which that process runs when it is this
 * same test program. Start puts "--child" and the job's arguments on the command line; in the
 * child, RunChildJob picks the job and its return value serves as the exit status that Wait hands
 * back. Parent and child otherwise signal each other through marker files, created by Touch and
 * polled for by WaitForFile.
 */
#include "tests/support/child_process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/record.h"
#include "storage/record_file.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves this declaration to the program. Passing it to posix_spawnp gives the child the
// parent's environment.
extern char** environ;
#endif

#ifdef _WIN32
namespace {
using platform::Wide;
std::wstring Quote(const std::wstring& arg) {
  std::wstring q = L"\"";
  for (wchar_t c : arg) {
    if (c == L'"') q += L'\\';
    q += c;
  }
  return q + L"\"";
}
}  // namespace

std::string SelfExecutablePath() {
  wchar_t buf[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH * 4);
  return platform::Utf8(buf, n);
}

// The wait ends after 30 seconds. Closing the handle does not end a child that is still running.
ChildProcess::~ChildProcess() {
  if (process_) {
    WaitForSingleObject(process_, 30000);
    CloseHandle(process_);
  }
}

bool ChildProcess::Start(const std::vector<std::string>& args) {
  std::wstring cmd = Quote(Wide(SelfExecutablePath())) + L" --child";
  for (const std::string& a : args) cmd += L" " + Quote(Wide(a));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into its command line, so it gets the buffer of a local string and
  // not a constant.
  if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  return true;
}

int ChildProcess::Wait() {
  if (!process_) return -1;
  WaitForSingleObject(process_, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  CloseHandle(process_);
  // Clearing the handle makes a second Wait return -1 and leaves the destructor nothing to close.
  process_ = nullptr;
  return static_cast<int>(code);
}
#else
std::string SelfExecutablePath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  // readlink does not terminate its result; the byte held back in the size above leaves room for
  // this zero.
  buf[n] = 0;
  return buf;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Wait();
}

bool ChildProcess::Start(const std::vector<std::string>& args) {
  std::vector<std::string> all = {SelfExecutablePath(), "--child"};
  all.insert(all.end(), args.begin(), args.end());
  return StartProgram(all);
}

bool ChildProcess::StartProgram(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::vector<std::string> all = args;
  std::vector<char*> argv;
  // argv points into the strings of all, so all must not grow or go away before the spawn call
  // returns.
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawnp returns an error number, not -1, so anything but 0 is a failure.
  if (posix_spawnp(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  pid_ = pid;
  return true;
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  // A status of -1 does not count as a normal exit, so a failed waitpid returns -1, just as a
  // child killed by a signal does.
  if (waitpid(pid_, &status, 0) < 0) status = -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// The file is looked for before the clock, so even a timeout of 0 checks once.
bool WaitForFile(const std::string& path, unsigned timeoutMs) {
  const unsigned long long start = platform::MonotonicMs();
  while (!platform::FileExists(path)) {
    if (platform::MonotonicMs() - start > timeoutMs) return false;
    platform::SleepMs(10);
  }
  return true;
}

namespace {

void Touch(const std::string& path) {
  platform::File f;
  f.Create(path);
}

// hold-lock FILE OFFSET LENGTH MS READYFILE [RELEASEFILE]: lock a range,
// say so, hold it for MS milliseconds or until the release file exists.
int HoldLock(int argc, char** argv) {
  if (argc < 5) return 64;
  platform::File f;
  if (f.OpenReadWrite(argv[0]) != platform::kCauseNone) return 65;
  const uint64_t offset = std::strtoull(argv[1], nullptr, 10);
  const uint64_t length = std::strtoull(argv[2], nullptr, 10);
  if (!f.TryLock(offset, length)) return 66;
  // The marker must come after the lock: whoever sees it may rely on the range being held.
  Touch(argv[4]);
  const unsigned holdMs = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  if (argc >= 6) {
    // The release file only shortens the hold. If it never appears, the lock is still dropped
    // after holdMs.
    WaitForFile(argv[5], holdMs);
  } else {
    platform::SleepMs(holdMs);
  }
  f.Unlock(offset, length);
  return 0;
}

// append BASE COUNT TAG GOFILE [READYFILE]: say ready, wait for the go
// file, then append COUNT named records whose Nummer counts up and whose
// Typ is TAG.
int Append(int argc, char** argv) {
  if (argc < 4) return 64;
  SetBaseFolder(argv[0]);
  const int count = std::atoi(argv[1]);
  const int tag = std::atoi(argv[2]);
  if (argc >= 5) Touch(argv[4]);
  if (!WaitForFile(argv[3], 60000)) return 67;
  CRecordFile file;
  CNamedRecord proto;
  file.Init(proto, 128, "append.dat", 53);
  for (int i = 0; i < count; ++i) {
    CNamedRecord r;
    r.Init();
    r.Nummer = i;
    r.Typ = tag;
    // Tag and counter make each name unique across writers with different tags: tag 2, record 7 is
    // "p2-7".
    std::snprintf(r.Name, sizeof r.Name, "p%d-%d", tag, i);
    if (!file.AddRecord(r)) return 68;
  }
  return 0;
}

}  // namespace

// Expects the job name first, with "--child" already removed. An unknown job returns 64, the same
// as missing arguments.
int RunChildJob(int argc, char** argv) {
  if (argc < 1) return 64;
  std::string job = argv[0];
  if (job == "hold-lock") return HoldLock(argc - 1, argv + 1);
  if (job == "append") return Append(argc - 1, argv + 1);
  return 64;
}
