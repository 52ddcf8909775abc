/*
 * Connects the backup commands to the calendar's backup functions and turns their results into
 * output lines and an exit status. Backing up and listing read the settings afresh on each call,
 * while restoring hands its argument on unchanged.
 */
#include "tools/cli_sicherung.h"

#include <ostream>

#include "calendar/sicherung.h"
#include "platform/file.h"
#include "storage/ini_profile.h"

// A copy of the data folder into ORDNER, or where the settings put copies.
int CliBackup(const std::string& ordner, std::ostream& out, std::ostream& err) {
  CIniProfile ini;
  const CSicherungsEinstellung e = ReadSicherungsEinstellung(ini);
  CSicherung s;
  std::string fehler;
  // A given ordner replaces only the target; Behalten comes from the settings either way.
  if (!SichereDaten(ordner.empty() ? SicherungsOrdner(e) : ordner, SicherungsAnlass::kVonHand, e.Behalten, &s,
                    &fehler)) {
    err << "lumidar-cli: " << fehler << "\n";
    return 1;
  }
  out << platform::NativePath(s.Pfad) << '\n';
  return 0;
}

// Lists just the settings' folder, with six tab-separated fields per copy, and has no status to
// return.
void CliBackups(std::ostream& out) {
  CIniProfile ini;
  for (const CSicherung& s : ListeSicherungen(SicherungsOrdner(ReadSicherungsEinstellung(ini))))
    out << s.Name << '\t' << SicherungsZeit(s) << '\t' << SicherungsAnlassText(s.Anlass) << '\t' << s.Termine << '\t'
        << s.Aufgaben << '\t' << s.BesondereTage << '\n';
}

int CliRestore(const std::string& sicherung, std::ostream& out, std::ostream& err) {
  std::string fehler;
  if (!StelleWiederHer(sicherung, &fehler)) {
    err << "lumidar-cli: " << fehler << "\n";
    return 1;
  }
  out << "Wiederhergestellt: " << sicherung << '\n';
  return 0;
}

