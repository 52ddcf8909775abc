#pragma once
// Which entry each imported iCalendar UID became, so importing the same file
// again changes entries instead of adding them twice, and an export gives
// an imported entry its own UID back. 256-byte records in "icsuid.dat"
// (layout in docs/icalendar.md), each written under the record file's locks
// like every other data file.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "storage/record.h"

class CRecordFile;

class CIcsUid : public CKeyedRecord {
 public:
  static constexpr int kSize = 256;
  static constexpr int kPrototypeBytes = 300;
  static constexpr int kUidSize = 240;
  static constexpr int kReservedSize = 2;
  enum Art { kTermin = 0, kAufgabe = 1, kSpezialDay = 2 };

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;

  int32_t Art = kTermin;
  int32_t Eintrag = 0;  // the entry's stable number
  char Uid[kUidSize] = {};  // the key (IcsUidSchluessel), NUL-ended
  uint8_t Reserved[kReservedSize] = {};
};

CRecordFile& IcsUidFile();  // "icsuid.dat"

// What is stored for a UID (and, for an occurrence stored on its own, its
// date "20270105"): the text itself while it fits, else its start and a
// checksum of the whole.
std::string IcsUidSchluessel(const std::string& uid, const std::string& zusatz = std::string());

// The whole file, read in one pass.
class CIcsUids {
 public:
  // False when the file could not be read completely.
  bool Load();
  // The entry of a key; false when it is not known.
  bool Find(const std::string& schluessel, int& art, int32_t& eintrag) const;
  // The key of an entry; null when it has none.
  const std::string* UidOf(int art, int32_t eintrag) const;
  // Adds the key or points it at another entry, in the file and here.
  bool Set(const std::string& schluessel, int art, int32_t eintrag);

 private:
  struct Wert {
    int art;
    int32_t eintrag;
    int32_t nummer;  // of the CIcsUid record
    int slot;
  };
  std::map<std::string, Wert> byUid_;
  std::map<std::pair<int, int32_t>, std::string> byEintrag_;
};
