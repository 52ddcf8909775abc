/*
 * Collects the entries of one day or one month from holidays, appointment occurrences,
 * address-book birthdays and special days. GetTagesEintraege and GetMonatsEintraege run through
 * the sources in the same order and append to the caller's vector, so entries are grouped by
 * source and not sorted by time. Appointments and special days are preselected by a range or slot
 * filter and then tested exactly here. Yearly dates are matched by day and month for a day, but
 * moved into the page's year for a month.
 */
#include "calendar/agenda.h"

#include "calendar/adress_geburtstag.h"
#include "calendar/adressbuch.h"
#include "calendar/data_files.h"
#include "calendar/current_date.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"

namespace {

// A linear month number; any two months compare like their dates.
long MonatsIndex(const CDatum& date) { return date.GetMonth() + 12L * date.GetYear(); }

bool SameDayAndMonth(const CDatum& a, const CDatum& b) {
  return a.GetDay() == b.GetDay() && a.GetMonth() == b.GetMonth();
}

// Appointments without both dates come only from damaged files; shown on
// every date they would fill every page.
bool HasDates(const CTermin& termin) { return !termin.Beginn.IsEmpty() && !termin.Ende.IsEmpty(); }

}  // namespace

CDatum DatumImJahr(const CDatum& date, int year) {
  CDatum placed;
  // The empty test comes first so that Set never gets the parts of an empty date; on failure a
  // fresh empty date is returned, whatever Set left in placed.
  if (date.IsEmpty() || !placed.Set(date.GetDay(), date.GetMonth(), year)) return CDatum();
  return placed;
}

bool TerminAmTag(const CTermin& termin, const CDatum& date) {
  // Both ends count: an appointment from 3 to 5 May shows on the 3rd, 4th and 5th.
  return HasDates(termin) && !date.IsEmpty() && termin.Beginn <= date && termin.Ende >= date;
}

bool SpezialDayAmTag(const CSpezialDay& tag, const CDatum& date) {
  // The order test uses the full stored date, so a day dated 10 June 1990 shows on 10 June 1990
  // and later, but not on 10 June 1989.
  return !tag.Datum.IsEmpty() && !date.IsEmpty() && tag.Datum <= date && SameDayAndMonth(tag.Datum, date);
}

// Leaves Vorkommen empty and takes Stand from the record; GetTagesEintraege overwrites both with
// the values of the occurrence.
CAgendaEintrag TerminEintrag(const CTermin& termin, const CGruppenTabelle& gruppen) {
  CAgendaEintrag e;
  e.BeginnZeit = termin.GetBeginnZeit();
  e.EndeZeit = termin.GetEndeZeit();
  e.Text = termin.GetText();
  e.Symbol = termin.Symbol;
  e.BoxFarbe = gruppen.GetFarbe(termin.Gruppe);
  e.Erledigt = termin.Erledigt;
  e.BalkenFarbe = termin.Erledigt ? agenda::kBalkenErledigt : agenda::kBalkenOffen;
  e.Dnr = termin.Dnr;
  e.Nummer = termin.Nummer;
  e.Stand = termin.Stand;
  e.Art = agenda::kTermin;
  return e;
}

// The year goes only into the display text. Stand is copied from the tag, so the caller has to
// fill it in first.
CAgendaEintrag SpezialDayEintrag(const CSpezialDay& tag, int year, const CGruppenTabelle& gruppen) {
  CAgendaEintrag e;
  e.Text = tag.GetDisplayText(year);
  e.Symbol = agenda::kSymbolGeburtstag;
  e.BoxFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);
  e.BalkenFarbe = agenda::kBalkenErledigt;
  e.Dnr = tag.Dnr;
  e.Nummer = tag.Nummer;
  e.Stand = tag.Stand;
  e.Art = agenda::kSpezialDay;
  return e;
}

void GetTagesEintraege(const CDatum& date, std::vector<CAgendaEintrag>& out) {
  out.clear();
  if (date.IsEmpty()) return;

  CGruppenTabelle gruppen;
  gruppen.Load();
  // Looked up once for the address-book birthdays, which have no group of their own.
  const uint32_t geburtstagFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);

  const CFeiertage feiertage(date.GetYear());
  for (int i = 0; i < CFeiertage::kCount; ++i) {
    if (!feiertage.IsShown(i) || feiertage.GetDate(i) != date) continue;
    CAgendaEintrag& e = out.emplace_back();
    e.Text = CFeiertage::GetName(i);
    e.Symbol = agenda::kKeinSymbol;
    e.BoxFarbe = agenda::kFeiertagFarbe;
    e.BalkenFarbe = agenda::kBalkenErledigt;
    e.Art = agenda::kAutomatisch;
  }

  ForEachTerminVorkommen(date, date, [&](const CTermin& termin, const CVorkommen& vorkommen, uint64_t stand) {
    // The termin handed in carries the dates of this occurrence, which is why the plain
    // appointment test works for series too.
    if (!TerminAmTag(termin, date)) return;
    CAgendaEintrag& e = out.emplace_back(TerminEintrag(termin, gruppen));
    e.Stand = stand;
    e.Vorkommen = vorkommen.Datum;
  });

  ForEachAdressGeburtstag([&](const CAdressGeburtstag& geburtstag) {
    if (!SameDayAndMonth(geburtstag.Datum, date)) return;
    CAgendaEintrag& e = out.emplace_back();
    e.Text = geburtstag.GetDisplayText();
    e.Symbol = agenda::kSymbolGeburtstag;
    e.BoxFarbe = geburtstagFarbe;
    e.BalkenFarbe = agenda::kBalkenErledigt;
    e.Art = agenda::kAutomatisch;
  });

  CSpezialDay tag;
  CRecordPass days(DaysFile());
  while (days.NextIf(tag, SpezialDayFilter::Day(date))) {
    if (!SpezialDayAmTag(tag, date)) continue;
    // Must precede SpezialDayEintrag, which copies Stand into the entry.
    tag.Stand = days.StandOf(tag);
    out.push_back(SpezialDayEintrag(tag, date.GetYear(), gruppen));
  }
}

