#pragma once
// Read-only lookups in other programs' registry keys.
#include <string>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// The string value `valueName` ("" = the key's default value) of the key
// "Software\<path>" below `root`; `path` separates sub-keys with backslashes.
// Any failure on the way (missing key or value, no string, too long) gives
// `def`. Keys are opened for reading only. Without a registry (natively) the
// result is always `def`.
std::string ReadRegistryString(RegistryRoot root, const std::string& path,
                               const std::string& valueName, const std::string& def);

}  // namespace platform
