#pragma once
// The special-day dialog's values, their way to and from the record and the
// one check on OK.
#include <string>

#include "calendar/datum.h"

class CSpezialDay;

struct SpezialDayEingabe {
  int anlass = 0;  // 0 birthday, 1 wedding anniversary, 2 other occasion
  CDatum datum;
  std::string name;  // UTF-8
  bool erinnern = false;
  CDatum erinnerung;  // next reminder date
};

constexpr int kSpezialDayNameMax = 39;

SpezialDayEingabe SpezialDayEingabeAus(const CSpezialDay& day);
// After OK; without "erinnern" the next reminder date becomes empty.
void SpezialDayEingabeSpeichern(const SpezialDayEingabe& eingabe, CSpezialDay& day);
// OK needs a date; the next reminder date is not checked.
bool SpezialDayDatumFehlt(const SpezialDayEingabe& eingabe);

// The next day on or after `heute` with the day and month of `datum` (29
// February falls on the 28th in other years), or `datum` itself while it
// still lies ahead; empty for an empty date or beyond what a record holds.
CDatum NaechsterJahrestag(const CDatum& datum, const CDatum& heute);

// A tick on "An diesen Tag erinnern" without a next reminder date proposes
// the next anniversary. True when the date was filled in.
bool ErinnerungVorschlagen(SpezialDayEingabe& eingabe, const CDatum& heute);

// The date field's label names what the occasion's date is.
enum class SpezialDayDatumLabel { kGeburtsdatum, kHochzeitsdatum, kDatum };
SpezialDayDatumLabel DatumLabelFuer(int anlass);
