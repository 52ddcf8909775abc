#pragma once
// The companion's iCalendar import and export.
#include <iosfwd>
#include <string>

#include "calendar/ics_austausch.h"

// Imports the file and prints the report. 0; 1 when the file could not be
// read or a component was broken.
int CliImportIcs(const std::string& path, std::ostream& out, std::ostream& err);
// The chosen entries to `path`, or to `out` when it is empty. 0, or 1.
int CliExportIcs(const CIcsExportAuswahl& auswahl, const std::string& path, std::ostream& out, std::ostream& err);
