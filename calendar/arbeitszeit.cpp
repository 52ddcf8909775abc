/*
 * Reads and writes times of day as minutes, turning whatever lies outside 0 to 1439 into
 * kTimeUnset in both directions.
 */
#include "calendar/arbeitszeit.h"

int ReadTimeMinutes(const CIniProfile& ini, const char* key, int def) {
  int minutes = ini.GetInt(key, def);
  // The default is checked too: a def of 1440 would come back as kTimeUnset.
  return (minutes < 0 || minutes >= kMinutesPerDay) ? kTimeUnset : minutes;
}

int ReadTerminBegin(const CIniProfile& ini) { return ReadTimeMinutes(ini, kTerminBeginKey, kTerminBeginDefault); }

int ReadTerminEnde(const CIniProfile& ini) { return ReadTimeMinutes(ini, kTerminEndeKey, kTerminEndeDefault); }

void WriteTimeMinutes(CIniProfile& ini, const char* key, int minutes) {
  ini.SetInt(key, (minutes < 0 || minutes >= kMinutesPerDay) ? kTimeUnset : minutes);
}
