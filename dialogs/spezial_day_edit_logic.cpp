/*
 * Carries a special day between the record and the dialog's values and works out the anniversary
 * offered as a reminder. The record has no separate flag for the tick: a reminder date that is not
 * empty means on, and storing without the tick clears it.
 */
#include "dialogs/spezial_day_edit_logic.h"

#include <algorithm>

#include "calendar/spezial_day.h"

SpezialDayEingabe SpezialDayEingabeAus(const CSpezialDay& day) {
  SpezialDayEingabe e;
  e.datum = day.Datum;
  // A kind out of range shows as "other occasion" rather than no row.
  e.anlass = day.Typ >= CSpezialDay::kGeburtstag && day.Typ <= CSpezialDay::kAndererAnlass
                 ? day.Typ
                 : static_cast<int>(CSpezialDay::kAndererAnlass);
  e.name = day.GetName();
  e.erinnern = !day.Erinnerung.IsEmpty();
  e.erinnerung = day.Erinnerung;
  return e;
}

void SpezialDayEingabeSpeichern(const SpezialDayEingabe& e, CSpezialDay& day) {
  day.Typ = e.anlass;
  day.Datum = e.datum;
  day.SetName(e.name);
  if (e.erinnern) {
    day.Erinnerung = e.erinnerung;
  } else {
    day.Erinnerung.Clear();
  }
}

bool SpezialDayDatumFehlt(const SpezialDayEingabe& e) { return e.datum.IsEmpty(); }

CDatum NaechsterJahrestag(const CDatum& datum, const CDatum& heute) {
  if (datum.IsEmpty() || heute.IsEmpty()) return CDatum();
  // A date today or still ahead is returned with its own year.
  if (datum >= heute) return datum;
  // Two years are enough, as a day already past this year lies ahead in the next. For 29 February
  // 2000 and today 1 March 2023, the 28th of 2023 is past, so 29 February 2024 results.
  for (int year = heute.GetYear(); year <= heute.GetYear() + 1; ++year) {
    // The stored day stays 29 and reads as the 28th in other years; a
    // fresh date holds the day the year really has.
    const int day = std::min(datum.GetDay(), DaysInMonth(datum.GetMonth(), year));
    const CDatum candidate(day, datum.GetMonth(), year);
    if (!candidate.IsEmpty() && candidate >= heute && candidate.IsStorable()) return candidate;
  }
  return CDatum();
}

// Never replaces a reminder date already present; false tells the caller that there is nothing to
// write back.
bool ErinnerungVorschlagen(SpezialDayEingabe& e, const CDatum& heute) {
  if (!e.erinnern || !e.erinnerung.IsEmpty()) return false;
  const CDatum vorschlag = NaechsterJahrestag(e.datum, heute);
  if (vorschlag.IsEmpty()) return false;
  e.erinnerung = vorschlag;
  return true;
}

// Any other value, including the -1 of an empty selection, gets the neutral label.
SpezialDayDatumLabel DatumLabelFuer(int anlass) {
  switch (anlass) {
    case CSpezialDay::kGeburtstag: return SpezialDayDatumLabel::kGeburtsdatum;
    case CSpezialDay::kHochzeitstag: return SpezialDayDatumLabel::kHochzeitsdatum;
    default: return SpezialDayDatumLabel::kDatum;
  }
}
