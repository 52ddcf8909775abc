#pragma once
// Files with byte-range locks. Paths are UTF-8; a backslash separates folders
// on every platform (natively it is turned into a slash).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Cause numbers of a file error, in the numbering the error texts use.
enum FileCause : int {
  kCauseNone = 0,
  kCauseGeneric = 1,
  kCauseFileNotFound = 2,
  kCauseBadPath = 3,
  kCauseTooManyOpenFiles = 4,
  kCauseAccessDenied = 5,
  kCauseInvalidFile = 6,
  kCauseRemoveCurrentDir = 7,
  kCauseDirectoryFull = 8,
  kCauseBadSeek = 9,
  kCauseHardIO = 10,
  kCauseSharingViolation = 11,
  kCauseLockViolation = 12,
  kCauseDiskFull = 13,
  kCauseEndOfFile = 14,
};

class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Read and write, binary, no sharing restriction; a missing file is
  // created without truncating an existing one. Returns the cause, 0 = ok.
  int OpenReadWrite(const std::string& path);
  // Read only, no sharing restriction; the file must exist.
  int OpenReadOnly(const std::string& path);
  // Creates the file or truncates it to zero length.
  int Create(const std::string& path);

  bool IsOpen() const;
  void Close();

  // Positional read; *got receives the bytes read (short at end of file).
  int ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got);
  int WriteAt(uint64_t offset, const void* buffer, size_t count);
  int GetSize(uint64_t* size);
  int SetLength(uint64_t length);
  // Puts what was written on the disk (not only in the system's cache).
  int Flush();

  // One non-blocking attempt at an exclusive lock of the byte range; the
  // range may lie beyond the end of the file. Locks of two handles conflict
  // even inside one process, as on Windows.
  bool TryLock(uint64_t offset, uint64_t length);
  int Unlock(uint64_t offset, uint64_t length);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
  bool writable_ = false;
#endif
};

// Size of a file by name; false when it does not exist.
bool GetFileSize(const std::string& path, uint64_t* size);
bool FileExists(const std::string& path);
// Whether only the owner may read the file (no group or other read bits).
// Windows keeps access in lists the file's owner set up; there it is true.
bool OwnerOnlyFile(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateFolder(const std::string& path);
// Removes an empty folder.
bool RemoveFolder(const std::string& path);
// The names (not paths) of the files and of the folders directly in `path`,
// without "." and "..", in no particular order. False when the folder
// cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>* files, std::vector<std::string>* folders);
bool DeleteFileAt(const std::string& path);
// Moves source over target, replacing it in one step; *cause receives the
// cause of a failure.
bool ReplaceFileWith(const std::string& source, const std::string& target, int* cause = nullptr);

// The cause of the last failed system call of this thread.
int CauseOfLastError();

// The current directory, UTF-8, without a trailing separator.
std::string CurrentDirectory();

// Natively: backslashes become slashes. On Windows the text is unchanged.
std::string NativePath(const std::string& path);

}  // namespace platform
