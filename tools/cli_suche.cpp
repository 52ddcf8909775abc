/*
 * Turns the words of a search call into a CSuchAnfrage, runs it and prints the hits as
 * tab-separated lines. Parsing and searching are separate steps: the request may go to CliSuche
 * only when ParseCliSuche returned an empty message. Small helpers translate a hit's kind and
 * state into the numbers and bar colours that agenda uses.
 */
#include "tools/cli_suche.h"
#include "tools/cli_format.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "calendar/adressbuch.h"
#include "calendar/agenda.h"

namespace {

// The kinds as agenda numbers them, and the task after them.
constexpr int kArtAufgabe = 3;

// Maps a hit's kind to the number printed in the second field; a kind without its own case, such
// as a task, prints as 3.
int ArtNummer(int art) {
  switch (art) {
    case CSuchTreffer::kTermin: return agenda::kTermin;
    case CSuchTreffer::kGeburtstag: return agenda::kAutomatisch;
    case CSuchTreffer::kSpezialDay: return agenda::kSpezialDay;
    default: return kArtAufgabe;
  }
}


// As agenda colours the bar: appointments and tasks by their done flag,
// the yearly days as done.
uint32_t Balken(const CSuchTreffer& h) {
  const bool offen = (h.Art == CSuchTreffer::kTermin || h.Art == CSuchTreffer::kAufgabe) && !h.Erledigt;
  return offen ? agenda::kBalkenOffen : agenda::kBalkenErledigt;
}

}  // namespace

// Fills anfrage while it reads, so after an error message the request may be half changed; Text is
// set last, once every check has passed.
std::string ParseCliSuche(const std::vector<std::string>& rest, CSuchAnfrage& anfrage,
                          const std::function<CDatum(const std::string&)>& parseDate) {
  std::string text;
  bool hasText = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--offen") {
      anfrage.Erledigte = false;
    } else if (a == "--von" || a == "--bis" || a == "--art") {
      // The next argument is taken as the value whatever it looks like: in "--von --offen" the
      // date parser gets "--offen".
      if (i + 1 >= rest.size()) return "Zur Option \"" + a + "\" fehlt der Wert.";
      const std::string& value = rest[++i];
      if (a == "--art") {
        // The list replaces the kinds set before, also those of an earlier --art:
        // "termine,aufgaben" leaves just these two bits.
        anfrage.Arten = 0;
        std::istringstream in(value);
        std::string art;
        while (std::getline(in, art, ',')) {
          if (art == "termine") anfrage.Arten |= kSucheTermine;
          else if (art == "aufgaben") anfrage.Arten |= kSucheAufgaben;
          else if (art == "besondere") anfrage.Arten |= kSucheBesondere;
          else if (art == "geburtstage") anfrage.Arten |= kSucheGeburtstage;
          else
            return "Unbekannte Art \"" + art + "\": erlaubt sind termine, aufgaben, besondere und geburtstage, durch Komma getrennt.";
        }
        // Reached with 0 for an empty value, where getline yields nothing; an empty part as in
        // "termine,,aufgaben" was already refused as unknown.
        if (anfrage.Arten == 0) return "Bitte geben Sie bei --art mindestens eine Art an.";
      } else {
        (a == "--von" ? anfrage.Von : anfrage.Bis) = parseDate(value);
      }
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      // A lone "--" or a word with a single dash doesn't get here and counts as search text.
      return "Unbekannte Option \"" + a + "\" für suche. Hilfe: lumidar-cli --help";
    } else {
      // Words given apart are searched like words in one text.
      text += (hasText ? " " : "") + a;
      hasText = true;
    }
  }
  if (text.find_first_not_of(" \t") == std::string::npos)
    return "Der Befehl \"suche\" erwartet einen Suchtext. Hilfe: lumidar-cli --help";
  // Compared only when both ends are given; equal dates pass and mean a single day.
  if (!anfrage.Von.IsEmpty() && !anfrage.Bis.IsEmpty() && anfrage.Bis < anfrage.Von)
    return "Das Ende des Zeitraums liegt vor seinem Beginn.";
  anfrage.Text = text;
  return std::string();
}

int CliSuche(const CSuchAnfrage& anfrage, std::ostream& out, std::ostream& err) {
  // Must run before Suche so that the search finds current birthdays; skipped when they aren't
  // asked for.
  if (anfrage.Arten & kSucheGeburtstage) RebuildAdressGeburtstage();
  std::vector<CSuchTreffer> hits;
  const bool complete = Suche(anfrage, hits);
  for (const CSuchTreffer& h : hits) {
    // Eight fields, with -1 instead of a number for birthdays; a ninth follows only for a hit with
    // a rule, so readers must accept both lengths.
    out << h.Datum.Format() << '\t' << ArtNummer(h.Art) << '\t' << CliHhMm(h.Zeit) << '\t' << CliHhMm(h.EndeZeit) << '\t'
        << CliFeld(h.Text) << '\t' << CliHex(h.Farbe) << '\t'
        << CliHex(Balken(h)) << '\t'
        << (h.Art == CSuchTreffer::kGeburtstag ? -1 : h.Nummer);
    if (!h.Regel.empty()) out << '\t' << CliFeld(h.Regel);
    out << '\n';
  }
  // The hits found so far are already printed, so status 1 can come with usable output.
  if (!complete) {
    err << "lumidar-cli: Die Daten des Kalenders konnten nicht vollständig gelesen werden.\n";
    return 1;
  }
  return 0;
}
