#pragma once
// The companion's backup commands.
#include <iosfwd>
#include <string>

// A copy of the data folder into `ordner` (empty: where the settings put
// copies); prints the copy's folder. 0, or 1 with the reason.
int CliBackup(const std::string& ordner, std::ostream& out, std::ostream& err);
// The complete copies, newest first, one line each.
void CliBackups(std::ostream& out);
// Restores a copy by name or folder. 0, or 1 with the reason.
int CliRestore(const std::string& sicherung, std::ostream& out, std::ostream& err);
