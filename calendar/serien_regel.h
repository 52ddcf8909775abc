#pragma once
// The repeat rule of a recurring appointment ("Serientermin"): the part of
// the iCalendar RRULE a desktop diary needs, its stored form in the
// appointment's reserved bytes, its occurrence dates, its RRULE text and its
// German summary.
//
// Dates follow the program's own calendar (calendar/datum.h); weekdays are
// 0 Monday .. 6 Sunday as CDatum::GetWeekday gives them. No occurrence lies
// after 31.12.2100, the last date a record holds.
#include <cstdint>
#include <functional>
#include <string>

#include "calendar/datum.h"

class CTermin;

enum class SerienFrequenz : uint8_t {
  kKeine = 0,
  kTaeglich = 1,
  kWoechentlich = 2,
  kMonatlich = 3,
  kJaehrlich = 4,
};

struct CSerienRegel {
  SerienFrequenz Frequenz = SerienFrequenz::kKeine;
  int Intervall = 1;  // every N days/weeks/months/years, 1..999
  // Weekly: bit d for weekday d (0 Monday). 0 means the start's weekday.
  uint8_t Wochentage = 0;
  // Monthly on a day: 1..31 (months without that day are skipped, as RFC
  // 5545 has it), -1 the last day of each month; 0 the start's day.
  int MonatsTag = 0;
  // Monthly on a weekday: the n-th (1..5; months without a 5th are skipped)
  // or last (-1) `Wochentag` (0..6) of each month. 0: by day of month.
  int WochenNummer = 0;
  int Wochentag = -1;
  CDatum Bis;      // UNTIL, inclusive; empty: no end date
  int Anzahl = 0;  // COUNT, 1..9999; 0: no count. At most one of Bis/Anzahl.

  bool IsSet() const { return Frequenz != SerienFrequenz::kKeine; }
  bool operator==(const CSerienRegel& o) const;
  bool operator!=(const CSerienRegel& o) const { return !(*this == o); }
};

// What is wrong with a rule or its text. Each has a German message.
enum class SerienFehler {
  kKeiner,
  kSyntax,              // not NAME=VALUE parts separated by ';'
  kFrequenzFehlt,       // no FREQ
  kFrequenzUnbekannt,   // FREQ other than DAILY/WEEKLY/MONTHLY/YEARLY
  kTeilUnbekannt,       // a part the program does not keep (BYHOUR, BYSETPOS, ...)
  kWertFalsch,          // a value out of range or unreadable
  kBisUndAnzahl,        // UNTIL and COUNT together
  kNichtUnterstuetzt,   // a combination the program does not keep
  kKeinVorkommen,       // the rule gives no date on or after the start
};
// "Die Wiederholungsregel ..." messages, UTF-8.
std::string SerienFehlerText(SerienFehler fehler);
// The same naming the part at fault (RegelAusRRule's `teil`), e.g. "Die
// Wiederholungsregel enthält den Teil „BYHOUR“, den Lumidar nicht
// unterstützt."; an empty or odd `teil` gives the message above.
std::string SerienFehlerText(SerienFehler fehler, const std::string& teil);

// Checks the ranges of the fields; kKeiner for a rule that is not set.
SerienFehler PruefeRegel(const CSerienRegel& regel);

// Occurrence start dates of `regel` for a series starting on `start`, in
// order, from `von` to `bis` (both inclusive; an empty `von` means from the
// start, an empty `bis` up to 31.12.2100). The start itself is an
// occurrence only when it fits the rule (as in RFC 5545 with a start not in
// step: the first occurrence is the first fitting date on or after it).
// COUNT counts from the first occurrence. `f` returning false stops.
// Reaching `von` does not step through every earlier occurrence unless the
// rule has a COUNT. A rule not set or not valid (PruefeRegel) has none.
void ForEachVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& von, const CDatum& bis,
                      const std::function<bool(const CDatum&)>& f);
