/*
 * Gives three levels of record their defaults, stored fields, range checks and repairs. Each
 * override runs its base class first, so the order of the Exchange calls alone fixes the slot
 * layout: 1 byte Belegt, 8 bytes numbers, 40 bytes Name and 2 bytes each for Typ and Symbol, 53 in
 * total.
 */
#include "storage/record.h"

#include <cstring>

#include "storage/record_buffer.h"

void CRecord::Init() {
  Belegt = 0;
  Dnr = 0;
  Stand = 0;
}

void CRecord::Exchange(CRecordBuffer& buffer) { buffer.Int8(Belegt); }

bool CRecord::IsValid() const { return Belegt == 0 || Belegt == 1; }

bool CRecord::Repair() {
  // Any non-zero flag counts as used, so a damaged one becomes 1 and not 0.
  if (Belegt != 0) Belegt = 1;
  return true;
}

void CKeyedRecord::Init() {
  CRecord::Init();
  Nummer = 0;
  Extern = 0;
}

void CKeyedRecord::Exchange(CRecordBuffer& buffer) {
  CRecord::Exchange(buffer);
  buffer.Int32(Nummer);
  buffer.Int32(Extern);
}

bool CKeyedRecord::IsValid() const {
  return CRecord::IsValid() && Nummer >= 0 && Extern >= -1 && Extern <= 999999;
}

bool CKeyedRecord::Repair() {
  CRecord::Repair();
  if (Nummer < 0) Nummer = 0;
  if (Extern < -1 || Extern > 999999) Extern = -1;
  return true;
}

void CNamedRecord::Init() {
  CKeyedRecord::Init();
  std::memset(Name, 0, sizeof Name);
  Typ = 0;
  Symbol = -1;
}

void CNamedRecord::Exchange(CRecordBuffer& buffer) {
  CKeyedRecord::Exchange(buffer);
  buffer.Text(Name, sizeof Name);
  buffer.Int16(Typ);
  buffer.Int16(Symbol);
}

bool CNamedRecord::IsValid() const {
  return CKeyedRecord::IsValid() && std::memchr(Name, 0, sizeof Name) != nullptr && Typ >= 0 && Symbol >= -1 &&
         Symbol <= 999;
}

bool CNamedRecord::Repair() {
  CKeyedRecord::Repair();
  // Without a NUL the last byte is sacrificed, leaving 39 characters.
  if (!std::memchr(Name, 0, sizeof Name)) Name[sizeof Name - 1] = 0;
  if (Typ < 0) Typ = 0;
  if (Symbol < -1 || Symbol > 999) Symbol = -1;
  return true;
}

void SetTextField(char* field, int size, const char* bytes, int count) {
  if (size <= 0) return;
  if (count < 0) count = 0;
  // With size 40 and count 50, 39 bytes are copied and the last stays zero.
  if (count > size - 1) count = size - 1;
  std::memset(field, 0, static_cast<size_t>(size));
  if (count) std::memcpy(field, bytes, static_cast<size_t>(count));
}
