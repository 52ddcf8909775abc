#pragma once
// What a date or a month shows: shown holidays, appointments, address-book
// birthdays and special days, in that order. Every call loads the group
// table afresh and makes one pass over each source; nothing is kept between
// calls.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/datum.h"

class CGruppenTabelle;
class CSpezialDay;
class CTermin;

namespace agenda {

enum Art {
  kTermin = 0,       // an appointment, edited in the appointment dialog
  kAutomatisch = 1,  // a holiday or an address-book birthday; cannot be edited
  kSpezialDay = 2,   // a special day, edited in the special-day dialog
};

constexpr int kKeinSymbol = -1;
constexpr int kSymbolGeburtstag = 81;
constexpr uint32_t kFeiertagFarbe = 0xA0D2D2;
constexpr uint32_t kBalkenOffen = 0x8080FF;
constexpr uint32_t kBalkenErledigt = 0x80FF20;

}  // namespace agenda

// One thing on a date.
struct CAgendaEintrag {
  CZeit BeginnZeit;  // none for everything but timed appointments
  CZeit EndeZeit;
  std::string Text;  // UTF-8
  int Symbol = agenda::kKeinSymbol;
  uint32_t BoxFarbe = 0;     // 0x00BBGGRR
  uint32_t BalkenFarbe = 0;  // by the done flag
  int Erledigt = 0;          // the appointment's flag; 0 for the rest
  int Dnr = -1;              // slot in "termin.dat" or "days.dat"; -1 otherwise
  int32_t Nummer = 0;        // the record's stable number; 0 otherwise
  uint64_t Stand = 0;        // checksum of the record's bytes as read
  int Art = agenda::kTermin;
  CDatum Vorkommen;          // an occurrence of a series: its original date
};

// One thing in a month, with the dates it covers.
struct CMonatsEintrag {
  CDatum Beginn;
  CDatum Ende;
  int BeginnMinuten = -1;  // minutes after midnight; -1 without a start time
  std::string Text;        // UTF-8
  uint32_t Farbe = 0;      // 0x00BBGGRR
  int Erledigt = 0;
  int Dnr = -1;
  int32_t Nummer = 0;
  uint64_t Stand = 0;
  int Art = agenda::kTermin;
  CDatum Vorkommen;  // an occurrence of a series: its original date
};

// Whether the date shows the appointment: both dates set, start not after
// and end not before the date.
bool TerminAmTag(const CTermin& termin, const CDatum& date);
// Whether the date shows the special day: same day and month, and its date
// not after the given date.
bool SpezialDayAmTag(const CSpezialDay& tag, const CDatum& date);
// What an appointment or a special day shows on a date, as the day's list
// has it.
CAgendaEintrag TerminEintrag(const CTermin& termin, const CGruppenTabelle& gruppen);
CAgendaEintrag SpezialDayEintrag(const CSpezialDay& tag, int year, const CGruppenTabelle& gruppen);

// The entries of a date, replacing the content of `out`. An empty date
// shows nothing.
void GetTagesEintraege(const CDatum& date, std::vector<CAgendaEintrag>& out);

// The entries of month 1-12 of `year`, replacing the content of `out`.
// Special days show only when their date is not after the page's date; an
// empty `pageDate` stands for the shared current date.
void GetMonatsEintraege(int month, int year, std::vector<CMonatsEintrag>& out, const CDatum& pageDate = CDatum());

// A yearly date's day in another year: the effective day and the month of
// `date` in `year`, as CDatum::Set places it (29 February falls on the 28th
// in other years). Empty when `date` is empty or the year is out of range.
CDatum DatumImJahr(const CDatum& date, int year);
