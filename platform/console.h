#pragma once
// Text in and out of console programs as UTF-8 on every platform.
#include <string>
#include <vector>

namespace platform {

// The program's arguments as UTF-8 (on Windows taken from the wide command
// line, so names with umlauts arrive intact).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry UTF-8 bytes and plain line feeds.
void PrepareUtf8Console();

}  // namespace platform
