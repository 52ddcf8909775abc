/*
 * Implements File and the path helpers twice, over Win32 handles and over POSIX descriptors; the
 * preprocessor picks one half. An open call first closes what the object held and then stores the
 * new handle or descriptor, on which the read, write, size and lock methods work until Close.
 * Callers pass offsets in, so no method depends on a position left by an earlier one. System
 * errors go through CauseOf to become the shared cause numbers, while the bool functions report
 * failure without a cause.
 */
#include "platform/file.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <vector>

namespace platform {

#ifdef _WIN32

namespace {

// Several system codes share one cause, such as the two disk-full codes. An unlisted code becomes
// kCauseGeneric, so an unknown failure still gives a nonzero result and cannot pass for success.
int CauseOf(DWORD err) {
  switch (err) {
    case NO_ERROR: return kCauseNone;
    case ERROR_FILE_NOT_FOUND: return kCauseFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH: return kCauseBadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return kCauseTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return kCauseAccessDenied;
    case ERROR_INVALID_HANDLE: return kCauseInvalidFile;
    case ERROR_CURRENT_DIRECTORY: return kCauseRemoveCurrentDir;
    case ERROR_CANNOT_MAKE: return kCauseDirectoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return kCauseBadSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return kCauseHardIO;
    case ERROR_SHARING_VIOLATION: return kCauseSharingViolation;
    case ERROR_LOCK_VIOLATION: return kCauseLockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kCauseDiskFull;
    case ERROR_HANDLE_EOF: return kCauseEndOfFile;
    default: return kCauseGeneric;
  }
}

// Has to run right after the failed call, because a later system call may overwrite the thread's
// last error.
int LastCause() { return CauseOf(GetLastError()); }

// Sets *handle on success only, so after a failed open the null left by Close stays and IsOpen
// gives false. The share flags let other handles read, write, rename or delete the file meanwhile;
// keeping users apart is left to the byte-range locks.
int OpenWith(void** handle, const std::string& path, DWORD access, DWORD disposition) {
  HANDLE h = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW signals failure with INVALID_HANDLE_VALUE, not null. Turning it away here lets
  // null alone mean "closed" in handle_.
  if (h == INVALID_HANDLE_VALUE) return LastCause();
  *handle = h;
  return kCauseNone;
}

}  // namespace

File::~File() { Close(); }

int File::OpenReadWrite(const std::string& path) {
  Close();
  // With OPEN_ALWAYS the last error is ERROR_ALREADY_EXISTS even on success when the file was
  // there, so OpenWith must judge by the handle and not by the error code.
  return OpenWith(&handle_, path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
}

int File::OpenReadOnly(const std::string& path) {
  Close();
  return OpenWith(&handle_, path, GENERIC_READ, OPEN_EXISTING);
}

int File::Create(const std::string& path) {
  Close();
  return OpenWith(&handle_, path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
}

bool File::IsOpen() const { return handle_ != nullptr; }

// Clearing the handle makes a second Close do nothing, which the destructor and the open methods
// rely on.
void File::Close() {
  if (handle_) {
    CloseHandle(handle_);
    handle_ = nullptr;
  }
}

// Seeks, then reads until count bytes have arrived or the file ends. Asking for 10 bytes at offset
// 95 of a 100-byte file gives *got = 5 and kCauseNone, so callers must compare *got with count.
// After an error *got still tells how much arrived before it. Seek and read are two steps on one
// file pointer, so calls on the same File must not overlap.
int File::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (!handle_) return kCauseInvalidFile;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  char* p = static_cast<char*>(buffer);
  while (count > 0) {
    // ReadFile takes a 32-bit count, so big requests go in pieces of at most 1 GiB: 0x60000000
    // bytes become reads of 0x40000000 and 0x20000000.
    DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD read = 0;
    if (!ReadFile(handle_, p, chunk, &read, nullptr)) return LastCause();
    if (read == 0) break;
    *got += read;
    p += read;
    count -= read;
  }
  return kCauseNone;
}

// Pieces written before an error stay in the file; nothing is rolled back. Writing beyond the end
// makes the file grow.
int File::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (!handle_) return kCauseInvalidFile;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  const char* p = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(handle_, p, chunk, &written, nullptr)) return LastCause();
    // A write that succeeds with no bytes would repeat this loop forever, so it ends as a full
    // disk.
    if (written == 0) return kCauseDiskFull;
    p += written;
    count -= written;
  }
  return kCauseNone;
}

