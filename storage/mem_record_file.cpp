/*
 * Keeps records of one fixed size back to back in memory, where a record's number Dnr times
 * recordSize_ is its offset. The size is measured from the first record appended or written.
 * length_ marks the end of the valid bytes, while data_ may be larger. NextRecord walks the slots
 * through position_, and ReadAt leaves that position alone.
 */
#include <cstring>
#include <new>

#include "storage/record.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"

// The memory and the measured size stay, so old bytes remain in data_ beyond length_.
void CMemRecordFile::Clear() {
  length_ = 0;
  position_ = 0;
}

// The record writes itself into a trial buffer once, and the bytes it used become the size for all
// that follow.
bool CMemRecordFile::MeasureSize(CRecord& record) {
  if (recordSize_ > 0) return true;
  CRecordBuffer buffer;
  if (!buffer.Allocate(kPrototypeBytes, CRecordBuffer::kWrite)) return false;
  record.Exchange(buffer);
  recordSize_ = static_cast<int>(buffer.UsedLength());
  return recordSize_ > 0;
}

int CMemRecordFile::GetRecordCount() const {
  return recordSize_ > 0 ? static_cast<int>(length_ / static_cast<size_t>(recordSize_)) : 0;
}

bool CMemRecordFile::Append(CRecord& record) {
  if (!MeasureSize(record)) return false;
  record.Belegt = 1;
  // The next number is the count of whole records: 120 bytes at size 40 give Dnr 3. MeasureSize
  // must have run, or this would divide by zero.
  record.Dnr = static_cast<int>(length_ / static_cast<size_t>(recordSize_));
  return WriteRecord(record);
}

bool CMemRecordFile::WriteRecord(CRecord& record) {
  if (!MeasureSize(record) || record.Dnr < 0) return false;
  const size_t size = static_cast<size_t>(recordSize_);
  const size_t offset = static_cast<size_t>(record.Dnr) * size;
  CRecordBuffer buffer;
  if (!buffer.Allocate(size, CRecordBuffer::kWrite)) return false;
  record.Exchange(buffer);
  const size_t end = offset + size;
  if (end > data_.size()) {
    // Rounds up to a multiple of kGrowBytes, so that not each append has to enlarge the memory.
    const size_t grown = (end + kGrowBytes - 1) / kGrowBytes * kGrowBytes;
    try {
      data_.resize(grown, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // Writing past the end leaves a gap that may hold bytes from before a Clear; resize zeroes just
  // the newly added ones.
  if (offset > length_) std::memset(data_.data() + length_, 0, offset - length_);
  std::memcpy(data_.data() + offset, buffer.Data(), size);
  if (end > length_) length_ = end;
  return true;
}

bool CMemRecordFile::ReadSlot(int slot, CRecord& record) const {
  if (recordSize_ <= 0 || slot < 0) return false;
  const size_t size = static_cast<size_t>(recordSize_);
  const size_t offset = static_cast<size_t>(slot) * size;
  if (offset + size > length_) return false;
  CRecordBuffer buffer;
  buffer.Attach(data_.data() + offset, size);
  record.Init();
  record.Dnr = slot;
  record.Exchange(buffer);
  return true;
}

bool CMemRecordFile::ReadAt(int slot, CRecord& record) const { return ReadSlot(slot, record); }

// Skips slots whose Belegt is 0. At the end it rewinds, so the call after a false starts again at
// slot 0; the record may then hold a skipped slot's content.
bool CMemRecordFile::NextRecord(CRecord& record) {
  for (;;) {
    if (!ReadSlot(position_, record)) {
      position_ = 0;
      return false;
    }
    ++position_;
    if (record.Belegt != 0) return true;
  }
}
