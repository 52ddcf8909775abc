#pragma once
// Times of iCalendar text: minutes on one continuous scale, time zones as
// the phases of a VTIMEZONE (its STANDARD and DAYLIGHT parts), the table of
// zone names other programs write, and the user's own zone.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/datum.h"

struct CIcalKomponente;
class CIcalSchreiber;

// Minutes since 01.01.1970 00:00 in the Gregorian calendar; local or UTC
// as the context says.
using IcalMinuten = int64_t;

IcalMinuten MinutenAus(int year, int month, int day, int hour = 0, int minute = 0);
void MinutenZerlegen(IcalMinuten t, int& year, int& month, int& day, int& hour, int& minute);
// A time of none counts as 0:00.
IcalMinuten MinutenAus(const CDatum& datum, const CZeit& zeit);
// False when the date cannot be stored (before 100 or after 2100).
bool MinutenZuDatum(IcalMinuten t, CDatum& datum, CZeit& zeit);
// 0 Monday .. 6 Sunday.
int WochentagVon(IcalMinuten t);

// One part of a zone: from its onset on, the offset is `Zu`.
struct CZonenPhase {
  bool Sommer = false;
  IcalMinuten Beginn = 0;  // DTSTART: the first onset, local time before it
  int Von = 0;             // TZOFFSETFROM, minutes east of UTC
  int Zu = 0;              // TZOFFSETTO
  // A yearly rule: month 1-12 (0: none); the Woche-th (1..5, -1..-5 from
  // the month's end) Wochentag (0 Monday), or with Wochentag -1 the
  // MonatsTag-th day.
  int Monat = 0;
  int Woche = 0;
  int Wochentag = -1;
  int MonatsTag = 0;
  IcalMinuten Bis = INT64_MAX;     // UNTIL, UTC
  std::vector<IcalMinuten> Daten;  // RDATE, local time before the onset
};

struct CZone {
  std::string Name;
  std::vector<CZonenPhase> Phasen;  // none: UTC

  int OffsetBeiUtc(IcalMinuten utc) const;
  IcalMinuten ZuUtc(IcalMinuten lokal) const;
  IcalMinuten AusUtc(IcalMinuten utc) const { return utc + OffsetBeiUtc(utc); }
};

// A zone with a fixed standard offset and, when the two changes have a
// month, a daylight offset between them. Changes as Windows gives them:
// week 1-4 or 5 for the last, weekday 0 Sunday, local time before.
struct CZonenWechsel {
  int Monat = 0;
  int Woche = 0;
  int Wochentag = 0;
  int Minute = 0;  // of the day
};
CZone ZoneAusRegel(const std::string& name, int standard, int sommer, const CZonenWechsel& sommerBeginn,
                   const CZonenWechsel& standardBeginn);

// A zone of the table of IANA and Windows names ("Europe/Berlin", "W.
// Europe Standard Time"); false when the name is not in it.
bool ZoneAusTabelle(const std::string& name, CZone& zone);

// The user's zone (platform/local_zone.h): the system's rules where it
// gives them, else its name from the table; UTC for a name not known.
CZone BenutzerZone();

// A VTIMEZONE into a zone; false when it has no usable phase.
bool ZoneAusKomponente(const CIcalKomponente& vtimezone, CZone& zone);
// The VTIMEZONE of a zone.
void SchreibeZone(const CZone& zone, CIcalSchreiber& out);

// A DATE ("20261224") or DATE-TIME ("20261224T183000", "...Z") value.
struct CIcalZeitwert {
  bool NurDatum = false;
  bool Utc = false;
  IcalMinuten Wert = 0;  // seconds are dropped
};
bool LeseIcalZeit(const std::string& text, CIcalZeitwert& out);
std::string IcalDatumText(IcalMinuten t);                    // "20261224"
std::string IcalDatumZeitText(IcalMinuten t, bool utc);      // "20261224T183000[Z]"

// A DURATION ("-P1DT2H", "PT15M", "P2W") in minutes; seconds are dropped.
bool LeseDauer(const std::string& text, int64_t& minuten);
std::string DauerText(int64_t minuten);
