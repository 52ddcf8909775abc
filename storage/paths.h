#pragma once
// Where the data lives: "daten" below the base folder. The base folder is the
// process's current directory at first use, fixed for the rest of the run.
#include <string>

// UTF-8 text, ends in a backslash or slash.
std::string GetBaseFolder();

// The base folder followed by "daten\" and the bare file name.
std::string GetDataPath(const std::string& fileName);

// Fixes the base folder before first use (companion's --base, tests).
// A missing trailing separator is added as GetBaseFolder would.
void SetBaseFolder(const std::string& folder);
