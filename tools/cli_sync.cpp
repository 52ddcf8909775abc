/*
 * Lists the calendars of a CalDAV server or synchronises one of them. Options come first, then the
 * [Sync] settings fill the gaps, the address is checked, the password is fetched and the transport
 * is built; each step returns at once when it fails. Both commands share this path and part only
 * afterwards, where "kalender" prints its list and any other command name synchronises.
 */
#include "tools/cli_sync.h"

#include <cstdlib>
#include <ostream>

#include "calendar/caldav_protokoll.h"
#include "calendar/caldav_sync.h"
#include "platform/file.h"
#include "platform/profile.h"
#include "storage/ini_profile.h"
#include "storage/paths.h"
#include "storage/whole_file.h"
#include "tools/caldav_netz.h"

namespace {

constexpr const char* kSektion = "Sync";
constexpr const char* kPasswortVariable = "LUMIDAR_SYNC_PASSWORT";

// An empty field means not given. All but passwortDatei can then be filled from the settings.
struct Aufruf {
  std::string url, benutzer, kalender, passwortDatei;
};

// Reads one key of the [Sync] section; a missing key gives an empty string, the same as not given.
std::string Einstellung(const char* key) {
  return platform::GetProfileString(kSektion, key, "", CIniProfile::kStringBuffer, GetDataPath(CIniProfile::kFileName));
}

// For calls the user must word differently, status 2; Fehler below is for calls that were right
// but failed, status 1.
int Falsch(std::ostream& err, const std::string& text) {
  err << "lumidar-cli: " << text << "\n";
  return 2;
}

int Fehler(std::ostream& err, const std::string& text) {
  err << "lumidar-cli: " << text << "\n";
  return 1;
}

// The password: from the environment or an owner-only file, never from the
// command line (every user of the machine could read it there).
bool Passwort(const Aufruf& a, std::string& passwort, std::string& fehler) {
  // A named file wins over the environment variable, and when it can't be used the call fails
  // instead of falling back to the variable.
  if (!a.passwortDatei.empty()) {
    if (!platform::FileExists(a.passwortDatei)) {
      fehler = "Die Kennwortdatei „" + platform::NativePath(a.passwortDatei) + "“ gibt es nicht.";
      return false;
    }
    if (!platform::OwnerOnlyFile(a.passwortDatei)) {
      fehler = "Die Kennwortdatei „" + platform::NativePath(a.passwortDatei) +
               "“ dürfen auch andere lesen; sie wird nicht verwendet. Erlauben Sie das Lesen nur sich selbst "
               "(chmod 600).";
      return false;
    }
    // Line ends at the end of the file are cut off below, as many editors add one: "abc\r\n" gives
    // "abc". Blanks stay, since they may belong to the password.
    if (ReadWholeFile(a.passwortDatei, passwort) != platform::kCauseNone) {
      fehler = "Die Kennwortdatei „" + platform::NativePath(a.passwortDatei) + "“ kann nicht gelesen werden.";
      return false;
    }
    while (!passwort.empty() && (passwort.back() == '\n' || passwort.back() == '\r')) passwort.pop_back();
    return true;
  }
  // A variable that is set but empty counts as an empty password, not as a missing one.
  if (const char* p = std::getenv(kPasswortVariable)) {
    passwort = p;
    return true;
  }
  fehler = std::string("Es ist kein Kennwort angegeben: setzen Sie die Umgebungsvariable ") + kPasswortVariable +
           " oder geben Sie --passwort-datei an.";
  return false;
}

}  // namespace

int CliSync(const std::string& befehl, const std::vector<std::string>& rest, std::ostream& out, std::ostream& err) {
  Aufruf a;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& o = rest[i];
    // Tested before the unknown options, whose message would repeat the whole argument and with it
    // the password. The 11 characters include the "=", so "--passwort-datei" doesn't match.
    if (o == "--passwort" || o.compare(0, 11, "--passwort=") == 0)
      return Falsch(err, "Das Kennwort wird nie auf der Befehlszeile angegeben: verwenden Sie die Umgebungsvariable " +
                             std::string(kPasswortVariable) + " oder --passwort-datei.");
    if (o != "--url" && o != "--benutzer" && o != "--kalender" && o != "--passwort-datei")
      return Falsch(err, "Unbekannte Angabe „" + o + "“ für " + befehl + ". Hilfe: lumidar-cli --help");
    if (i + 1 >= rest.size()) return Falsch(err, "Zur Option „" + o + "“ fehlt der Wert.");
    const std::string& v = rest[++i];
    if (o == "--url") a.url = v;
    else if (o == "--benutzer") a.benutzer = v;
    else if (o == "--kalender") a.kalender = v;
    else a.passwortDatei = v;
  }
  // Filled after the loop so that the command line wins; an option given with an empty value also
  // falls back to the setting.
  if (a.url.empty()) a.url = Einstellung("Url");
  if (a.benutzer.empty()) a.benutzer = Einstellung("Benutzer");
  if (a.kalender.empty()) a.kalender = Einstellung("Kalender");
  if (a.url.empty())
    return Falsch(err, "Es ist kein Server angegeben: --url oder „Url“ im Abschnitt [Sync] von data.ini.");
  std::string fehler;
  // Comes before the password is fetched, so a refused address ends the call without reading it.
  if (!CaldavUrlErlaubt(a.url, fehler)) return Fehler(err, fehler);
  std::string passwort;
  if (!Passwort(a, passwort, fehler)) return Fehler(err, fehler);
  // Has to be built before the next line overwrites passwort with zeros. It is declared ahead of
  // dav, which refers to it, and so is destroyed after it.
  std::unique_ptr<ICaldavTransport> transport = NeuerCaldavTransport(a.benutzer, passwort, fehler);
  for (char& c : passwort) c = 0;
  if (!transport) return Fehler(err, fehler);
  CCaldav dav(*transport);

  if (befehl == "kalender") {
    std::vector<CKalenderInfo> liste;
    if (!dav.Kalender(a.url, liste, fehler)) return Fehler(err, fehler);
    // Prints the path part of the address, which can be given back as --kalender.
    for (const CKalenderInfo& k : liste) out << UrlPfad(k.Url) << '\t' << k.Name << '\n';
    return 0;
  }

  std::string kalender;
  if (!a.kalender.empty()) {
    // Resolved against the server address, so a path as printed by "kalender" will do.
    kalender = UrlAufloesen(a.url, a.kalender);
  } else {
    // Without a choice: the address itself when it is a calendar, or the
    // user's only one.
    std::vector<CKalenderInfo> liste;
    if (!dav.Kalender(a.url, liste, fehler)) return Fehler(err, fehler);
    if (liste.empty()) return Fehler(err, "Auf dem Server gibt es für diesen Benutzer keinen Kalender.");
    // Status 2, because the user can settle this with another option; an empty list above is
    // status 1.
    if (liste.size() > 1)
      return Falsch(err, "Der Server hat mehrere Kalender; wählen Sie einen mit --kalender oder „Kalender“ in [Sync] "
                         "von data.ini (lumidar-cli kalender zeigt sie).");
    kalender = liste[0].Url;
  }
  // By the rules for URLs a relative name replaces the last segment unless the base ends in a
  // slash: "a.ics" against "/dav/privat" would become "/dav/a.ics".
  if (kalender.back() != '/') kalender += '/';
  CSyncBericht bericht;
  const bool ok = SynchronisiereKalender(*transport, kalender, bericht);
  // The report is printed in either case, so a failed run still shows it before the error.
  out << SyncBerichtText(bericht);
  if (!ok) return Fehler(err, bericht.Fehler);
  return 0;
}
