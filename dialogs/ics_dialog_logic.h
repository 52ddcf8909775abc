#pragma once
// The rules of the iCalendar dialogs: what the export dialog holds, what
// its OK refuses and the choice it hands to the export; the notes of an
// import as the report dialog lists them.
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "calendar/ics_austausch.h"

struct IcsExportEingabe {
  bool zeitraum = false;  // false: every entry
  CDatum von;             // empty: from the first entry
  CDatum bis;             // empty: to the last
  bool termine = true;
  bool aufgaben = true;
  bool besondereTage = true;
};

enum class IcsExportFehler {
  kKeiner,
  kKeineArt,       // no kind of entry chosen
  kZeitraumFehlt,  // a range with neither date
  kVonNachBis,     // the range ends before it begins
};

// The first rule the input breaks, in the order above. The dates are not
// looked at without a range.
IcsExportFehler PruefeIcsExport(const IcsExportEingabe& eingabe);

// What the export writes; without a range both dates are empty.
CIcsExportAuswahl IcsExportAuswahlAus(const IcsExportEingabe& eingabe);

// The notes one a line (CRLF, for a multi-line field). Beyond `hoechstens`
// lines the rest is told by one line of `weitere`, whose "%s" is their
// count; none: `keine`.
std::string IcsHinweiseText(const std::vector<std::string>& hinweise, size_t hoechstens, const std::string& keine,
                            const std::string& weitere);
