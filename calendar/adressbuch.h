#pragma once
// The birthdays of the address-book program, copied into memory at start
// and after the settings sheet is confirmed; the pages read them from here.
#include <functional>

#include "calendar/adress_geburtstag.h"
#include "storage/ini_profile.h"
#include "storage/record_file.h"

// Not 0 in "AdressGeburtstag" shows the birthdays of the address book.
inline constexpr char kAdressGeburtstagKey[] = "AdressGeburtstag";
inline constexpr int kAdressGeburtstagDefault = 1;
bool ReadAdressGeburtstag(const CIniProfile& ini);
void WriteAdressGeburtstag(CIniProfile& ini, bool show);

// The list of CAdressGeburtstag records, in the slot order of the address
// book. Walk it from slot 0 to GetRecordCount() with ReadAt, or with
// NextRecord to its end.
CMemRecordFile& AdressGeburtstage();

// Calls visit for every occupied birthday with a date, in slot order.
void ForEachAdressGeburtstag(const std::function<void(const CAdressGeburtstag&)>& visit);

// Empties the list, then, unless the setting "AdressGeburtstag" is 0 or the
// address-book folder is empty, copies every occupied person with a birth
// date into it (name, birth date, slot as Nummer). False only when the file
// could not be opened (the engine has shown the file-error box); the list
// stays empty then.
bool RebuildAdressGeburtstage();
