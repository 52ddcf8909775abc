#pragma once
// A yearly special day: birthday, wedding anniversary or another occasion.
// 80 bytes in "days.dat".
#include <string>

#include "calendar/datum.h"
#include "storage/record.h"

class CSpezialDay : public CNamedRecord {
 public:
  static constexpr int kSize = 80;
  static constexpr int kPrototypeBytes = 112;
  static constexpr int kReservedSize = 19;
  static constexpr int kSymbolErinnerung = 59;
  // Where the stored dates stand in the slot (calendar/slot_filter.h).
  static constexpr int kDatumOffset = 53;
  static constexpr int kErinnerungOffset = 57;
  enum Art { kGeburtstag = 0, kHochzeitstag = 1, kAndererAnlass = 2 };

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;
  int GetSymbol() const override;

  std::string GetName() const;  // UTF-8
  void SetName(const std::string& utf8);
  // What pages and lists show for the occasion in the given year.
  std::string GetDisplayText(int year) const;

  CDatum Datum;
  CDatum Erinnerung;
  uint8_t Reserved[kReservedSize] = {};
};

// Names of the kinds (0-2); "" for others.
const char* SpezialDayArtName(int art);
