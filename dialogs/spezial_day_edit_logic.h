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
