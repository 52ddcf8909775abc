#pragma once
// The question on one occurrence of a series without a window: what it asks
// about, the answers it offers, and what the appointment dialog opens on
// for each answer to a change.
#include <vector>

#include "calendar/datum.h"
#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"

// What is done to the occurrence; the question's text follows it.
enum class SerienAktion { kAendern = 0, kLoeschen = 1, kErledigen = 2 };

// The answers in the order of their buttons. Done reaches one occurrence
// or the whole series: "Diesen und alle folgenden" is not offered.
std::vector<SerienUmfang> SerienAntworten(SerienAktion aktion);

// The appointment dialog on one occurrence: the record it shows and
// whether its rule can be changed.
struct SerienBearbeitung {
  CTermin termin;
  bool regelAenderbar = true;
};
// "Nur diesen Termin": the occurrence, its rule locked (it becomes a single
// appointment). "Alle Termine der Serie": the series record itself (its
// running reminder shown against the first occurrence).
// "Diesen und alle folgenden": the occurrence with the rule, which the new
// series from there on takes. `ausnahme` may be null.
SerienBearbeitung SerienBearbeitungFuer(SerienUmfang umfang, const CTermin& serie, const CSerienDaten& daten,
                                        const CDatum& vorkommen, const CSerienAusnahme* ausnahme);
