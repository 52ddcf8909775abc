#pragma once
// The companion's search: "suche TEXT [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ]
// [--art termine,aufgaben,besondere,geburtstage] [--offen]".
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "calendar/suche.h"

// Reads the arguments after "suche" into `anfrage`; `parseDate` reads a
// date as the other commands do (it may throw their usage error). Returns
// the German message of a wrong call, empty when they are right.
std::string ParseCliSuche(const std::vector<std::string>& rest, CSuchAnfrage& anfrage,
                          const std::function<CDatum(const std::string&)>& parseDate);

// One line per hit: date, then the fields of agenda, a series' rule last.
// 0, or 1 when the data could not be read completely.
int CliSuche(const CSuchAnfrage& anfrage, std::ostream& out, std::ostream& err);
