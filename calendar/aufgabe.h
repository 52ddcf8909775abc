#pragma once
// A task. 288 bytes in "aufgaben.dat".
#include <string>

#include "calendar/datum.h"
#include "storage/record.h"

class CAufgabe : public CNamedRecord {
 public:
  static constexpr int kSize = 288;
  static constexpr int kPrototypeBytes = 328;
  static constexpr int kNotizSize = 200;
  static constexpr int kReservedSize = 26;
  static constexpr int kMaxNameChars = 39;
  static constexpr int kMaxNotizChars = 199;
  static constexpr int kSymbolErledigt = 125;
  static constexpr int kSymbolWichtig = 126;
  // Where the stored fields stand in the slot, for the search's pass
  // (calendar/suche.h); the name at kNameOffset.
  static constexpr int kNotizOffset = 53;
  static constexpr int kAnzeigenAbOffset = 253;
  // The byte holding Wichtig (bit 0) and Erledigt (bit 1).
  static constexpr int kFlagsOffset = 261;

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;
  int GetSymbol() const override;

  // UTF-8 in and out; the setters apply the rules for stored task texts:
  // the name is cut to 39 characters; the note is stored on one line, each
  // line break shown as kNotizZeilenTrenner, and cut to 199 characters.
  std::string GetName() const;
  std::string GetNotiz() const;
  void SetName(const std::string& utf8);
  void SetNotiz(const std::string& utf8);

  // The task list line of the day page: bold while open, red when important.
  std::string GetMarkupText() const;

  char Notiz[kNotizSize] = {};
  CDatum AnzeigenAb;
  CDatum ErledigenBis;
  int32_t Wichtig = 0;
  int32_t Erledigt = 0;
  uint8_t Reserved[kReservedSize] = {};
};

// The text of the show-from column for an empty date.
extern const char* const kAufgabeSofort;  // "sofort"
// What stands for a line break of a note: " – ".
extern const char* const kNotizZeilenTrenner;
