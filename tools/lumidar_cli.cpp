/*
 * Readies the console for UTF-8, drops the program name and makes RunCli's status the exit code.
 */
#include <iostream>

#include "platform/console.h"
#include "tools/cli_commands.h"

int main(int argc, char** argv) {
  platform::PrepareUtf8Console();
  std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
  if (!args.empty()) args.erase(args.begin());
  int status = RunCli(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
