#pragma once
// One item of the day view controls and the selection of one day view.
// Plain values: the day container owns the array, the controls only point
// at it.
#include <cstdint>
#include <string>

#include "calendar/datum.h"

class CDayEntry {
 public:
  static constexpr std::uint32_t kWhite = 0x00FFFFFF;

  CZeit Beginn;                  // none: an all-day item
  CZeit Ende;                    // may be none
  std::string Text;              // UTF-8; empty: neither laid out, drawn nor hit
  int Symbol = -1;               // list symbol of the source, -1 for none
  std::uint32_t Farbe = kWhite;  // fill of the box, 0x00BBGGRR
  std::uint32_t BalkenFarbe = kWhite;  // the narrow bar at the left
  int Erledigt = 0;
  int Dnr = -1;                  // slot of the record shown, -1 for none
  int Art = 0;                   // 0 appointment, 1 automatic, 2 special day
  CDatum Vorkommen;              // an occurrence of a series: its original date (drawn with the mark)
  // Written by the layouts.
  int StartZeile = 0;
  int EndZeile = 0;
  int Spalte = 0;                // -1: no column found
  int Spannweite = 1;            // columns covered (lines of text in the one-day list)

  void Clear() { *this = CDayEntry(); }
  bool Shown() const { return !Text.empty(); }
  bool IsAllDay() const { return Shown() && Beginn.IsNone(); }
  bool IsTimed() const { return Shown() && !Beginn.IsNone(); }
};

struct CDaySelection {
  int Zeile = -1;    // -1 or 0..47
  int Index = -1;    // -1 or an index into the entry array
  int Ganztag = 0;   // 1 when made in the all-day strip
};
