#pragma once
// Appointments, tasks and special days to and from iCalendar text (RFC 5545),
// for moving in from another calendar, moving out and sharing a plan. The
// program's menu commands and the companion's import and export both come
// here; the text itself is read and written by the iCalendar module.
#include <functional>
#include <string>
#include <vector>

#include "calendar/datum.h"

// What an import did, for the report dialog and the companion.
struct CIcsImportBericht {
  int Neu = 0;            // entries added
  int Geaendert = 0;      // found again by their UID and changed
  int Unveraendert = 0;   // found again by their UID, nothing to change
  int Uebersprungen = 0;  // components not imported (see Hinweise)
  // One German line each: a component skipped (its line and the reason), a
  // text stored shortened or with characters replaced, a category with no
  // group of that name, a zone that is not known, a rule stored as its
  // occurrences, an entry that could not be written.
  std::vector<std::string> Hinweise;
  // The file could not be read, a component was broken or an entry could
  // not be written: the companion exits 1.
  bool Fehler = false;
};

// What an export writes.
struct CIcsExportAuswahl {
  CDatum Von;  // empty: from the first entry
  CDatum Bis;  // empty: to the last
  bool Termine = true;
  bool Aufgaben = true;
  bool BesondereTage = true;
};

// Called now and then with the components or entries done and their total.
using IcsFortschritt = std::function<void(int erledigt, int gesamt)>;

// Reads iCalendar text (UTF-8, CRLF or LF) and stores what it holds in the
// data files: new entries added, entries imported before (known by their
// UID) changed where their content changed. A broken component is reported
// with its line and nothing of it is stored. False when nothing could be
// read at all or the data files could not be written.
bool ImportiereIcs(const std::string& text, CIcsImportBericht& bericht, const IcsFortschritt& fortschritt = {});

// Writes the chosen entries as one VCALENDAR (CRLF, folded lines). False
// when a data file could not be read completely; `text` then holds nothing.
bool ExportiereIcs(const CIcsExportAuswahl& auswahl, std::string& text, const IcsFortschritt& fortschritt = {});

// The report as German lines, as the companion prints it and the report
// dialog shows it below its counts.
std::string IcsBerichtText(const CIcsImportBericht& bericht);
