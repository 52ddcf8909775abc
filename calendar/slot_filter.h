#pragma once
// Tests on a stored slot's raw bytes for the passes that select by date
// (CRecordPass::NextIf). They read the stored dates straight from the
// pass's run cache, so only the records that could match get decoded.
//
// Each lets through at least every record its query can select, never
// fewer: a date whose bytes do not decode lets its slot through, so that
// record is decoded (and repaired where needed) as a full pass would —
// unless an appointment's other date alone puts it outside the query.
#include <cstdint>

#include "calendar/datum.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"

// year << 16 | month << 8 | effective day: orders like the dates do.
// 0 for the empty date.
inline uint32_t DatumKey(const CDatum& date) {
  if (date.IsEmpty()) return 0;
  return static_cast<uint32_t>(date.GetYear()) << 16 | static_cast<uint32_t>(date.GetMonth()) << 8 |
         static_cast<uint32_t>(date.GetDay());
}

// What StoredDatumKey gives for bytes that do not decode (the field then
// reads as empty).
constexpr uint32_t kDatumKeyDefekt = 0xFFFFFFFFu;

// The four stored bytes of a date (day, month, year low, year high).
inline uint32_t StoredDatum(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Most stored dates are their own key: day 1-28, month 1-12, year
// 100-2100. One branch for the three tests.
inline bool IsOwnKey(uint32_t v) {
  const uint32_t day = v & 0xFFu;
  const uint32_t month = (v >> 8) & 0xFFu;
  const uint32_t year = v >> 16;
  return static_cast<int>(day - 1 < 28) & static_cast<int>(month - 1 < 12) & static_cast<int>(year - 100 < 2001);
}

// IsOwnKey for two dates at once: each in a 32-bit lane of one word, each
// test sets bit 16 of a lane when it holds (no lane ever borrows from or
// carries into the next).
inline bool AreOwnKeys(uint32_t a, uint32_t b) {
  constexpr uint64_t kLanes = 0x0000000100000001ull;
  const uint64_t x = a | static_cast<uint64_t>(b) << 32;
  const uint64_t day = x & 0x000000FF000000FFull;
  const uint64_t month = (x >> 8) & 0x000000FF000000FFull;
  const uint64_t year = (x >> 16) & 0x0000FFFF0000FFFFull;
  const uint64_t ok = (day + kLanes * (0x10000 - 1)) & (kLanes * (0x10000 + 28) - day) &
                      (month + kLanes * (0x10000 - 1)) & (kLanes * (0x10000 + 12) - month) &
                      (year + kLanes * (0x10000 - 100)) & (kLanes * (0x10000 + 2100) - year);
  return (ok & kLanes << 16) == kLanes << 16;
}

// The key of any other stored date: empty, damaged, a two-digit year or a
// day some months lack. Out of line, so the passes' loops stay small.
[[gnu::cold]] uint32_t UnusualDatumKey(uint32_t v);

// The key of the date stored at p, as decoding it gives it: years 0-20 and
// 21-99 mapped as CDatum maps them, a day beyond the month's length lowered
// to the last day.
inline uint32_t StoredDatumKey(const uint8_t* p) {
  const uint32_t v = StoredDatum(p);
  return IsOwnKey(v) ? v : UnusualDatumKey(v);
}

// Appointments whose stored span could touch the range of keys first-last.
struct TerminSpanFilter {
  uint32_t first = 1;
  uint32_t last = kDatumKeyDefekt - 1;

  // The days from first to last (both set); every appointment with dates
  // when one is empty.
  static TerminSpanFilter Days(const CDatum& first, const CDatum& last) {
    TerminSpanFilter f;
    if (!first.IsEmpty() && !last.IsEmpty()) {
      f.first = DatumKey(first);
      f.last = DatumKey(last);
    }
    return f;
  }
  // A month 1-12 or a whole year; a year beyond what keys hold lets every
  // appointment with dates through.
  static TerminSpanFilter Month(int month, int year) {
    TerminSpanFilter f;
    if (month >= 1 && month <= 12 && year >= 0 && year <= 0xFFFF) {
      f.first = static_cast<uint32_t>(year) << 16 | static_cast<uint32_t>(month) << 8;
      f.last = f.first | 0xFFu;
    }
    return f;
  }
  static TerminSpanFilter Year(int year) {
    TerminSpanFilter f;
    if (year >= 0 && year <= 0xFFFF) {
      f.first = static_cast<uint32_t>(year) << 16;
      f.last = f.first | 0xFFFFu;
    }
    return f;
  }

  bool operator()(const uint8_t* slot) const {
    const uint32_t b = StoredDatum(slot + CTermin::kBeginnOffset);
    const uint32_t e = StoredDatum(slot + CTermin::kEndeOffset);
    // Most slots lie wholly after or before the range, and one usual date
    // says so alone: an appointment with a damaged other date has no dates
    // once decoded and matches nothing either. A series starts with its
    // first occurrence too.
    if (b > last && IsOwnKey(b)) return false;
    if (slot[CTermin::kReservedOffset] != 0) return Serie(b, e, slot);
    if (e < first && IsOwnKey(e)) return false;
    if (AreOwnKeys(b, e)) return static_cast<int>(b <= last) & static_cast<int>(e >= first);
    return Unusual(b, e);
  }
  [[gnu::cold]] bool Unusual(uint32_t beginn, uint32_t ende) const;
  // A rule byte: the stored series end stands for the end (the later of
  // the two, so bytes a newer program wrote never hide the record).
  bool Serie(uint32_t beginn, uint32_t ende, const uint8_t* slot) const;
};

// Special days (yearly) whose stored date could show: not after maxKey, in
// one of the months, and on dayMonth (month << 8 | day) unless that is 0.
struct SpezialDayFilter {
  uint32_t maxKey = kDatumKeyDefekt - 1;
  uint32_t months = 0x1FFEu;  // bit m for month m
  uint32_t dayMonth = 0;

  // The day and month of date, from the year of the special day's date on.
  static SpezialDayFilter Day(const CDatum& date) {
    SpezialDayFilter f;
    f.maxKey = DatumKey(date);
    f.dayMonth = f.maxKey & 0xFFFFu;
    return f;
  }
  // A month 1-12 (dates not after maxKey); months outside let every one
  // through.
  static SpezialDayFilter Months(int first, int second, uint32_t maxKey = kDatumKeyDefekt - 1) {
    SpezialDayFilter f;
    f.maxKey = maxKey;
    if (first >= 1 && first <= 12 && second >= 1 && second <= 12) f.months = 1u << first | 1u << second;
    return f;
  }
  // Dates from the year on; every one for a year beyond what keys hold.
  static SpezialDayFilter UpToYear(int year) {
    SpezialDayFilter f;
    if (year >= 0 && year < 0xFFFF) f.maxKey = static_cast<uint32_t>(year) << 16 | 0xFFFFu;
    return f;
  }

  bool operator()(const uint8_t* slot) const {
    const uint32_t k = StoredDatumKey(slot + CSpezialDay::kDatumOffset);
    if (k == kDatumKeyDefekt) return true;
    if (k == 0 || k > maxKey || !((months >> ((k >> 8) & 0xFFu)) & 1u)) return false;
    return dayMonth == 0 || (k & 0xFFFFu) == dayMonth;
  }
};

// Records whose stored reminder date (at offset) could go before or on the
// earliest one found so far (*earliest, a key; 0 while none is found).
struct ErinnerungFilter {
  int offset;
  const uint32_t* earliest;

  bool operator()(const uint8_t* slot) const {
    const uint32_t v = StoredDatum(slot + offset);
    if (v == 0) return false;  // most records have none
    const uint32_t k = IsOwnKey(v) ? v : UnusualDatumKey(v);
    return *earliest == 0 || k <= *earliest || k == kDatumKeyDefekt;
  }
};

// Done appointments whose stored end could lie on or before the cut-off
// key: the cleanup's candidates. It counts the used slots it turns down,
// so the caller still knows how many slots are free.
struct AufraeumenFilter {
  uint32_t cutOff;
  int* turnedDown;

  bool operator()(const uint8_t* slot) const {
    const uint32_t e = StoredDatum(slot + CTermin::kEndeOffset);
    // Unusual or damaged ends are decoded and judged as the full pass does.
    if ((slot[CTermin::kFlagsOffset] & 1u) && (!IsOwnKey(e) || e <= cutOff)) return true;
    // A series goes once its last occurrence has ended, done or not: the
    // cleanup asks its occurrences.
    if (slot[CTermin::kReservedOffset] != 0) {
      const uint32_t s = StoredDatumKey(slot + CTermin::kReservedOffset + kSerienEndeOffset);
      if (s == kDatumKeyDefekt || s <= cutOff) return true;
    }
    ++*turnedDown;
    return false;
  }
};
