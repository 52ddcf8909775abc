/*
 * Implements File and the path helpers on the wide Win32 calls, turning UTF-8 paths into UTF-16
 * just before each use. A File owns one handle, null when closed, which the open methods replace
 * and Close releases. Reads, writes and length changes place the file pointer themselves, so the
 * order of calls does not matter to them. Hooked steps ask FileFault before the system call, and
 * real failures become cause numbers through LastCause.
 */
#include "platform/file.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "platform/file_faults.h"
#include "platform/wide.h"

namespace platform {

namespace {

// Reduces Win32 codes to the shared causes. Codes not listed end as kCauseGeneric, which is
// nonzero and therefore still a failure to callers that test for 0.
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

// Reads the thread's last error, so nothing that calls the system may come between the failure and
// this.
int LastCause() { return CauseOf(GetLastError()); }

int OpenWith(void** handle, const std::string& path, DWORD access, DWORD disposition) {
  // Sharing is fully open, including delete, so that the file can be renamed or removed while this
  // handle lives; a handle opened without these rights would make other opens fail with a sharing
  // violation.
  HANDLE h = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The failure value is not null, so storing it would make IsOpen report an open file.
  if (h == INVALID_HANDLE_VALUE) return LastCause();
  *handle = h;
  return kCauseNone;
}

}  // namespace

File::~File() { Close(); }

int File::OpenReadWrite(const std::string& path) {
  Close();
  // The old handle is already closed at this point, so a test sees the same state as after a real
  // failure: IsOpen is false.
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  return OpenWith(&handle_, path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
}

int File::OpenReadOnly(const std::string& path) {
  Close();
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  return OpenWith(&handle_, path, GENERIC_READ, OPEN_EXISTING);
}

int File::Create(const std::string& path) {
  Close();
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  return OpenWith(&handle_, path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
}

bool File::IsOpen() const { return handle_ != nullptr; }

void File::Close() {
  if (handle_) {
    CloseHandle(handle_);
    handle_ = nullptr;
  }
}

int File::ReadAt(uint64_t offset, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (!handle_) return kCauseInvalidFile;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  char* p = static_cast<char*>(buffer);
  while (count > 0) {
    // The Win32 count is a DWORD while size_t may be 64 bits wide; capping at 1 GiB keeps the cast
    // from cutting off high bits.
    DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD read = 0;
    if (!ReadFile(handle_, p, chunk, &read, nullptr)) return LastCause();
    // Success with no bytes means the end of the file, so the short *got is returned with
    // kCauseNone.
    if (read == 0) break;
    *got += read;
    p += read;
    count -= read;
  }
  return kCauseNone;
}

int File::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (!handle_) return kCauseInvalidFile;
  bool partial = false;
  const int fault = FileFault(FileStep::kWrite, &partial);
  // A plain injected failure stops before anything is written. A partial one goes on with half the
  // count, rounded down, so 9 bytes write 4.
  if (fault && !partial) return fault;
  if (fault) count /= 2;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  const char* p = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(handle_, p, chunk, &written, nullptr)) return LastCause();
    // Without this a write that makes no progress would loop without end.
    if (written == 0) return kCauseDiskFull;
    p += written;
    count -= written;
  }
  // 0 for a normal write, the injected cause after a partial one. A real error during that half
  // write is returned earlier and takes its place.
  return fault;
}

int File::GetSize(uint64_t* size) {
  if (!handle_) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kLength)) return fault;
  LARGE_INTEGER li;
  if (!GetFileSizeEx(handle_, &li)) return LastCause();
  *size = static_cast<uint64_t>(li.QuadPart);
  return kCauseNone;
}

int File::SetLength(uint64_t length) {
  if (!handle_) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kLength)) return fault;
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(length);
  // SetEndOfFile has no length argument and cuts or extends at the file pointer, so this must come
  // first.
  if (!SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN)) return LastCause();
  if (!SetEndOfFile(handle_)) return LastCause();
  return kCauseNone;
}

int File::Flush() {
  if (!handle_) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kWrite)) return fault;
  // Needs a handle with write access, so after OpenReadOnly it fails with access denied.
  if (!FlushFileBuffers(handle_)) return LastCause();
  return kCauseNone;
}

bool File::TryLock(uint64_t offset, uint64_t length) {
  if (!handle_) return false;
  if (FileFault(FileStep::kLock)) return false;
  // Does not wait for a held range. The 64-bit values travel as low and high halves, so
  // 0x180000000 is passed as 0x80000000 and 1.
  return LockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
                  static_cast<DWORD>(length), static_cast<DWORD>(length >> 32)) != 0;
}

// The range must match one taken by TryLock exactly; Windows does not split or join locked ranges.
int File::Unlock(uint64_t offset, uint64_t length) {
  if (!handle_) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kUnlock)) return fault;
  if (!UnlockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
                  static_cast<DWORD>(length), static_cast<DWORD>(length >> 32)))
    return LastCause();
  return kCauseNone;
}

bool GetFileSize(const std::string& path, uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Asks by name without opening a handle. The size comes in two halves: high 1 and low 5 make
  // 4294967301 bytes.
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Access lists are not examined, so the answer is true for any existing file and false for a
// missing one or a folder.
bool OwnerOnlyFile(const std::string& path) { return FileExists(path); }

bool DirectoryExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Wide(path).c_str());
  // The failure value has the directory bit set as well, so it must be ruled out first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) { return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0; }

bool DeleteFileAt(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

// Fails when the folder still has entries, so its contents must be deleted beforehand.
bool RemoveFolder(const std::string& path) { return RemoveDirectoryW(Wide(path).c_str()) != 0; }

bool ListFolder(const std::string& path, std::vector<std::string>* files, std::vector<std::string>* folders) {
  WIN32_FIND_DATAW found;
  // The wildcard asks for the contents; the bare path would find the folder's own entry.
  HANDLE find = FindFirstFileW(Wide(path + "\\*").c_str(), &found);
  // No match at all means an empty listing, as in the root of an empty drive, which has no "."
  // entry. A missing folder gives a different error and so false.
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = found.cFileName;
    // In a do-while, continue jumps to the condition, so FindNextFileW still moves on to the next
    // entry.
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (folders) folders->push_back(Utf8(name));
    } else if (files) {
      files->push_back(Utf8(name));
    }
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return true;
}

bool ReplaceFileWith(const std::string& source, const std::string& target, int* cause) {
  int failed = FileFault(FileStep::kReplace);
  // Skipped after an injected failure, leaving both files untouched. The flags do not permit
  // copying, so source and target must be on one volume.
  if (!failed && !MoveFileExW(Wide(source).c_str(), Wide(target).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    failed = LastCause();
  if (cause) *cause = failed;
  return failed == kCauseNone;
}

int CauseOfLastError() { return LastCause(); }

// Asks for the size first, which includes the terminating zero, then trims to the length the
// second call returns without it.
std::string CurrentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring w(n, L'\0');
  DWORD got = GetCurrentDirectoryW(n, &w[0]);
  w.resize(got);
  return Utf8(w);
}

std::string NativePath(const std::string& path) { return path; }


}  // namespace platform
