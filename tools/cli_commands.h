#pragma once
// The companion's commands, separate from main so tests can run them.
#include <iosfwd>
#include <string>
#include <vector>

// Runs the companion with its arguments (without the program name); writes
// results to out and messages to err. Returns the exit status: 0 done,
// 1 the data could not be read or written, 2 a wrong call.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