int File::GetSize(uint64_t* size) {
  if (!handle_) return kCauseInvalidFile;
  LARGE_INTEGER li;
  if (!GetFileSizeEx(handle_, &li)) return LastCause();
  *size = static_cast<uint64_t>(li.QuadPart);
  return kCauseNone;
}

// Win32 sets the end of the file at the file pointer, hence the seek first. The moved pointer does
// not disturb ReadAt or WriteAt, which seek for themselves.
int File::SetLength(uint64_t length) {
  if (!handle_) return kCauseInvalidFile;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  if (!SetEndOfFile(handle_)) return LastCause();
  return kCauseNone;
}

// LockFile returns at once when the range is taken. Offset and length are passed as low and high
// halves: offset 0x100000002 goes in as 2 and 1. False covers every failure, not just a held lock.
bool File::TryLock(uint64_t offset, uint64_t length) {
  if (!handle_) return false;
  return LockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
                  static_cast<DWORD>(length), static_cast<DWORD>(length >> 32)) != 0;
}

// Windows releases a range only as it was locked, so offset and length must equal those given to
// TryLock; part of a range cannot be unlocked.
int File::Unlock(uint64_t offset, uint64_t length) {
  if (!handle_) return kCauseInvalidFile;
  if (!UnlockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
                  static_cast<DWORD>(length), static_cast<DWORD>(length >> 32)))
    return LastCause();
  return kCauseNone;
}

