/*
 * Moves dates and times between objects and the record buffer, and text between fixed ANSI fields
 * and UTF-8. The exchange functions serve both directions, as the buffer's mode decides, and build
 * the bytes by shifts with the low byte first, so the stored form does not depend on the machine.
 */
#include "calendar/record_fields.h"

#include <cstring>

#include "platform/codepage.h"
#include "storage/record.h"

void ExchangeDatum(CRecordBuffer& buffer, CDatum& date) {
  uint8_t b[4];
  if (buffer.IsWriting()) {
    const uint32_t v = date.Pack();
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    buffer.Put(b, 4);
  } else if (buffer.Get(b, 4)) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
    date.Unpack(v);
  }
}

void ExchangeZeit(CRecordBuffer& buffer, CZeit& time) {
  uint8_t b[2];
  if (buffer.IsWriting()) {
    const uint16_t v = time.Pack();
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    buffer.Put(b, 2);
  } else if (buffer.Get(b, 2)) {
    time.Unpack(static_cast<uint16_t>(b[0] | (b[1] << 8)));
  }
}

std::string FieldToUtf8(const char* field, int size) {
  // A field filled to its last byte has no NUL; then the whole size is taken.
  const void* end = std::memchr(field, 0, static_cast<size_t>(size));
  const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : static_cast<size_t>(size);
  return platform::AnsiToUtf8(std::string(field, n));
}

void Utf8ToField(const std::string& text, char* field, int size, int maxChars) {
  const std::string ansi = platform::Utf8ToAnsi(text);
  int n = static_cast<int>(ansi.size());
  // The limit counts ANSI bytes, so it is applied after the conversion.
  if (n > maxChars) n = maxChars;
  SetTextField(field, size, ansi.data(), n);
}
