#include "dialogs/spezial_day_edit_logic.h"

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
