/*
 * Converts the main window's two settings to and from integers in the profile; the range check
 * happens on reading, so a stored page 0 comes back as page 1.
 */
#include "shell/frame_settings.h"

int ReadStartPage(const CIniProfile& ini) {
  int page = ini.GetInt(kChildKey, kChildDefault);
  return (page < kChildFirst || page > kChildLast) ? kChildDefault : page;
}

void WriteStartPage(CIniProfile& ini, int page) { ini.SetInt(kChildKey, page); }

bool ReadExitHint(const CIniProfile& ini) { return ini.GetInt(kBeendenHinweisKey, kBeendenHinweisDefault) != 0; }

void WriteExitHint(CIniProfile& ini, bool show) { ini.SetInt(kBeendenHinweisKey, show ? 1 : 0); }
