#include "dialogs/datum_auswahl_logic.h"

namespace {
constexpr int kErstesJahr = 1990;
}

CDatum DatumAuswahlStart(const CDatum& datum, const CDatum& heute) {
  CDatum start = datum.IsEmpty() ? heute : datum;
  if (!start.IsEmpty() && start.GetYear() < kErstesJahr) {
    // Set lowers the day to the month length (29 February 1988 -> 28 February 1990).
    CDatum moved;
    if (moved.Set(start.GetDay(), start.GetMonth(), kErstesJahr)) start = moved;
  }
  return start;
}
