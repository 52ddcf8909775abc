#pragma once
// The one pending reminder: when it is due and where it comes from.
#include "calendar/datum.h"
#include "storage/record.h"

class CErinnerung : public CKeyedRecord {
 public:
  enum Quelle { kTermin = 0, kSpezialDay = 2 };

  void Init() override {
    CKeyedRecord::Init();
    Datum.Clear();
    Zeit.SetNone();
    Slot = -1;
    Art = kTermin;
  }
  bool IsPending() const { return !Datum.IsEmpty(); }

  CDatum Datum;  // empty: nothing pending
  CZeit Zeit;    // none: at the start of the day
  int32_t Slot = -1;
  int32_t Art = kTermin;
};