// The first occurrence on or after `ab` (empty `ab`: the first at all); empty
// when there is none.
CDatum NaechstesVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& ab = CDatum());
// The last occurrence before `vor`; empty when none.
CDatum VorigesVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& vor);
// The last occurrence at all; empty when the rule has no end (no UNTIL, no
// COUNT) or no occurrence.
CDatum LetztesVorkommen(const CSerienRegel& regel, const CDatum& start);
bool IstVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& date);

// RRULE text (the value only, without "RRULE:"), e.g.
// "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20270630". Parts in a fixed
// order, INTERVAL only when not 1, UNTIL as a date. Empty for no rule.
std::string RegelAlsRRule(const CSerienRegel& regel);
// Reads the subset above. A default of RFC 5545 stays the start's (no BYDAY
// of a weekly rule: Wochentage 0; no BYMONTHDAY of a monthly one: MonatsTag
// 0), so reading what RegelAlsRRule wrote gives the same rule. `start` (the
// series' first date) lets parts that only restate it through (BYMONTH and
// BYMONTHDAY of a yearly rule on its month and day), judges WKST (accepted
// where it does not move the dates) and refuses a rule without an
// occurrence from it; an empty `start` refuses what needs it. UNTIL may be a
// date or a date-time (its date counts; one after 2100 means no end). Names
// and values in any case. Anything outside gives its error and leaves
// `regel`.
SerienFehler RegelAusRRule(const std::string& text, const CDatum& start, CSerienRegel& regel);
// The same naming the part at fault for SerienFehlerText: upper case, the
// value for an unknown FREQ, empty when no single part is.
SerienFehler RegelAusRRule(const std::string& text, const CDatum& start, CSerienRegel& regel, std::string& teil);

// Plain German, e.g. "Jeden 2. Dienstag im Monat, bis 30.06.2027",
// "Alle 2 Wochen am Montag und Mittwoch", "Jährlich am 17. Dezember,
// 10 Mal". Empty for no rule.
std::string RegelZusammenfassung(const CSerienRegel& regel, const CDatum& start);

// The stored form: 30 bytes in the appointment's reserved bytes, a version
// byte first (0: no rule, 1: this layout). A record written by an older
// program reads as no rule; bytes after the rule are kept as found.
struct CSerienDaten {
  static constexpr uint8_t kVersion = 1;
  static constexpr int kRegelOffset = 0;  // within CTermin::Reserved

  CSerienRegel Regel;
  // End date of the last occurrence (31.12.2100 without an end): lets the
  // slot filters judge a series by its stored bytes alone.
  CDatum SerienEnde;
  // Every occurrence up to and including this date is done ("Alle Termine
  // der Serie" erledigt); empty: none.
  CDatum ErledigtBis;
  // The occurrence the record's reminder date belongs to; empty when the
  // reminder is not running.
  CDatum ErinnerungVorkommen;
  // Days from an occurrence's reminder date to its start (0: same day).
  int ErinnerungTage = 0;
};
// Layout within the 30 reserved bytes (offsets from the first):
//  0 version, 1 frequency, 2-3 interval (LE), 4 weekday bits, 5 day of
//  month (signed), 6 week number (signed), 7 weekday of the week number,
//  8-11 UNTIL, 12-13 COUNT (LE), 14-17 series end, 18-21 done-until,
//  22-25 reminder occurrence, 26-27 reminder lead in days (LE, signed),
//  28-29 not the rule's (kept as found). Dates in the stored date form (day,
//  month, year LE); a date after 2100 is written as 31.12.2100.
constexpr int kSerienEndeOffset = 14;

// False (and `out` untouched) when the version byte is 0, unknown, or the
// bytes do not make a valid rule.
bool LeseSerie(const CTermin& termin, CSerienDaten& out);
bool IstSerie(const CTermin& termin);
// Writes the rule and its side fields into the reserved bytes; a rule that
// is not set or not valid clears the 28 rule bytes (version 0).
void SchreibeSerie(CTermin& termin, const CSerienDaten& daten);
