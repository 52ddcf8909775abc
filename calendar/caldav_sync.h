#pragma once
// Two-way synchronisation of the data folder with one CalDAV calendar. The
// data folder stays the working copy; what changed on either side since the
// last run goes to the other. Changed on both sides: the server's version is
// taken and ours kept beside it as a new entry "Konflikt: ..."; deleted on
// the server and changed here: ours stays and is sent again. A run that
// stops half way can simply be repeated.
#include <string>
#include <vector>

class ICaldavTransport;

struct CSyncBericht {
  int Hochgeladen = 0;
  int Geladen = 0;
  int Geloescht = 0;  // here and on the server
  int Konflikte = 0;
  std::vector<std::string> Hinweise;  // German, one line each
  std::string Fehler;  // why the run stopped (German); empty when it ended
};

// Synchronises with the calendar at `kalender` (absolute address). False
// with bericht.Fehler when the server, the connection or the data files
// failed; what was done so far is kept for the next run.
bool SynchronisiereKalender(ICaldavTransport& transport, const std::string& kalender, CSyncBericht& bericht);

// The counts and lines as the companion prints them.
std::string SyncBerichtText(const CSyncBericht& bericht);
