#pragma once
// The appointment dialog's rules without a window: what it takes from and
// gives back to a record, which controls each kind shows, the reminder
// pre-fill, the half-hour steps of the time spins and the checks on OK.
#include <string>

#include "calendar/datum.h"
#include "calendar/serien_regel.h"

class CTermin;

// The three kinds of the "Zeitraum" drop-down, in its order.
enum class TerminArt { kTagestermin = 0, kGanztags = 1, kMehrtaegig = 2 };

// The dialog's values.
struct TerminEingabe {
  TerminArt art = TerminArt::kTagestermin;
  CDatum beginn;
  CZeit beginnZeit;
  CDatum ende;
  CZeit endeZeit;
  std::string text;  // UTF-8
  int gruppe = 0;
  bool erledigt = false;
  bool erinnern = false;
  CDatum erinnerungDatum;
  CZeit erinnerungZeit;
  CSerienRegel regel;  // not set: a single appointment
  // One occurrence of a series changed alone: its rule is shown but cannot
  // be changed, and the record is stored as a single appointment.
  bool regelGesperrt = false;
};

constexpr int kTerminTextMax = 79;

// A new dialog: today and now for the reminder, the rest empty.
TerminEingabe NeueTerminEingabe();
// What the dialog shows for a stored appointment.
TerminEingabe TerminEingabeAus(const CTermin& termin);
// Whether the record is stored as a series: a rule that is not locked.
bool RegelGilt(const TerminEingabe& eingabe);

// Writes the dialog's values into the record (after OK). A rule moves the
// start (and the end by as many days) to the first date it gives on or
// after the start; a record that had a rule and gets none loses it. A
// series is never stored done (its occurrences are, through their own
// command), so an older program's cleanup never deletes it. False
// when the rule gives no date from the start on (the record then keeps
// its old rule bytes; TerminPruefen catches this first).
bool TerminEingabeSpeichern(const TerminEingabe& eingabe, CTermin& termin);
// The series' first date when the rule moves the start there; empty when
// the start stays (or there is no rule).
CDatum VerschobenerSerienBeginn(const TerminEingabe& eingabe);

// Which controls a kind shows and enables.
struct TerminSichtbarkeit {
  bool zeiten = false;         // start and end time with their spins and labels
  bool endeDatum = false;      // end date, its label and date button
  bool beginnLabel = false;    // label reads "Beginn:" (else "Datum:")
  bool erinnerung = false;     // reminder date, time, spin and date button enabled
  bool erledigt = true;        // the done box shown (not for a series)
};
TerminSichtbarkeit SichtbarkeitFuer(TerminArt art, bool erinnern, bool serie = false);

// After "Erinnern am" is ticked: an empty reminder date takes the start date
// and, with a start time, the start time half an hour earlier (unless that
// would go before midnight). True when something changed.
bool ErinnerungVorbelegen(TerminEingabe& eingabe);

// One step of a time spin. An unset time first becomes `jetzt` (for the
// start and end time rounded down to the half hour); then a negative delta
// moves it 30 minutes earlier from 00:30 on, a positive one 30 minutes later
// before 23:30. True when the time changed.
bool ZeitSchritt(CZeit& zeit, int delta, bool aufHalbeStunde, const CZeit& jetzt);

// What is wrong on OK, in the order of the checks.
enum class TerminFehler {
  kKeiner,
  kDatumFalsch,      // not a valid date
  kVor2000,
  kNach2100,
  kUhrzeitFehlt,
  kEndzeitVorStart,
  kEndtagVorBeginn,
  kNotizFehlt,
  kSerieOhneTermin,  // the rule gives no date from the start on
};
// The edit that gets the focus with the message.
// kRegel: the button that opens the rule.
enum class TerminFeld { kKeins, kBeginn, kEnde, kBeginnZeit, kEndeZeit, kText, kRegel };

struct TerminPruefung {
  TerminFehler fehler = TerminFehler::kKeiner;
  TerminFeld feld = TerminFeld::kKeins;
  bool Ok() const { return fehler == TerminFehler::kKeiner; }
};

// The checks on OK. For a whole-day appointment the end date is first set to
// the start date (that is why the values may change).
TerminPruefung TerminPruefen(TerminEingabe& eingabe);
// The start date's checks alone: a rule is set from the start, so the rule
// dialog opens only on a valid one.
TerminPruefung BeginnPruefen(const TerminEingabe& eingabe);
