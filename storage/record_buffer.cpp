/*
 * Moves record fields between int32_t values and packed bytes, over memory the buffer owns or
 * borrows. Put and Get advance the position after a field that fits; one that does not fit leaves
 * both position and value unchanged.
 */
#include "storage/record_buffer.h"

#include <cstring>
#include <new>

bool CRecordBuffer::Allocate(size_t capacity, Direction direction) {
  direction_ = direction;
  position_ = 0;
  explicitLength_ = 0;
  hasExplicitLength_ = false;
  try {
    owned_.assign(capacity, 0);
  } catch (const std::bad_alloc&) {
    owned_.clear();
    owned_.shrink_to_fit();
    // With no data and capacity 0, later field calls fail the Fits check instead of touching
    // memory.
    data_ = nullptr;
    capacity_ = 0;
    return false;
  }
  data_ = owned_.data();
  capacity_ = capacity;
  return true;
}

void CRecordBuffer::Attach(const uint8_t* bytes, size_t count) {
  direction_ = kRead;
  position_ = 0;
  explicitLength_ = 0;
  hasExplicitLength_ = false;
  data_ = bytes;
  capacity_ = bytes ? count : 0;
}

bool CRecordBuffer::Load(const uint8_t* bytes, size_t count, size_t capacity) {
  if (!Allocate(capacity, kRead)) return false;
  if (count > capacity) count = capacity;
  // The rest stays zero from Allocate: 30 bytes loaded into capacity 53 leave 23 zeros.
  if (count) std::memcpy(owned_.data(), bytes, count);
  return true;
}

void CRecordBuffer::Int16(int32_t& value) {
  uint8_t b[2];
  if (IsWriting()) {
    uint32_t v = static_cast<uint32_t>(value);
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
    Put(b, 2);
  } else if (Get(b, 2)) {
    // The cast through int16_t restores the sign: bytes FF FF give -1, not 65535.
    value = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
  }
}

void CRecordBuffer::Int32(int32_t& value) {
  uint8_t b[4];
  if (IsWriting()) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    Put(b, 4);
  } else if (Get(b, 4)) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
    value = static_cast<int32_t>(v);
  }
}

void CRecordBuffer::FlagPair(int32_t& first, int32_t& second) {
  if (IsWriting()) {
    uint8_t b = static_cast<uint8_t>((first ? 1 : 0) | (second ? 2 : 0));
    Put(&b, 1);
  } else {
    uint8_t b;
    if (Get(&b, 1)) {
      first = (b & 1) ? 1 : 0;
      second = (b & 2) ? 1 : 0;
    }
  }
}

void CRecordBuffer::FlagArray(int32_t* flags, size_t n) {
  // Eight flags share a byte, rounded up: 10 flags take 2 bytes, and flag 9 is bit 1 of the
  // second.
  const size_t count = (n + 7) / 8;
  // Checked here because the reading branch goes to data_ directly and not through Get.
  if (!Fits(count)) return;
  if (IsWriting()) {
    std::vector<uint8_t> b(count, 0);
    for (size_t k = 0; k < n; ++k)
      if (flags[k]) b[k / 8] = static_cast<uint8_t>(b[k / 8] | (1u << (k % 8)));
    Put(b.data(), count);
  } else {
    const uint8_t* b = data_ + position_;
    for (size_t k = 0; k < n; ++k) flags[k] = (b[k / 8] >> (k % 8)) & 1;
    position_ += count;
  }
}
