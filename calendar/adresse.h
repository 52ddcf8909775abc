#pragma once
// A person in the address-book program's file. The calendar reads only the
// name and the birth date; every other field belongs to the address book and
// is carried through unchanged, so a record written back (after a repair)
// keeps that program's data intact. 500 bytes in "adressen.dat".
#include <cstdint>
#include <string>

#include "calendar/datum.h"
#include "storage/record.h"
#include "storage/record_file.h"

class CAdresse : public CNamedRecord {
 public:
  static constexpr int kSize = 500;
  static constexpr int kPrototypeBytes = 924;
  static constexpr int kMerkmalCount = 100;
  static constexpr int kMerkmalBytes = (kMerkmalCount + 7) / 8;

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;

  std::string GetName() const;  // UTF-8
  void SetName(const std::string& utf8);

  // The address book's flag array: flag k in byte k/8, bit k mod 8. The
  // bits beyond the last flag are kept as read.
  bool GetMerkmal(int index) const;
  void SetMerkmal(int index, bool on);

  CDatum Angelegt;        // set to today by Init
  int32_t Kennzahl = 0;   // 8-bit number
  CDatum Geburtstag;      // empty = no birthday
  uint8_t Block1[12] = {};
  char Text1[40] = {};
  char Text2[40] = {};
  char Text3[40] = {};
  char Text4[20] = {};
  char Text5[20] = {};
  char Text6[20] = {};
  char Text7[20] = {};
  char Text8[60] = {};
  char Text9[30] = {};
  uint8_t Merkmale[kMerkmalBytes] = {};
  uint8_t Block2[123] = {};

 private:
  // A date field's bytes as read. They are written back as they were while
  // the decoded value is unchanged, so stored dates the calendar would read
  // differently (out of range, two-digit years) survive a write-back.
  struct StoredDatum {
    bool known = false;
    uint8_t bytes[4] = {};
    uint32_t asRead = 0;  // CDatum::Pack of the value after reading
  };
  static void ExchangeCarried(CRecordBuffer& buffer, CDatum& date, StoredDatum& stored);

  StoredDatum angelegtStored_;
  StoredDatum geburtstagStored_;
};

// The address-book program's folder: the override when one is set, else the
// registry value (HKCU Software\Velmoran\Quintabor\Quintabor, "Path"; "" when
// missing). Read at every call, never cached.
std::string GetAdressbuchFolder();

// Stands in for the registry value (the companion's --adressbuch, tests).
// The text is copied; nullptr goes back to the registry. An empty text
// behaves like a missing value.
void SetAdressbuchFolderOverride(const std::string* folder);

// The folder with a backslash appended unless it ends in "\" or "/", then
// "daten/adressen.dat". "" for an empty folder, so that a missing value
// never points at the root of a drive.
std::string AdressbuchFilePath(const std::string& folder);

// The address-book file's engine, created at first use; its path follows
// GetAdressbuchFolder at every open.
CRecordFile& AdressenFile();
