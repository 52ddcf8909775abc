#pragma once
// The rule dialog "Wiederholung" without a window: its values preset from a
// rule and the appointment's start, the rule they make, which controls each
// frequency shows, and the checks on OK with the field each failure names.
#include <cstdint>
#include <string>

#include "calendar/datum.h"
#include "calendar/serien_regel.h"

// The frequency drop-down, in its order.
enum class SerienTakt { kTaeglich = 0, kWoechentlich = 1, kMonatlich = 2, kJaehrlich = 3 };

// The three ways of a monthly rule (option buttons).
enum class MonatsArt { kTag = 0, kLetzterTag = 1, kWochentag = 2 };

// The three ends (option buttons).
enum class SerienEnde { kKeins = 0, kBis = 1, kAnzahl = 2 };

// The number drop-down of "am [1./2./3./4./5./letzten] [Wochentag]" has
// these six items; the last stands for -1.
constexpr int kWochenNummern = 6;
int WochenNummerAusIndex(int index);
int IndexAusWochenNummer(int nummer);

struct SerienEingabe {
  SerienTakt takt = SerienTakt::kWoechentlich;
  int intervall = 1;
  uint8_t wochentage = 0;  // bit d for weekday d (0 Monday)
  MonatsArt monatsArt = MonatsArt::kTag;
  int monatsTag = 1;      // 1..31
  int wochenNummer = 1;   // 1..5, -1 the last
  int wochentag = 0;      // 0..6
  SerienEnde ende = SerienEnde::kKeins;
  CDatum bis;
  int anzahl = 10;
};

// What the dialog shows for `regel` on a series starting on `start`. Parts
// the rule leaves to the start (a weekly rule without weekdays, a monthly
// rule on the start's day) and the options of other frequencies are preset
// from the start: its weekday, its day of the month, and the week of the
// month it lies in (from the 29th on, the last).
SerienEingabe SerienEingabeAus(const CSerienRegel& regel, const CDatum& start);

// The rule the values make. A weekday or day of the month that is the
// start's own is left to the start, so the series follows a start moved
// later in the appointment dialog.
CSerienRegel RegelAus(const SerienEingabe& eingabe, const CDatum& start);

// The unit after "Alle [N]": 0 Tage, 1 Wochen, 2 Monate, 3 Jahre.
inline int EinheitIndex(SerienTakt takt) { return static_cast<int>(takt); }

// Which controls a frequency shows and an end enables.
struct SerienSichtbarkeit {
  bool wochentage = false;   // the seven weekday boxes
  bool monat = false;        // the three monthly options
  bool monatsTag = false;    // day edit enabled (monthly on a day)
  bool wochentag = false;    // number and weekday drop-downs enabled
  bool hinweis = false;      // months without the day are skipped (29th-31st)
  bool bis = false;          // end date and its date button enabled
  bool anzahl = false;       // count enabled
};
SerienSichtbarkeit SerienSichtbarkeitFuer(const SerienEingabe& eingabe);

enum class SerienEingabeFehler {
  kKeiner,
  kIntervall,      // not 1..999
  kKeinWochentag,  // weekly without a weekday
  kMonatsTag,      // not 1..31
  kBisFehlt,       // "Endet am" without a date
  kBisVorBeginn,   // end date before the start
  kAnzahl,         // not 1..9999
  kKeinTermin,     // the rule gives no date on or after the start
};
// The control that gets the focus with the message.
enum class SerienFeld { kKeins, kTakt, kIntervall, kMontag, kMonatsTag, kBis, kAnzahl };

struct SerienPruefung {
  SerienEingabeFehler fehler = SerienEingabeFehler::kKeiner;
  SerienFeld feld = SerienFeld::kKeins;
  bool Ok() const { return fehler == SerienEingabeFehler::kKeiner; }
};

// The checks on OK, in the order of the fields; only what the frequency
// and the end use is checked.
SerienPruefung SerienPruefen(const SerienEingabe& eingabe, const CDatum& start);

// The plain-language summary of valid values; empty while they are not.
std::string SerienVorschau(const SerienEingabe& eingabe, const CDatum& start);
