#pragma once
// An appointment: timed (one day with start and end), whole day, or a span
// of several days. 144 bytes in "termin.dat".
#include <string>

#include "calendar/datum.h"
#include "storage/record.h"

class CTermin : public CKeyedRecord {
 public:
  static constexpr int kSize = 144;
  static constexpr int kPrototypeBytes = 220;
  static constexpr int kTextSize = 80;
  static constexpr int kReservedSize = 30;
  // Where the stored dates stand in the slot, for the passes that look at
  // them before decoding (calendar/slot_filter.h).
  static constexpr int kBeginnOffset = 13;
  static constexpr int kEndeOffset = 19;
  static constexpr int kTextOffset = 25;
  static constexpr int kErinnerungOffset = 108;
  // The byte holding Erledigt (bit 0) and Ganztags (bit 1).
  static constexpr int kFlagsOffset = 107;
  // The reserved bytes; a recurring appointment keeps its rule there, the
  // version byte first (calendar/serien_regel.h).
  static constexpr int kReservedOffset = 114;

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;

  // Start and end times as readers see them: none for whole-day and
  // multi-day appointments, whatever is stored.
  CZeit GetBeginnZeit() const;
  CZeit GetEndeZeit() const;
  bool IsMehrtaegig() const { return Ganztags && Ende > Beginn; }

  std::string GetText() const;  // UTF-8
  void SetText(const std::string& utf8);

  CDatum Erstellt;
  CDatum Beginn;
  CZeit BeginnZeit;
  CDatum Ende;
  CZeit EndeZeit;
  char Text[kTextSize] = {};
  int32_t Symbol = -1;
  int32_t Gruppe = 0;
  int32_t Erledigt = 0;
  int32_t Ganztags = 0;
  CDatum Erinnerung;
  CZeit ErinnerungZeit;
  uint8_t Reserved[kReservedSize] = {};
};
