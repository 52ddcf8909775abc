#pragma once
// The one record file per data file, for the whole run.
#include "storage/record_file.h"

CRecordFile& TerminFile();    // "termin.dat", 144-byte appointments
CRecordFile& AufgabenFile();  // "aufgaben.dat", 288-byte tasks
CRecordFile& DaysFile();      // "days.dat", 80-byte special days
// The address book's file is in calendar/adresse.h (AdressenFile).

// Creates the files' engines ahead of the main window, so a record layout
// that does not match its expected size is reported at start.
void InitDataFiles();
