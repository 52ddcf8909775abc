/*
 * Implements File and the path helpers on POSIX calls, with test hooks in the steps that open,
 * write, flush, size, lock or replace. A hooked File method first checks or closes its descriptor,
 * then asks FileFault, and reaches the system only when the answer is 0. An injected cause is
 * returned the same way as one that CauseOf derives from errno, so callers cannot tell them apart.
 * writable_ is set by the open methods and read by TryLock.
 */
#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_faults.h"

namespace platform {

namespace {

// `creating` matters for ENOENT alone: an open with O_CREAT can meet it only through a missing
// folder or a dangling part of the path, so it counts as a bad path and not as a missing file.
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
  int f = ::open(NativePath(path).c_str(), flags | O_CLOEXEC, 0666);
  if (f < 0) return CauseOf(errno, creating);
  struct stat st;
  // Opening a folder with O_RDONLY succeeds, so this check is what keeps File to non-folders. The
  // descriptor is closed before returning, as *fd has not taken it over.
  if (fstat(f, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(f);
    return kCauseAccessDenied;
  }
  *fd = f;
  return kCauseNone;
}

// Repeats pwrite until count bytes are out, moving pointer and position by what was taken. It is
// separate from WriteAt so that an injected failure can write its leading half through the same
// loop. A count of 0 succeeds without a system call.
int WriteAll(int fd, uint64_t offset, const char* p, size_t count) {
  uint64_t pos = offset;
  while (count > 0) {
    ssize_t w = ::pwrite(fd, p, count, static_cast<off_t>(pos));
    if (w < 0) {
      if (errno == EINTR) continue;
      return CauseOf(errno, false);
    }
    if (w == 0) return kCauseDiskFull;
    p += w;
    pos += static_cast<uint64_t>(w);
    count -= static_cast<size_t>(w);
  }
  return kCauseNone;
}

// Open-file-description locks conflict between two handles of one process,
// as Windows locks do, and with the classic locks Wine's server takes.
bool SetLock(int fd, short type, uint64_t offset, uint64_t length, int* err) {
  // l_pid must be 0 for open-file-description locks, which the empty braces ensure.
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_SETLK
  if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
  // Falls through to the classic lock only when the kernel rejects the command as unknown; a
  // conflict is reported right away.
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
  // Asked after Close, so an injected failure leaves the object closed, just as a real failed open
  // does.
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  writable_ = true;
  return OpenWith(&fd_, path, O_RDWR | O_CREAT, true);
}

int File::OpenReadOnly(const std::string& path) {
  Close();
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  writable_ = false;
  return OpenWith(&fd_, path, O_RDONLY, false);
}

int File::Create(const std::string& path) {
  Close();
  if (int fault = FileFault(FileStep::kOpen)) return fault;
  writable_ = true;
  return OpenWith(&fd_, path, O_RDWR | O_CREAT | O_TRUNC, true);
}

bool File::IsOpen() const { return fd_ >= 0; }

void File::Close() {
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
    // The offset grows with *got, so a short read resumes at the first byte still missing; a
    // result of 0 means end of file and ends the loop without an error.
    ssize_t r = ::pread(fd_, p, count, static_cast<off_t>(offset + *got));
    if (r < 0) {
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
  // Tested before the hook, so calls on a closed file are not counted as steps.
  if (fd_ < 0) return kCauseInvalidFile;
  const char* p = static_cast<const char*>(buffer);
  bool partial = false;
  if (int fault = FileFault(FileStep::kWrite, &partial)) {
    // Half is rounded down: 5 bytes write 2. The result is ignored because the injected cause is
    // returned either way.
    if (partial) WriteAll(fd_, offset, p, count / 2);
    return fault;
  }
  return WriteAll(fd_, offset, p, count);
}

int File::GetSize(uint64_t* size) {
  if (fd_ < 0) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kLength)) return fault;
  struct stat st;
  if (fstat(fd_, &st) != 0) return CauseOf(errno, false);
  *size = static_cast<uint64_t>(st.st_size);
  return kCauseNone;
}

int File::SetLength(uint64_t length) {
  if (fd_ < 0) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kLength)) return fault;
  if (ftruncate(fd_, static_cast<off_t>(length)) != 0) return CauseOf(errno, false);
  return kCauseNone;
}

int File::Flush() {
  if (fd_ < 0) return kCauseInvalidFile;
  // Counted as a write step, so a test that arms the n-th write must include flushes in its count.
  if (int fault = FileFault(FileStep::kWrite)) return fault;
  if (::fsync(fd_) != 0) return CauseOf(errno, false);
  return kCauseNone;
}

bool File::TryLock(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return false;
  // The injected cause is dropped, since the bool result has no room for it.
  if (FileFault(FileStep::kLock)) return false;
  int err = 0;
  // A write lock needs a descriptor open for writing, hence the read lock for files from
  // OpenReadOnly.
  return SetLock(fd_, writable_ ? F_WRLCK : F_RDLCK, offset, length, &err);
}

int File::Unlock(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return kCauseInvalidFile;
  if (int fault = FileFault(FileStep::kUnlock)) return fault;
  int err = 0;
  // Releasing a range that is not locked succeeds on POSIX, so a 0 here does not prove that a lock
  // was held.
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

bool OwnerOnlyFile(const std::string& path) {
  struct stat st;
  // The mask 077 covers read, write and execute for group and others: mode 0600 passes, 0640
  // leaves 040 and fails. A missing file gives false.
  return ::stat(NativePath(path).c_str(), &st) == 0 && (st.st_mode & 077) == 0;
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool DeleteFileAt(const std::string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RemoveFolder(const std::string& path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool ListFolder(const std::string& path, std::vector<std::string>* files, std::vector<std::string>* folders) {
  const std::string native = NativePath(path);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return false;
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // stat follows links, so a link is listed by what it points to. A dangling link, or an entry
    // deleted since readdir, is skipped without failing the listing.
    if (::stat((native + "/" + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (folders) folders->push_back(name);
    } else if (S_ISREG(st.st_mode)) {
      if (files) files->push_back(name);
    }
  }
  ::closedir(dir);
  return true;
}

bool ReplaceFileWith(const std::string& source, const std::string& target, int* cause) {
  // An injected cause skips the rename, so source and target stay as they were. *cause is written
  // on success too, as 0.
  int failed = FileFault(FileStep::kReplace);
  if (!failed && ::rename(NativePath(source).c_str(), NativePath(target).c_str()) != 0) failed = CauseOf(errno, false);
  if (cause) *cause = failed;
  return failed == kCauseNone;
}

// errno must still be that of the failed call, so ask before making another one. ENOENT is read as
// a missing file here.
int CauseOfLastError() { return CauseOf(errno, false); }

std::string CurrentDirectory() {
  std::vector<char> buf(PATH_MAX);
  // Fails if the current folder was removed or its path is longer than PATH_MAX; "." then stands
  // for it.
  if (!::getcwd(buf.data(), buf.size())) return std::string(".");
  return std::string(buf.data());
}

std::string NativePath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}


}  // namespace platform
