#include "platform/console.h"

namespace platform {

// Arguments and the terminal are UTF-8 already.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

void PrepareUtf8Console() {}

}  // namespace platform