void GetMonatsEintraege(int month, int year, std::vector<CMonatsEintrag>& out, const CDatum& pageDate) {
  out.clear();
  // CFeiertage reads a negative year as the current one.
  if (month < 1 || month > 12 || year < 0) return;

  CGruppenTabelle gruppen;
  gruppen.Load();
  const uint32_t geburtstagFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);
  // Only the special days below are measured against this date; holidays, appointments and
  // address-book birthdays ignore it.
  const CDatum stichtag = pageDate.IsEmpty() ? CurrentDate() : pageDate;

  const CFeiertage feiertage(year);
  for (int i = 0; i < CFeiertage::kCount; ++i) {
    const CDatum date = feiertage.GetDate(i);
    if (!feiertage.IsShown(i) || date.IsEmpty() || date.GetMonth() != month) continue;
    CMonatsEintrag& e = out.emplace_back();
    e.Beginn = date;
    e.Ende = date;
    e.Text = CFeiertage::GetName(i);
    e.Farbe = agenda::kFeiertagFarbe;
    e.Art = agenda::kAutomatisch;
  }

  // Counting months in one number makes year ends seamless: December 2024 is 12 + 24288 = 24300
  // and January 2025 is 24301. An appointment from 28 December to 3 January therefore passes the
  // test below for both months.
  const long monat = month + 12L * year;
  const CDatum ersterTag(1, month, year);
  const CDatum letzterTag(::DaysInMonth(month, year), month, year);
  ForEachTerminVorkommen(ersterTag, letzterTag, [&](const CTermin& termin, const CVorkommen& vorkommen, uint64_t stand) {
    if (!HasDates(termin) || MonatsIndex(termin.Beginn) > monat || MonatsIndex(termin.Ende) < monat) return;
    CMonatsEintrag& e = out.emplace_back();
    // The dates are not cut to the month, so an entry may begin before its first day or end after
    // its last.
    e.Beginn = termin.Beginn;
    e.Ende = termin.Ende;
    e.BeginnMinuten = termin.GetBeginnZeit().GetMinutes();
    e.Text = termin.GetText();
    e.Farbe = gruppen.GetFarbe(termin.Gruppe);
    e.Erledigt = termin.Erledigt;
    e.Dnr = termin.Dnr;
    e.Nummer = termin.Nummer;
    e.Stand = stand;
    e.Art = agenda::kTermin;
    e.Vorkommen = vorkommen.Datum;
  });

  ForEachAdressGeburtstag([&](const CAdressGeburtstag& geburtstag) {
    if (geburtstag.Datum.GetMonth() != month) return;
    // The birth year is replaced by the page's year, so the entry covers a single day of the shown
    // month.
    const CDatum date = DatumImJahr(geburtstag.Datum, year);
    if (date.IsEmpty()) return;
    CMonatsEintrag& e = out.emplace_back();
    e.Beginn = date;
    e.Ende = date;
    e.Text = geburtstag.GetDisplayText();
    e.Farbe = geburtstagFarbe;
    e.Art = agenda::kAutomatisch;
  });

  CSpezialDay tag;
  CRecordPass days(DaysFile());
  while (days.NextIf(tag, SpezialDayFilter::Months(month, month, DatumKey(stichtag)))) {
    // Compares the stored date, not the one placed in the page's year. With a page date of 5 June
    // 2025, a day dated 10 June 1990 is listed on 10 June 2025, while one dated 10 June 2025 is
    // left out.
    if (tag.Datum.IsEmpty() || tag.Datum.GetMonth() != month || tag.Datum > stichtag) continue;
    const CDatum date = DatumImJahr(tag.Datum, year);
    if (date.IsEmpty()) continue;
    CMonatsEintrag& e = out.emplace_back();
    e.Beginn = date;
    e.Ende = date;
    e.Text = tag.GetDisplayText(year);
    e.Farbe = geburtstagFarbe;
    e.Dnr = tag.Dnr;
    e.Nummer = tag.Nummer;
    e.Stand = days.StandOf(tag);
    e.Art = agenda::kSpezialDay;
  }
}
