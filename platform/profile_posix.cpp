#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/profile_rules.h"

namespace platform {

// The file keeps UTF-8 bytes here. On Windows the system stores the ANSI code
// page instead; the native companion only ever meets files it wrote itself
// or plain ASCII settings, so no conversion is attempted.

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// "[name]" (blanks allowed around the name and before the bracket).
bool ParseSection(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  *name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// "key=value"; comment lines and lines without "=" are no keys.
bool ParseKey(const std::string& line, std::string* key, std::string* value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(t.substr(0, eq));
  *value = Trim(t.substr(eq + 1));
  return true;
}

struct IniText {
  bool bom = false;
  std::vector<std::string> lines;
};

// Reads the file; false only when it exists but cannot be read.
bool Load(const std::string& nativePath, IniText* ini, bool* exists) {
  *exists = false;
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR;
  *exists = true;
  std::string bytes;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  size_t pos = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    ini->bom = true;
    pos = 3;
  }
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    size_t end = nl == std::string::npos ? bytes.size() : nl;
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini->lines.push_back(line);
    pos = nl == std::string::npos ? bytes.size() : nl + 1;
  }
  return true;
}

// Index of the first header of `section`, or -1.
long FindSection(const IniText& ini, const std::string& section) {
  std::string name;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    if (ParseSection(ini.lines[i], &name) && EqualNoCase(name, section)) return static_cast<long>(i);
  }
  return -1;
}

// One past the last line belonging to the section whose header is at `header`.
size_t SectionEnd(const IniText& ini, size_t header) {
  std::string name;
  size_t i = header + 1;
  while (i < ini.lines.size() && !ParseSection(ini.lines[i], &name)) ++i;
  return i;
}

long FindKey(const IniText& ini, size_t header, const std::string& key, std::string* value) {
  std::string k;
  std::string v;
  size_t end = SectionEnd(ini, header);
  for (size_t i = header + 1; i < end; ++i) {
    if (ParseKey(ini.lines[i], &k, &v) && EqualNoCase(k, key)) {
      if (value) *value = v;
      return static_cast<long>(i);
    }
  }
  return -1;
}

std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Cuts UTF-8 text to `units` UTF-16 code units, never inside a character.
std::string CutToUnits(const std::string& text, size_t units) {
  size_t pos = 0;
  size_t used = 0;
  while (pos < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (pos + len > text.size()) len = text.size() - pos;
    size_t cost = len == 4 ? 2 : 1;
    if (used + cost > units) break;
    used += cost;
    pos += len;
  }
  return text.substr(0, pos);
}

// The cause of a failed call: errno's, or the one a test hook chose.
int Failure(int fault) {
  if (fault) return fault;
  int cause = CauseOfLastError();
  return cause == kCauseNone ? kCauseGeneric : cause;
}

int WriteAll(int fd, const std::string& bytes) {
  size_t count = bytes.size();
  bool partial = false;
  const int fault = FileFault(FileStep::kWrite, &partial);
  if (fault && !partial) return fault;
  if (fault) count /= 2;
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, bytes.data() + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(0);
    }
    done += static_cast<size_t>(n);
  }
  return fault;
}

// Writes the whole file beside the old one and renames it over it, so a
// crash leaves either the old or the new file, never a half-written one.
// Returns the cause of a failure, 0 when stored.
int Store(const std::string& nativePath, const IniText& ini, bool exists) {
  std::string bytes = ini.bom ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : ini.lines) bytes += line + "\r\n";

  static std::atomic<unsigned> counter{0};
  std::string temp = nativePath + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  int fault = FileFault(FileStep::kOpen);
  int fd = fault ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failure(fault);
  struct stat old {};
  if (exists && ::stat(nativePath.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  int failed = WriteAll(fd, bytes);
  if (!failed) {
    fault = FileFault(FileStep::kWrite);
    if (fault || ::fsync(fd) != 0) failed = Failure(fault);
  }
  if (::close(fd) != 0 && !failed) failed = Failure(0);
  if (!failed) {
    fault = FileFault(FileStep::kReplace);
    if (fault || ::rename(temp.c_str(), nativePath.c_str()) != 0) failed = Failure(fault);
  }
  if (failed) {
    ::unlink(temp.c_str());
    return failed;
  }
  size_t slash = nativePath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash == 0 ? 1 : slash);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return kCauseNone;
}

}  // namespace

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def, size_t bufferChars,
                             const std::string& path) {
  if (bufferChars == 0) return std::string();
  // Like the system call: trailing blanks of the default are dropped.
  std::string result = TrimRight(def);
  IniText ini;
  bool exists = false;
  if (Load(NativePath(path), &ini, &exists) && exists) {
    long header = FindSection(ini, section);
    std::string value;
    if (header >= 0 && FindKey(ini, static_cast<size_t>(header), key, &value) >= 0) {
      result = Unquote(value);
    }
  }
  return CutToUnits(result, bufferChars - 1);
}

namespace {

// The cause of a failure, 0 when stored, -1 for a refused text.
int Write(const std::string& section, const std::string& key, const std::string& value,
          const std::string& nativePath) {
  if (!profile_rules::CanWrite(section, key, value)) return -1;
  IniText ini;
  bool exists = false;
  if (!Load(nativePath, &ini, &exists)) return Failure(0);

  long header = FindSection(ini, section);
  if (header < 0) {
    ini.lines.push_back("[" + section + "]");
    ini.lines.push_back(key + "=" + value);
    return Store(nativePath, ini, exists);
  }
  long at = FindKey(ini, static_cast<size_t>(header), key, nullptr);
  if (at >= 0) {
    // Keep the key as the file spells it; only the value changes.
    std::string oldKey;
    std::string oldValue;
    ParseKey(ini.lines[static_cast<size_t>(at)], &oldKey, &oldValue);
    ini.lines[static_cast<size_t>(at)] = oldKey + "=" + value;
    return Store(nativePath, ini, exists);
  }
  // After the last non-blank line of the section, so blank lines that
  // separate it from the next section stay where they are.
  size_t end = SectionEnd(ini, static_cast<size_t>(header));
  size_t insert = end;
  while (insert > static_cast<size_t>(header) + 1 && Trim(ini.lines[insert - 1]).empty()) --insert;
  ini.lines.insert(ini.lines.begin() + static_cast<long>(insert), key + "=" + value);
  return Store(nativePath, ini, exists);
}

}  // namespace

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path, int* cause) {
  int failed = Write(section, key, value, NativePath(path));
  if (cause) *cause = failed < 0 ? kCauseNone : failed;
  return failed == kCauseNone;
}

std::string WindowsFolder() { return "C:\\Windows"; }


}  // namespace platform
