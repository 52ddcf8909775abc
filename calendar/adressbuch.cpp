#include "calendar/adressbuch.h"

#include <cstring>

#include "calendar/adresse.h"
#include "storage/ini_profile.h"

CMemRecordFile& AdressGeburtstage() {
  static CMemRecordFile list;
  return list;
}

bool RebuildAdressGeburtstage() {
  CMemRecordFile& list = AdressGeburtstage();
  list.Clear();
  if (!settings::ReadAdressGeburtstag(CIniProfile())) return true;
  if (GetAdressbuchFolder().empty()) return true;

  CRecordFile& file = AdressenFile();
  // Opened once around the pass, so a failed open is told apart from an
  // empty file.
  if (!file.Open()) return false;
  CAdresse person;
  CAdressGeburtstag birthday;
  while (file.NextRecord(person, false)) {
    if (person.Geburtstag.IsEmpty()) continue;
    birthday.Init();
    const void* end = std::memchr(person.Name, 0, CNamedRecord::kNameSize - 1);
    const int length = end ? static_cast<int>(static_cast<const char*>(end) - person.Name)
                           : CNamedRecord::kNameSize - 1;
    SetTextField(birthday.Name, CNamedRecord::kNameSize, person.Name, length);
    birthday.Datum = person.Geburtstag;
    birthday.Nummer = person.Dnr;
    list.Append(birthday);
  }
  file.Close();
  return true;
}
