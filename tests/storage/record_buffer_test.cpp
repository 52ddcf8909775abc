/*
 * Checks the byte format that CRecordBuffer produces and accepts. Field calls such as Int16 or
 * FlagPair take a variable by reference and run in both directions: after Allocate with kWrite
 * they store it, after Load or Attach they fill it. The tests therefore encode, compare the used
 * bytes, and decode from fixed bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/record_buffer.h"

namespace {

std::vector<uint8_t> Bytes(const CRecordBuffer& b) {
  return std::vector<uint8_t>(b.Data(), b.Data() + b.UsedLength());
}

struct IntCase {
  int width;  // 8, 16, 32
  int32_t value;
  std::vector<uint8_t> stored;
  int32_t readBack;
};

class IntEncoding : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntEncoding, StoresLowBytesLittleEndianAndSignExtendsOnRead) {
  const IntCase& c = GetParam();
  CRecordBuffer w;
  ASSERT_TRUE(w.Allocate(8, CRecordBuffer::kWrite));
  int32_t v = c.value;
  if (c.width == 8) w.Int8(v);
  if (c.width == 16) w.Int16(v);
  if (c.width == 32) w.Int32(v);
  EXPECT_EQ(Bytes(w), c.stored);

  CRecordBuffer r;
  ASSERT_TRUE(r.Load(c.stored.data(), c.stored.size(), 8));
  // No case expects 12345, so a read that leaves the variable untouched fails.
  int32_t back = 12345;
  if (c.width == 8) r.Int8(back);
  if (c.width == 16) r.Int16(back);
  if (c.width == 32) r.Int32(back);
  EXPECT_EQ(back, c.readBack);
}

// 40000 is 0x9C40, stored as 40 9C. Its top bit is set, so the 16-bit read extends the sign and
// gives 40000 - 65536 = -25536.
INSTANTIATE_TEST_SUITE_P(
    Widths, IntEncoding,
    ::testing::Values(IntCase{8, -1, {0xFF}, -1}, IntCase{8, 200, {0xC8}, -56}, IntCase{8, 0x1234, {0x34}, 0x34},
                      IntCase{16, -1, {0xFF, 0xFF}, -1}, IntCase{16, 0x12345, {0x45, 0x23}, 0x2345},
                      IntCase{16, 40000, {0x40, 0x9C}, 40000 - 65536},
                      IntCase{32, -2, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
                      IntCase{32, 0x01020304, {0x04, 0x03, 0x02, 0x01}, 0x01020304}));

TEST(RecordBuffer, FlagsPackIntoBitsAndReadBackAsZeroOrOne) {
  CRecordBuffer w;
  ASSERT_TRUE(w.Allocate(8, CRecordBuffer::kWrite));
  int32_t a = 5, b = 0;  // any non-zero value is a set flag
  w.FlagPair(a, b);
  int32_t flags[10] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 7};
  w.FlagArray(flags, 10);
  // The pair takes one byte with a in bit 0. Array flags 0 and 3 give 1 + 8 = 0x09, and flag 9 is
  // bit 1 of the next byte, 0x02.
  EXPECT_EQ(Bytes(w), (std::vector<uint8_t>{0x01, 0x09, 0x02}));

  const uint8_t stored[] = {0xFE, 0xFF, 0x02};  // other bits of the pair byte are ignored
  CRecordBuffer r;
  r.Attach(stored, sizeof stored);
  int32_t x = 9, y = 9;
  r.FlagPair(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  int32_t back[10];
  r.FlagArray(back, 10);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(back[k], k == 8 ? 0 : 1) << k;
}

TEST(RecordBuffer, TextIsCopiedAsStoredIncludingBytesAfterTheTerminator) {
  const uint8_t stored[6] = {'A', 'b', 0, 'z', 0xE4, 0};
  CRecordBuffer r;
  r.Attach(stored, sizeof stored);
  char text[6];
  r.Text(text, 6);
  EXPECT_EQ(0, std::memcmp(text, stored, 6));

  CRecordBuffer w;
  ASSERT_TRUE(w.Allocate(6, CRecordBuffer::kWrite));
  w.Text(text, 6);
  EXPECT_EQ(Bytes(w), std::vector<uint8_t>(stored, stored + 6));
}

TEST(RecordBuffer, FieldThatDoesNotFitIsSkippedAndPositionStays) {
  CRecordBuffer w;
  ASSERT_TRUE(w.Allocate(5, CRecordBuffer::kWrite));
  int32_t a = 1, b = 2;
  w.Int32(a);
  // One byte is left and four are needed, so nothing is stored and the position stays 4. The Int8
  // below then fills that last byte.
  w.Int32(b);  // does not fit
  EXPECT_EQ(w.Position(), 4u);
  w.Int8(b);  // still fits
  EXPECT_EQ(w.UsedLength(), 5u);
  w.SetLength(3);
  EXPECT_EQ(w.UsedLength(), 3u);

  const uint8_t stored[3] = {1, 2, 3};
  CRecordBuffer r;
  r.Attach(stored, 3);
  int32_t keep = 77;
  r.Int32(keep);
  EXPECT_EQ(keep, 77);
  EXPECT_EQ(r.Position(), 0u);
}

TEST(RecordBuffer, AllocatedBufferIsZeroFilledAndLoadPadsWithZeros) {
  const uint8_t stored[2] = {0xAA, 0xBB};
  CRecordBuffer r;
  // Two stored bytes in a buffer of four become AA BB 00 00, which reads as 0x0000BBAA.
  ASSERT_TRUE(r.Load(stored, 2, 4));
  int32_t v = 0;
  r.Int32(v);
  EXPECT_EQ(v, 0xBBAA);
}

}  // namespace
