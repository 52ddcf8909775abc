// windows.h first: profile.h takes back the two names it maps.
#include <windows.h>

#include "platform/profile.h"

#include <vector>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/profile_rules.h"
#include "platform/wide.h"

namespace platform {

std::string GetProfileString(const std::string& section, const std::string& key,
                             const std::string& def, size_t bufferChars,
                             const std::string& path) {
  if (bufferChars == 0) return std::string();
  // Keeps the size within range for the DWORD cast below.
  if (bufferChars > 0x7FFFFFFF) bufferChars = 0x7FFFFFFF;
  std::vector<wchar_t> buffer(bufferChars, L'\0');
  // The c_str() pointers are never null, even for empty texts; a null section or key would make
  // the call list names instead of reading a value.
  DWORD got = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(def).c_str(),
                                       buffer.data(), static_cast<DWORD>(bufferChars),
                                       Wide(path).c_str());
  // The returned count leaves out the terminator.
  return Utf8(buffer.data(), got);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path, int* cause) {
  int failed = kCauseNone;
  // A refused text reports cause 0 just as success does, so only the return value tells them
  // apart.
  if (!profile_rules::CanWrite(section, key, value)) {
    if (cause) *cause = failed;
    return false;
  }
  // A fault from the hook skips the real write and is reported as its cause.
  failed = FileFault(FileStep::kWrite);
  if (!failed && !WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                             Wide(path).c_str())) {
    failed = CauseOfLastError();
    // Without a substitute cause, a failed write would return true.
    if (failed == kCauseNone) failed = kCauseGeneric;
  }
  if (cause) *cause = failed;
  return failed == kCauseNone;
}

std::string WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  UINT n = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  // For a buffer too small the call returns the size needed, not a length written.
  if (n == 0 || n > MAX_PATH) return "C:\\Windows";
  return Utf8(buffer, n);
}


}  // namespace platform
