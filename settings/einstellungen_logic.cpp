/*
 * Holds the rules for editing settings and moves the values between the stores and CEinstellungen.
 * The step functions answer one arrow press each, and ConfirmZeiten enforces the limits of the
 * working day at OK. Load must run before Save, because its result for the group table decides
 * whether Save may write that table back.
 */
#include "settings/einstellungen_logic.h"

#include <cctype>

#include "calendar/adressbuch.h"
#include "calendar/arbeitszeit.h"
#include "calendar/aufraeumen.h"
#include "calendar/erinnerungen.h"
#include "storage/ini_profile.h"

namespace settings {
namespace {

CZeit TimeOfMinutes(int minutes) {
  CZeit t;
  t.SetMinutes(minutes);
  return t;
}

// Moves by half an hour when the guard allows it.
bool Move(CZeit& t, int delta, bool earlierAllowed, bool laterAllowed) {
  const int minutes = t.GetMinutes();
  if (delta < 0 && earlierAllowed) return t.SetMinutes(minutes - kSchritt);
  if (delta > 0 && laterAllowed) return t.SetMinutes(minutes + kSchritt);
  return false;
}

}  // namespace

// An unset start counts as changed even if the step itself is refused. With delta > 0 it becomes
// 08:00 and then 08:30 in one press.
bool StepBeginn(CZeit& beginn, int delta) {
  bool changed = false;
  if (beginn.IsNone()) {
    beginn = TimeOfMinutes(kStandardBeginn);
    changed = true;
  }
  const int minutes = beginn.GetMinutes();
  return Move(beginn, delta, minutes >= kSchritt, minutes < kSpaetesterBeginn) || changed;
}

bool StepEnde(CZeit& ende, int delta) {
  bool changed = false;
  if (ende.IsNone()) {
    ende = TimeOfMinutes(kStandardEnde);
    changed = true;
  }
  const int minutes = ende.GetMinutes();
  // The upper guard keeps the result inside the day: 23:00 may move to 23:30, but 23:30 would
  // reach 24:00 and stays.
  return Move(ende, delta, minutes > kFruehestesEnde, minutes < kMinutesPerDay - kSchritt) || changed;
}

// Afterwards the start is at most 12:00 and the end at least 12:30, so the start precedes the end
// without comparing them. Defaults lie within the limits and set no flag.
ZeitKorrektur ConfirmZeiten(CZeit& beginn, CZeit& ende) {
  ZeitKorrektur korrektur;
  if (beginn.IsNone()) beginn = TimeOfMinutes(kStandardBeginn);
  if (ende.IsNone()) ende = TimeOfMinutes(kStandardEnde);
  if (ende.GetMinutes() < kFruehestesEnde) {
    ende = TimeOfMinutes(kFruehestesEnde);
    korrektur.ende = true;
  }
  if (beginn.GetMinutes() > kSpaetesterBeginn) {
    beginn = TimeOfMinutes(kSpaetesterBeginn);
    korrektur.beginn = true;
  }
  return korrektur;
}

int StepTage(int tage, int delta) {
  if (delta < 0 && tage > 0) return tage - 1;
  // Saturates instead of wrapping into negative days.
  if (delta > 0 && tage < 2147483647) return tage + 1;
  return tage;
}

int ParseTage(const std::string& text) { return ParseNumberField(text.substr(0, kTageFeldLaenge)); }

std::string FormatTage(int tage, const std::string& unit) { return FormatNumberField(tage, unit); }

int RegionOrDefault(int region) {
  return region >= 0 && region < CFeiertage::kRegionCount ? region : kBundeslandDefault;
}

int StepBehalten(int behalten, int delta) {
  const int next = behalten + delta;
  if (next < 1) return 1;
  if (next > kSicherungBehaltenMaximum) return kSicherungBehaltenMaximum;
  return next;
}

bool IstVollstaendigerOrdner(const std::string& ordner) {
  auto sep = [](char c) { return c == '\\' || c == '/'; };
  // "D:" and "D:x" fail, since both depend on the current folder of the drive. The cast is needed
  // because isalpha is undefined for negative char values.
  if (ordner.size() >= 3 && std::isalpha(static_cast<unsigned char>(ordner[0])) && ordner[1] == ':' && sep(ordner[2]))
    return true;
  // "\\server\share" and more.
  if (ordner.size() >= 5 && sep(ordner[0]) && sep(ordner[1]) && !sep(ordner[2])) {
    // Searching from index 2 skips the leading separators. "\\server" and "\\server\" fail for
    // want of a share name.
    const size_t share = ordner.find_first_of("\\/", 2);
    return share != std::string::npos && share + 1 < ordner.size() && !sep(ordner[share + 1]);
  }
  return false;
}

void CEinstellungen::Load() {
  const CIniProfile ini;
  beginn = TimeOfMinutes(ReadTerminBegin(ini));
  ende = TimeOfMinutes(ReadTerminEnde(ini));
  adressGeburtstag = ReadAdressGeburtstag(ini) ? 1 : 0;
  sound = ReminderSoundFile(ini);
  gruppenGelesen = gruppen.Load();
  gruppenGeaendert = false;
  region = RegionOrDefault(ReadBundesland(ini));
  CFeiertage::ReadFlags(ini, feiertage);
  aufraeumenTage = ReadAufraeumenTage(ini);
  aufraeumenAuto = ReadAufraeumenAuto(ini) ? 1 : 0;
  sicherung = ReadSicherungsEinstellung(ini);
}

bool CEinstellungen::Save() const {
  CIniProfile ini;
  WriteTimeMinutes(ini, kTerminBeginKey, beginn.GetMinutes());
  WriteTimeMinutes(ini, kTerminEndeKey, ende.GetMinutes());
  WriteAdressGeburtstag(ini, adressGeburtstag != 0);
  ini.SetString(kSoundKey, sound);
  bool ok = true;
  // A failed group table does not stop the settings below from being written; it only decides the
  // return value.
  if (gruppenGelesen || gruppenGeaendert) ok = gruppen.Save();
  WriteAufraeumenTage(ini, aufraeumenTage);
  WriteAufraeumenAuto(ini, aufraeumenAuto != 0);
  WriteBundesland(ini, region);
  CFeiertage::WriteFlags(ini, feiertage);
  WriteSicherungsEinstellung(ini, sicherung);
  return ok;
}

}  // namespace settings
