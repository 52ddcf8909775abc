#pragma once
// The companion's "sync" and "kalender": the data folder against one
// calendar of a CalDAV server, and the server's calendars.
#include <iosfwd>
#include <string>
#include <vector>

// `rest`: the command's options (--url, --benutzer, --kalender,
// --passwort-datei). Returns the exit status: 0 done, 1 the server or the
// data failed, 2 a wrong call.
int CliSync(const std::string& befehl, const std::vector<std::string>& rest, std::ostream& out, std::ostream& err);
