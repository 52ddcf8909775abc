/*
 * Hands Windows console programs their arguments as UTF-8, converted from the wide command line,
 * and sets the output streams up for UTF-8 bytes.
 */
#include "platform/console.h"

#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  // The narrow argv is in the ANSI code page; the wide command line is not.
  std::vector<std::string> args;
  int n = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!wide) {
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
  }
  for (int i = 0; i < n; ++i) {
    int len = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(len > 0 ? len : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &s[0], len, nullptr, nullptr);
    // Given -1 as input length, the call counts the terminating zero too: "ä" gives len 3 and is
    // cut to 2 bytes; a failed conversion leaves an empty argument.
    s.resize(len > 0 ? static_cast<size_t>(len - 1) : 0);
    args.push_back(s);
  }
  // The pointer array and its strings are one block, so a single LocalFree releases them.
  LocalFree(wide);
  return args;
}

void PrepareUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
