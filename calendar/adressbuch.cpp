#include "calendar/adressbuch.h"

#include <cstring>

#include "calendar/adresse.h"

CMemRecordFile& AdressGeburtstage() {
  static CMemRecordFile list;
  return list;
}

void ForEachAdressGeburtstag(const std::function<void(const CAdressGeburtstag&)>& visit) {
  // Slot by slot rather than NextRecord: a walk that someone else left
  // unfinished would otherwise make this one start in the middle.
  const CMemRecordFile& list = AdressGeburtstage();
  const int count = list.GetRecordCount();
  CAdressGeburtstag geburtstag;
  for (int slot = 0; slot < count; ++slot) {
    if (!list.ReadAt(slot, geburtstag) || geburtstag.Belegt == 0 || geburtstag.Datum.IsEmpty()) continue;
    visit(geburtstag);
  }
}

bool RebuildAdressGeburtstage() {
  CMemRecordFile& list = AdressGeburtstage();
  list.Clear();
  if (!ReadAdressGeburtstag(CIniProfile())) return true;
  if (GetAdressbuchFolder().empty()) return true;

  CRecordFile& file = AdressenFile();
  // Opened once around the pass, so a failed open is told apart from an
  // empty file.
  if (!file.Open()) return false;
  CAdresse person;
  CAdressGeburtstag birthday;
  CRecordPass pass(file);
  while (pass.Next(person)) {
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

bool ReadAdressGeburtstag(const CIniProfile& ini) {
  return ini.GetInt(kAdressGeburtstagKey, kAdressGeburtstagDefault) != 0;
}

void WriteAdressGeburtstag(CIniProfile& ini, bool show) { ini.SetInt(kAdressGeburtstagKey, show ? 1 : 0); }