bool GetFileSize(const std::string& path, uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Wide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, including the directory bit, so without the first
  // test a missing path would count as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) { return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0; }

bool DeleteFileAt(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

bool ReplaceFileWith(const std::string& source, const std::string& target) {
  // Write-through makes the call wait until the move has reached the disk. Copying is not allowed
  // by these flags, so a move to another volume fails.
  return MoveFileExW(Wide(source).c_str(), Wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The first call returns the length with the terminating zero, the second without it. For C:\data
// that is 8 and then 7, and the resize drops the surplus character.
std::string CurrentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring w(n, L'\0');
  DWORD got = GetCurrentDirectoryW(n, &w[0]);
  w.resize(got);
  return Utf8(w);
}

std::string NativePath(const std::string& path) { return path; }

#else  // native

namespace {

// With O_CREAT a missing file is no error, so ENOENT then points to a missing folder in the path
// and becomes kCauseBadPath. Without it the file itself may be missing, which gives
// kCauseFileNotFound.
int CauseOf(int err, bool creating) {
  switch (err) {
    case 0: return kCauseNone;
    case ENOENT: return creating ? kCauseBadPath : kCauseFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kCauseBadPath;
    case EMFILE:
    case ENFILE: return kCauseTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kCauseAccessDenied;
    case EBADF: return kCauseInvalidFile;
    case ESPIPE:
    case EOVERFLOW: return kCauseBadSeek;
    case EIO: return kCauseHardIO;
    case ETXTBSY: return kCauseSharingViolation;
    case ENOLCK:
    case EDEADLK: return kCauseLockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kCauseDiskFull;
    default: return kCauseGeneric;
  }
}

int OpenWith(int* fd, const std::string& path, int flags, bool creating) {
  // O_CLOEXEC keeps the descriptor from leaking into programs started later. The mode 0666 is
  // narrowed by the process's umask.
  int f = ::open(NativePath(path).c_str(), flags | O_CLOEXEC, 0666);
  if (f < 0) return CauseOf(errno, creating);
  struct stat st;
  // POSIX lets a folder be opened read-only, so it has to be turned away here; kCauseAccessDenied
  // is also what EISDIR gives for a writing open.
  if (fstat(f, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(f);
    return kCauseAccessDenied;
  }
  *fd = f;
  return kCauseNone;
}

// Open-file-description locks conflict between two handles of one process,
// as Windows locks do, and with the classic locks Wine's server takes.
bool SetLock(int fd, short type, uint64_t offset, uint64_t length, int* err) {
  // Zeroing the struct matters: open-file-description locks demand l_pid = 0. In fcntl a length of
  // 0 means up to the end of the file, however far it grows.
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_SETLK
  if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
  // EINVAL means the running kernel does not know the command, and only then is the classic lock
  // tried. Other errors, such as EAGAIN for a range held elsewhere, are the final answer.
  if (errno != EINVAL) {
    *err = errno;
    return false;
  }
#endif
  if (fcntl(fd, F_SETLK, &fl) == 0) return true;
  *err = errno;
  return false;
}

}  // namespace

File::~File() { Close(); }

int File::OpenReadWrite(const std::string& path) {
  Close();
  // TryLock later picks its lock type from this. A failed open leaves the flag changed, but
  // TryLock tests fd_ first.
  writable_ = true;
  return OpenWith(&fd_, path, O_RDWR | O_CREAT, true);
}

int File::OpenReadOnly(const std::string& path) {
  Close();
  writable_ = false;
  return OpenWith(&fd_, path, O_RDONLY, false);
}

int File::Create(const std::string& path) {
  Close();
  writable_ = true;
  return OpenWith(&fd_, path, O_RDWR | O_CREAT | O_TRUNC, true);
}

bool File::IsOpen() const { return fd_ >= 0; }

void File::Close() {
  // 0 is a valid descriptor, so "closed" is -1 and the tests use the sign.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

int File::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (fd_ < 0) return kCauseInvalidFile;
  char* p = static_cast<char*>(buffer);
  while (count > 0) {
    // pread takes its own offset and leaves the file position alone. After a short read the next
    // one starts at offset + *got.
    ssize_t r = ::pread(fd_, p, count, static_cast<off_t>(offset + *got));
    if (r < 0) {
      // A signal interrupted the call before any byte moved, so the same request is repeated.
      if (errno == EINTR) continue;
      return CauseOf(errno, false);
    }
    if (r == 0) break;
    *got += static_cast<size_t>(r);
    p += r;
    count -= static_cast<size_t>(r);
  }
  return kCauseNone;
}

int File::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (fd_ < 0) return kCauseInvalidFile;
  const char* p = static_cast<const char*>(buffer);
  uint64_t pos = offset;
  while (count > 0) {
    ssize_t w = ::pwrite(fd_, p, count, static_cast<off_t>(pos));
    if (w < 0) {
      if (errno == EINTR) continue;
      return CauseOf(errno, false);
    }
    if (w == 0) return kCauseDiskFull;
    // A short write is carried on, not reported: if 4 of 10 bytes went out at offset 100, the next
    // round writes 6 at 104.
    p += w;
    pos += static_cast<uint64_t>(w);
    count -= static_cast<size_t>(w);
  }
  return kCauseNone;
}

int File::GetSize(uint64_t* size) {
  if (fd_ < 0) return kCauseInvalidFile;
  struct stat st;
  if (fstat(fd_, &st) != 0) return CauseOf(errno, false);
  *size = static_cast<uint64_t>(st.st_size);
  return kCauseNone;
}

int File::SetLength(uint64_t length) {
  if (fd_ < 0) return kCauseInvalidFile;
  // Growing the file fills the new part with zero bytes.
  if (ftruncate(fd_, static_cast<off_t>(length)) != 0) return CauseOf(errno, false);
  return kCauseNone;
}

bool File::TryLock(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return false;
  int err = 0;
  // fcntl refuses a write lock on a descriptor that is not open for writing, so a read-only File
  // asks for a read lock.
  return SetLock(fd_, writable_ ? F_WRLCK : F_RDLCK, offset, length, &err);
}

int File::Unlock(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return kCauseInvalidFile;
  int err = 0;
  if (!SetLock(fd_, F_UNLCK, offset, length, &err)) return CauseOf(err, false);
  return kCauseNone;
}

bool GetFileSize(const std::string& path, uint64_t* size) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the last folder of the path only; it fails when the parent is missing or the name already
// exists.
bool CreateFolder(const std::string& path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool DeleteFileAt(const std::string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

// rename swaps the target in one step, so another process sees the old file or the new one. Both
// paths must be on the same file system.
bool ReplaceFileWith(const std::string& source, const std::string& target) {
  return ::rename(NativePath(source).c_str(), NativePath(target).c_str()) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buf(PATH_MAX);
  // getcwd fails when the folder has been removed or its path exceeds the buffer; "." still works
  // as a relative path.
  if (!::getcwd(buf.data(), buf.size())) return std::string(".");
  return std::string(buf.data());
}

// Works on a copy, so the caller keeps its spelling: data\a.txt is opened as data/a.txt.
std::string NativePath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

#endif

}  // namespace platform
