#pragma once
// A birthday taken from the address-book program, kept in memory only.
#include <string>

#include "calendar/datum.h"
#include "storage/record.h"

class CAdressGeburtstag : public CNamedRecord {
 public:
  static constexpr int kSize = 57;

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;

  std::string GetName() const;  // UTF-8
  // "%d. Geburtstag %s" with the age this year (of today), at least 1.
  std::string GetDisplayText() const;

  CDatum Datum;  // birth date
};
