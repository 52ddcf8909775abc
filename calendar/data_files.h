#pragma once
// The one record file per data file, for the whole run.
#include "storage/record_file.h"

CRecordFile& TerminFile();    // "termin.dat", 144-byte appointments
CRecordFile& AufgabenFile();  // "aufgaben.dat", 288-byte tasks
CRecordFile& DaysFile();      // "days.dat", 80-byte special days
// "ausnahmen.dat", the exceptions of recurring appointments: AusnahmenFile()
// in calendar/serie.h.
// The address book's file is in calendar/adresse.h (AdressenFile).

// Creates the files' engines ahead of the main window, so a record layout
// that does not match its expected size is reported at start.
void InitDataFiles();

// Gives every appointment, task and special day without a stable number
// (written by an older program) one, and a second record carrying a number
// that another already has a new one. At start and before the companion
// changes anything. False when a file could not be read or written
// completely.
bool NumberDataFiles();
