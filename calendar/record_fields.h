#pragma once
// Date and time fields of stored records.
#include "calendar/datum.h"
#include "storage/record_buffer.h"

// 4 bytes: day, month, year as unsigned 16 bits; all zero for the empty
// date. A stored value out of range leaves the field as it was.
void ExchangeDatum(CRecordBuffer& buffer, CDatum& date);

// 2 bytes: hour (0xFF for none), minute. A stored value out of range leaves
// the field as it was.
void ExchangeZeit(CRecordBuffer& buffer, CZeit& time);

// Conversions between a fixed ANSI text field and UTF-8.
#include <string>
std::string FieldToUtf8(const char* field, int size);
// Converts to ANSI, cuts to at most maxChars bytes and zero-fills the rest.
void Utf8ToField(const std::string& text, char* field, int size, int maxChars);
