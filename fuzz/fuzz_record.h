#pragma once
// Decode and repair of one stored slot, as the record file does it on every
// read. A slot's bytes come from disk (other programs, old versions, damaged
// sectors), so anything may be in them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "calendar/datum.h"
#include "fuzz/fuzz_check.h"
#include "storage/record.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"

namespace fuzz {

template <typename R>
std::vector<uint8_t> Encode(R& record) {
  CRecordBuffer out;
  FUZZ_CHECK(out.Allocate(R::kSize, CRecordBuffer::kWrite));
  record.Exchange(out);
  FUZZ_CHECK(out.UsedLength() == static_cast<size_t>(R::kSize));
  return std::vector<uint8_t>(out.Data(), out.Data() + out.UsedLength());
}

template <typename R>
void Decode(const std::vector<uint8_t>& bytes, R& record) {
  CRecordBuffer in;
  in.Attach(bytes.data(), bytes.size());
  record.Init();
  record.Exchange(in);
}

// A stored date is empty or a date the calendar can show.
inline void CheckDatum(const CDatum& d) {
  if (d.IsEmpty()) return;
  FUZZ_CHECK(d.GetMonth() >= 1 && d.GetMonth() <= 12);
  FUZZ_CHECK(d.GetDay() >= 1 && d.GetDay() <= DaysInMonth(d.GetMonth(), d.GetYear()));
  FUZZ_CHECK(d.GetYear() >= 0 && d.GetYear() <= 2100);
}

inline void CheckZeit(const CZeit& t) {
  FUZZ_CHECK(t.IsNone() || (t.GetHour() >= 0 && t.GetHour() <= 23 && t.GetMinute() >= 0 && t.GetMinute() <= 59));
}

// A text shown and typed in again unchanged stores the same text.
template <typename Get, typename Set>
void CheckTextRoundTrip(Get get, Set set) {
  const std::string shown = get();
  set(shown);
  const std::string again = get();
  set(again);
  FUZZ_CHECK(get() == again);
}

// keepsUnknownBytes: fields the calendar does not understand must survive a read and a
// write-back unchanged (the address book's own data).
template <typename R, typename Fields>
void CheckRecord(const uint8_t* data, size_t size, bool keepsUnknownBytes, Fields checkFields) {
  // A short slot (the end of a cut-off file) reads as zeros after its end.
  std::vector<uint8_t> slot(static_cast<size_t>(R::kSize), 0);
  std::memcpy(slot.data(), data, size < slot.size() ? size : slot.size());

  R record;
  Decode(slot, record);
  const bool validAsRead = record.IsValid();
  if (validAsRead && keepsUnknownBytes) FUZZ_CHECK(Encode(record) == slot);
  if (!validAsRead) {
    FUZZ_CHECK(record.Repair());
    FUZZ_CHECK(record.IsValid());
  }
  // A valid record is a fixed point: writing it and reading it back gives
  // the same bytes, and a second repair changes nothing.
  R probe = record;
  checkFields(probe);
  const std::vector<uint8_t> written = Encode(record);
  R again;
  Decode(written, again);
  FUZZ_CHECK(again.IsValid());
  FUZZ_CHECK(Encode(again) == written);
  FUZZ_CHECK(again.Repair());
  FUZZ_CHECK(again.IsValid());
  FUZZ_CHECK(Encode(again) == written);

  // Through the in-memory file, the way lists hold copies of a data file.
  CMemRecordFile mem;
  R first;
  first.Init();
  FUZZ_CHECK(mem.Append(first));
  FUZZ_CHECK(mem.GetRecordSize() == R::kSize);
  R stored;
  Decode(written, stored);
  stored.Dnr = 1;
  FUZZ_CHECK(mem.WriteRecord(stored));
  R back;
  FUZZ_CHECK(mem.ReadAt(1, back));
  FUZZ_CHECK(back.Dnr == 1);
  FUZZ_CHECK(Encode(back) == written);
  R untouched;
  FUZZ_CHECK(mem.ReadAt(0, untouched));
  FUZZ_CHECK(Encode(untouched) == Encode(first));

  // The texts as pages show them and dialogs store them.
  R probeBack = back;
  checkFields(probeBack);
}

}  // namespace fuzz
