#pragma once
// The byte image of one record. A record's Exchange walks its fields in
// declaration order; the buffer's direction decides whether a field is put
// into the bytes or taken out of them. Fields are packed, little-endian.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CRecordBuffer {
 public:
  enum Direction { kWrite, kRead };

  CRecordBuffer() = default;

  // Zero-filled bytes of the given capacity, position 0, no explicit length.
  // On allocation failure the buffer is empty and false is returned.
  bool Allocate(size_t capacity, Direction direction);
  // A reading buffer of the given capacity holding a copy of the bytes
  // (count may be below the capacity: the rest reads as zeros).
  bool Load(const uint8_t* bytes, size_t count, size_t capacity);
  // A reading buffer over bytes owned by the caller, without copying; they
  // must stay alive and unchanged while the buffer is used.
  void Attach(const uint8_t* bytes, size_t count);

  bool IsWriting() const { return direction_ == kWrite; }
  bool IsReading() const { return direction_ == kRead; }
  size_t Capacity() const { return capacity_; }
  size_t Position() const { return position_; }
  void Rewind() { position_ = 0; }
  // The explicit length overrides the position as the used length.
  void SetLength(size_t length) { explicitLength_ = length; hasExplicitLength_ = true; }
  size_t UsedLength() const { return hasExplicitLength_ ? explicitLength_ : position_; }
  const uint8_t* Data() const { return data_; }
  uint8_t* Data() { return IsWriting() ? owned_.data() : nullptr; }

  // Field exchange. A field that does not fit between the position and the
  // capacity is skipped and the position stays.
  // Stored: low byte; read: sign-extended.
  void Int8(int32_t& value) {
    uint8_t b = static_cast<uint8_t>(value & 0xFF);
    if (IsWriting())
      Put(&b, 1);
    else if (Get(&b, 1))
      value = static_cast<int8_t>(b);
  }
  void Int16(int32_t& value);  // stored: low 16 bits; read: sign-extended
  void Int32(int32_t& value);
  // n bytes as they are.
  void Text(char* text, size_t n) { IsWriting() ? Put(text, n) : Get(text, n); }
  void Bytes(uint8_t* bytes, size_t n) { IsWriting() ? Put(bytes, n) : Get(bytes, n); }
  void FlagPair(int32_t& first, int32_t& second);
  void FlagArray(int32_t* flags, size_t n);

  // Raw access for encodings built on top (dates, times). Returns false
  // when the field does not fit (nothing is moved then).
  bool Put(const void* bytes, size_t n) {
    if (!IsWriting() || !Fits(n)) return false;
    if (n) std::memcpy(owned_.data() + position_, bytes, n);
    position_ += n;
    return true;
  }
  bool Get(void* bytes, size_t n) {
    if (!Fits(n)) return false;
    if (n) std::memcpy(bytes, data_ + position_, n);
    position_ += n;
    return true;
  }

 private:
  bool Fits(size_t n) const { return n <= capacity_ && position_ <= capacity_ - n; }

  std::vector<uint8_t> owned_;
  const uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  size_t position_ = 0;
  size_t explicitLength_ = 0;
  bool hasExplicitLength_ = false;
  Direction direction_ = kWrite;
};
