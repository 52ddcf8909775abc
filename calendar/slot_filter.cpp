/*
 * Slow path behind the header's inline tests: rarer stored date forms are normalised into keys
 * that order like dates, then a slot's span is checked for overlap with first to last, a series
 * reaching to its stored end.
 */
#include "calendar/slot_filter.h"

uint32_t UnusualDatumKey(uint32_t v) {
  if (v == 0) return 0;
  const uint32_t day = v & 0xFFu;
  const uint32_t month = (v >> 8) & 0xFFu;
  uint32_t year = v >> 16;
  // Zero wraps to a huge unsigned value, so each compare rejects both ends; month must pass before
  // it indexes kLength.
  if (day - 1 > 30 || month - 1 > 11 || year > 2100) return kDatumKeyDefekt;
  // Expanded before the leap test: 31 February of year 24 becomes 29 February 1924.
  if (year <= 20)
    year += 2000;
  else if (year < 100)
    year += 1900;
  static constexpr uint8_t kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const uint32_t length = kLength[month] + (month == 2 && year % 4 == 0 ? 1u : 0u);
  return year << 16 | month << 8 | (day > length ? length : day);
}

bool TerminSpanFilter::Unusual(uint32_t beginn, uint32_t ende) const {
  const uint32_t b = IsOwnKey(beginn) ? beginn : UnusualDatumKey(beginn);
  const uint32_t e = IsOwnKey(ende) ? ende : UnusualDatumKey(ende);
  // A damaged date lets the slot through, so the record is decoded.
  if (b == kDatumKeyDefekt || e == kDatumKeyDefekt) return true;
  return b != 0 && e != 0 && b <= last && e >= first;
}

bool TerminSpanFilter::Serie(uint32_t beginn, uint32_t ende, const uint8_t* slot) const {
  const uint32_t b = IsOwnKey(beginn) ? beginn : UnusualDatumKey(beginn);
  const uint32_t e = IsOwnKey(ende) ? ende : UnusualDatumKey(ende);
  const uint32_t s = StoredDatumKey(slot + CTermin::kReservedOffset + kSerienEndeOffset);
  if (b == kDatumKeyDefekt || e == kDatumKeyDefekt) return true;
  if (b == 0 || e == 0) return false;
  // With the series end unreadable, an early e proves nothing; only a start after the range
  // excludes the slot.
  if (s == kDatumKeyDefekt) return b <= last;
  const uint32_t end = s > e ? s : e;
  return b <= last && end >= first;
}
