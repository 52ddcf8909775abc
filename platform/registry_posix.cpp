#include "platform/registry.h"

// No registry here: every read gives the default.
namespace platform {

std::string ReadRegistryString(RegistryRoot, const std::string&, const std::string&,
                               const std::string& def) {
  return def;
}

}  // namespace platform
