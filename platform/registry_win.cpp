#include "platform/registry.h"

#include <windows.h>

#include <vector>

#include "platform/wide.h"

namespace platform {

namespace {

// Room for 2046 characters and the terminator.
constexpr DWORD kValueChars = 2047;

}  // namespace

std::string ReadRegistryString(RegistryRoot root, const std::string& path,
                               const std::string& valueName, const std::string& def) {
  // Read access only: asking for write access fails for a normal user
  // below HKEY_LOCAL_MACHINE.
  const REGSAM access = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
  HKEY key = nullptr;
  HKEY base = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (RegOpenKeyExW(base, L"Software", 0, access, &key) != ERROR_SUCCESS) return def;

  size_t pos = 0;
  while (pos <= path.size()) {
    size_t sep = path.find('\\', pos);
    if (sep == std::string::npos) sep = path.size();
    std::string part = path.substr(pos, sep - pos);
    pos = sep + 1;
    if (part.empty()) continue;
    HKEY sub = nullptr;
    LONG rc = RegOpenKeyExW(key, Wide(part).c_str(), 0, access, &sub);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return def;
    key = sub;
  }

  std::vector<wchar_t> buffer(kValueChars + 1, L'\0');
  DWORD type = 0;
  DWORD bytes = kValueChars * sizeof(wchar_t);
  std::wstring name = Wide(valueName);
  LONG rc = RegQueryValueExW(key, valueName.empty() ? nullptr : name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &bytes);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return def;
  // The stored text need not end in a terminator; the extra element does.
  // Like a C string, the text ends at its first terminator.
  size_t stored = bytes / sizeof(wchar_t);
  size_t chars = 0;
  while (chars < stored && buffer[chars] != L'\0') ++chars;
  return Utf8(buffer.data(), chars);
}


}  // namespace platform
