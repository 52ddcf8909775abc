#pragma once
// What the settings sheet edits, loaded from "data.ini" and "gruppen.dat"
// and written back only when the sheet is confirmed, with the rules its
// arrows and its OK apply to the working hours and the cleanup days.
#include <string>

#include "calendar/datum.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/sicherung.h"

namespace settings {

// An unset start or end becomes these at an arrow or at the page's OK.
constexpr int kStandardBeginn = 8 * 60;
constexpr int kStandardEnde = 20 * 60;
// The working day starts at 12:00 at the latest and ends at 12:30 at the
// earliest; the arrows move by half an hour.
constexpr int kSpaetesterBeginn = 12 * 60;
constexpr int kFruehestesEnde = 12 * 60 + 30;
constexpr int kSchritt = 30;
// The days field is read from at most this many characters.
constexpr size_t kTageFeldLaenge = 99;

// One arrow press (delta < 0 earlier, > 0 later) on the start time: an
// unset start becomes 08:00 first; it moves earlier from 00:30 on and later
// while before 12:00. True when the time changed.
bool StepBeginn(CZeit& beginn, int delta);
// The same for the end: unset becomes 20:00; earlier while after 12:30,
// later while before 23:30.
bool StepEnde(CZeit& ende, int delta);
// The options page's OK: unset times get their defaults, the end is at
// least 12:30 and the start at most 12:00. Returns which typed time was
// moved into its limit, so the page can say so.
struct ZeitKorrektur {
  bool beginn = false;
  bool ende = false;
  bool Any() const { return beginn || ende; }
};
ZeitKorrektur ConfirmZeiten(CZeit& beginn, CZeit& ende);

// One arrow press on the days: down while above 0, up without a limit.
int StepTage(int tage, int delta);
// The leading whole number of the field's text (0 without one).
int ParseTage(const std::string& text);
// "90 Tag(e)" with the unit of the string table.
std::string FormatTage(int tage, const std::string& unit);

// One arrow press on how many backups are kept: 1 to 999.
int StepBehalten(int behalten, int delta);
// A folder for the backups must name its drive ("D:\\Sicherung") or its
// server ("\\\\server\\freigabe"): a relative one would depend on the
// folder the program happens to be started in.
bool IstVollstaendigerOrdner(const std::string& ordner);

// A stored region outside the list selects the first one.
int RegionOrDefault(int region);

// Every value the sheet shows. Load reads the settings with their defaults
// and the group table; Save writes in the settings store's order.
struct CEinstellungen {
  CZeit beginn;
  CZeit ende;
  int adressGeburtstag = 1;
  std::string sound;
  CGruppenTabelle gruppen;
  // False when "gruppen.dat" could not be read completely; the table is
  // then written back only when a group was changed, so the unread rest of
  // the file is not replaced by defaults.
  bool gruppenGelesen = true;
  bool gruppenGeaendert = false;
  int region = 0;
  int feiertage[CFeiertage::kCount] = {};
  int aufraeumenTage = 90;
  int aufraeumenAuto = 1;
  CSicherungsEinstellung sicherung;

  void Load();
  // "TerminBegin", "TerminEnde", "AdressGeburtstag", "Sound", the groups,
  // "AufraeumenTage" (at least 1), "AufraeumenAuto", "Bundesland",
  // "Feiertage", the backup settings. False when the group table could not be written.
  bool Save() const;
};

}  // namespace settings
