/*
 * Stores fixed-size records in one file shared with other processes, slot n starting at n times
 * the record size. Calls open the file in a nested way, lock the byte range of the slot and let
 * the record's own Exchange convert between fields and bytes. Appending and handing out numbers
 * share a separate append lock, which is taken before a slot lock and not after it. Passes read
 * blocks of slots into a cache and release the lock before the caller sees them, so changes based
 * on a pass check the slot again under its own lock.
 */
#include "storage/record_file.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "platform/clock.h"
#include "storage/disk_error.h"
#include "storage/paths.h"
#include "storage/record.h"
#include "storage/storage_ui.h"

namespace {

// FNV-1a; never 0, which stands for "not read".
uint64_t Checksum(const uint8_t* bytes, size_t count) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h ? h : 1;
}

// From the defaults, so a field that cannot be decoded never keeps a value
// of whatever the object held before.
void DecodeSlot(int slot, std::vector<uint8_t>& bytes, CRecord& record) {
  CRecordBuffer buffer;
  buffer.Attach(bytes.data(), bytes.size());
  // Init has to come before the slot number is set, because it resets Dnr to 0.
  record.Init();
  record.Dnr = slot;
  record.Exchange(buffer);
  // The checksum covers the whole slot, so a change in bytes behind the last decoded field is
  // noticed as well.
  record.Stand = Checksum(bytes.data(), bytes.size());
}


constexpr uint32_t kCounterCheck = 0x4C554D49u;
// Numbers are calculated in 64 bits and handed out up to this limit, so the counter can stand one
// past the last number and still fit in an int32_t.
constexpr int64_t kHighestNumber = 0x7FFFFFF0;

// Reads the number without decoding the record: it sits in bytes 1 to 4, behind the one-byte
// Belegt. Bytes 01 2A 01 00 00 give 0x12A, which is 298. The slot must have at least 5 bytes.
int32_t RawNummer(const uint8_t* slot) {
  return static_cast<int32_t>(static_cast<uint32_t>(slot[1]) | static_cast<uint32_t>(slot[2]) << 8 |
                              static_cast<uint32_t>(slot[3]) << 16 | static_cast<uint32_t>(slot[4]) << 24);
}

void PutU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// Records that do not derive from CKeyedRecord yield 0, which the callers treat as having no
// number.
int32_t GetNummer(const CRecord& record) {
  const auto* keyed = dynamic_cast<const CKeyedRecord*>(&record);
  return keyed ? keyed->Nummer : 0;
}

void SetNummer(CRecord& record, int32_t nummer) {
  if (auto* keyed = dynamic_cast<CKeyedRecord*>(&record)) keyed->Nummer = nummer;
}

}  // namespace

bool CRecordFile::slotFiltersOn_ = true;

CRecordFile::~CRecordFile() { file_.Close(); }

// Measures the record size instead of being told it: the prototype writes its defaults into a
// scratch buffer and the position reached is the size, for example 1 + 4 + 4 = 9 for a plain
// CKeyedRecord. Fields that do not fit into bufferSize are skipped and so missing from the size,
// which the comparison with controlSize then shows. The prototype's own contents are lost.
bool CRecordFile::Init(CRecord& prototype, int bufferSize, const std::string& fileName, uint32_t controlSize) {
  fileName_ = fileName;
  controlSize_ = controlSize;
  bufferSize_ = bufferSize;
  prototype.Init();
  CRecordBuffer buffer;
  if (bufferSize <= 0 || !buffer.Allocate(static_cast<size_t>(bufferSize), CRecordBuffer::kWrite)) {
    // A size of 0 makes reads, writes, appends and passes refuse to start.
    recordSize_ = 0;
    return false;
  }
  prototype.Exchange(buffer);
  recordSize_ = static_cast<int>(buffer.UsedLength());
  return CheckControlSize(static_cast<uint32_t>(recordSize_));
}

bool CRecordFile::CheckControlSize(uint32_t size) {
  if (size == controlSize_) return true;
  GetStorageUi().ShowWarning(ControlSizeMessage(size, controlSize_, fileName_));
  return false;
}

std::string CRecordFile::GetFilePath() const { return GetDataPath(fileName_); }

// Opening nests: an already open file just gets a higher count, and the handle closes when the
// count is back at 0. Every successful Open therefore needs its own Close, on error paths too; a
// failed one must not be followed by Close.
bool CRecordFile::Open() {
  if (openCount_ > 0) {
    ++openCount_;
    return true;
  }
  const std::string path = GetFilePath();
  int cause = file_.OpenReadWrite(path);
  if (cause != platform::kCauseNone) {
    ReportDiskError(path, cause);
    return false;
  }
  openCount_ = 1;
  return true;
}

void CRecordFile::Close() {
  if (openCount_ <= 0) return;
  if (--openCount_ == 0) file_.Close();
}

// Derives the slot count from the file length, rounded up so that a short last slot still counts:
// 250 bytes at size 100 are 3 slots. A result of 0 can also mean failure. For an open file
// countFailed_ tells the two apart, but it is not cleared here, so a caller that relies on it
// clears it first.
int CRecordFile::GetRecordCount() {
  if (recordSize_ <= 0) return 0;
  uint64_t length = 0;
  if (openCount_ > 0) {
    const int cause = file_.GetSize(&length);
    if (cause != platform::kCauseNone) {
      countFailed_ = true;
      ReportDiskError(GetFilePath(), cause);
      return 0;
    }
  } else if (!platform::GetFileSize(GetFilePath(), &length)) {
    return 0;
  }
  const uint64_t slots = (length + static_cast<uint64_t>(recordSize_) - 1) / static_cast<uint64_t>(recordSize_);
  return slots > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(slots);
}

// Tries at least once, then sleeps and retries until the timeout has passed. False means the range
// was still held elsewhere; nothing is reported here, so callers decide what to tell the user.
bool CRecordFile::LockRange(uint64_t position, uint64_t count) {
  const unsigned long long start = platform::MonotonicMs();
  for (;;) {
    if (file_.TryLock(position, count)) return true;
    platform::SleepMs(std::min(kLockRetryMs, lockTimeoutMs_));
    if (platform::MonotonicMs() - start >= lockTimeoutMs_) return false;
  }
}

bool CRecordFile::UnlockRange(uint64_t position, uint64_t count) {
  int cause = file_.Unlock(position, count);
  if (cause != platform::kCauseNone) {
    ReportDiskError(GetFilePath(), cause);
    return false;
  }
  return true;
}

// Reads one slot under its lock and writes a repaired record back before the lock is released, so
// no other process can change the slot between the two steps. On success Stand describes the bytes
// now in the file, which WriteRecord later compares.
bool CRecordFile::ReadAt(int slot, CRecord& record) {
  if (recordSize_ <= 0 || !Open()) return false;
  if (slot < 0 || slot >= GetRecordCount()) {
    Close();
    return false;
  }
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(slot) * size;
  if (!LockRange(offset, size)) {
    Close();
    return false;
  }
  std::vector<uint8_t> bytes(size, 0);
  size_t got = 0;
  int cause = file_.ReadAt(offset, bytes.data(), bytes.size(), &got);
  if (cause != platform::kCauseNone) {
    UnlockRange(offset, size);
    Close();
    ReportDiskError(GetFilePath(), cause);
    return false;
  }
  DecodeSlot(slot, bytes, record);
  if (!record.IsValid() && record.Repair()) {
    CRecordBuffer out;
    if (out.Allocate(size, CRecordBuffer::kWrite)) {
      record.Exchange(out);
      cause = file_.WriteAt(offset, out.Data(), out.UsedLength());
      if (cause != platform::kCauseNone) {
        UnlockRange(offset, size);
        Close();
        ReportDiskError(GetFilePath(), cause);
        return false;
      }
      // The repaired fields replace the start of the slot image while bytes behind them stay as
      // read, so the new checksum matches the slot on disk.
      std::copy(out.Data(), out.Data() + out.UsedLength(), bytes.begin());
      record.Stand = Checksum(bytes.data(), bytes.size());
    }
  }
  bool unlocked = UnlockRange(offset, size);
  Close();
  return unlocked;
}

// Overwrites the slot named by record.Dnr, after checking under the slot's lock that it still
// holds what the caller last saw. A number taken for a write that is then refused stays in the
// object, so a retry does not use up another.
bool CRecordFile::WriteRecord(CRecord& record) {
  if (recordSize_ <= 0 || record.Dnr < 0 || !Open()) return false;
  // A number is taken before the slot is locked: appenders lock in the
  // other order (append lock, then slot).
  if (!NumberNewRecord(record)) {
    Close();
    return false;
  }
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(record.Dnr) * size;
  if (!LockRange(offset, size)) {
    Close();
    return false;
  }
  // With a Stand the whole slot must be unchanged; without one, a used record is just kept out of
  // a freed slot. A free record with no Stand is written without comparison, as is any record
  // whose slot lies beyond the end.
  if ((record.Stand != 0 || record.Belegt != 0) && record.Dnr < GetRecordCount()) {
    // What the slot holds now: the copy read before must still be there, and
    // a used record does not go into a slot that has become free.
    std::vector<uint8_t> now(size, 0);
    size_t got = 0;
    if (file_.ReadAt(offset, now.data(), now.size(), &got) == platform::kCauseNone && got == now.size() &&
        (record.Stand != 0 ? Checksum(now.data(), now.size()) != record.Stand : now[0] == 0)) {
      UnlockRange(offset, size);
      Close();
      GetStorageUi().ShowWarning("Der Eintrag in \"" + fileName_ +
                                 "\" wurde inzwischen von einem anderen Programm geändert, verschoben oder gelöscht; "
                                 "die Änderung wurde nicht gespeichert.");
      return false;
    }
  }
  bool written = false;
  const int cause = WriteLocked(record, &written);
  // The result says whether the record is on the disk; a failed unlock has
  // shown its box.
  UnlockRange(offset, size);
  Close();
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return written;
}

// Expects the file open and the slot locked by the caller. Returning kCauseNone does not mean
// success: a record that cannot be repaired or a failed allocation gives that cause too, so
// callers have to look at *written.
int CRecordFile::WriteLocked(CRecord& record, bool* written) {
  *written = false;
  if (!record.IsValid() && !record.Repair()) return platform::kCauseNone;
  CRecordBuffer buffer;
  if (!buffer.Allocate(static_cast<size_t>(recordSize_), CRecordBuffer::kWrite)) return platform::kCauseNone;
  record.Exchange(buffer);
  const int32_t nummer = GetNummer(record);
  std::vector<uint8_t> before;
  // Only what the observer needs is read: most writes have none.
  if (observer_ && nummer > 0) {
    // Has to happen before the write, which replaces the old bytes the observer is to receive.
    const int cause = ReadSlotLocked(record.Dnr, before);
    if (cause != platform::kCauseNone) return cause;
  }
  const uint64_t offset = static_cast<uint64_t>(record.Dnr) * static_cast<uint64_t>(recordSize_);
  const int cause = file_.WriteAt(offset, buffer.Data(), buffer.UsedLength());
  if (cause != platform::kCauseNone) return cause;
  if (observer_ && nummer > 0) {
    // Told after the write has succeeded, so the observer does not hear of a change that did not
    // reach the file.
    observer_->RecordWritten(*this, nummer, before, std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.UsedLength()));
  }
  // A second write of the same object compares with what it wrote itself.
  record.Stand = buffer.UsedLength() == static_cast<size_t>(recordSize_) ? Checksum(buffer.Data(), buffer.UsedLength()) : 0;
  *written = true;
  return platform::kCauseNone;
}

int32_t CRecordFile::NummerOfSlot(const uint8_t* slot) { return RawNummer(slot); }

int CRecordFile::ReadSlotLocked(int slot, std::vector<uint8_t>& bytes) {
  // An empty vector means the slot did not exist yet, as in an append, while an existing slot
  // gives a full record size of bytes.
  bytes.clear();
  if (slot < 0 || slot >= GetRecordCount()) return platform::kCauseNone;
  bytes.assign(static_cast<size_t>(recordSize_), 0);
  size_t got = 0;
  // A short last slot reads as zeros after its end, as a pass reads it.
  return file_.ReadAt(static_cast<uint64_t>(slot) * static_cast<uint64_t>(recordSize_), bytes.data(), bytes.size(), &got);
}

// Unlike ReadAt, this keeps a repair in memory; UpdateAt stores it together with the caller's
// change, and a declined change leaves the file as it was. Lock and open file are the caller's
// business.
int CRecordFile::ReadLocked(int slot, CRecord& record) {
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  std::vector<uint8_t> bytes(size, 0);
  size_t got = 0;
  const int cause = file_.ReadAt(static_cast<uint64_t>(slot) * size, bytes.data(), bytes.size(), &got);
  if (cause != platform::kCauseNone) return cause;
  DecodeSlot(slot, bytes, record);
  if (!record.IsValid()) record.Repair();
  return platform::kCauseNone;
}

// Reads, changes and writes a record under one slot lock, so no other process can write in between
// and no Stand comparison is needed. The callback runs while the lock is held, so others wait for
// it. If it returns false nothing is written; a slot outside the file is also reported as
// kDeclined.
CRecordFile::Update CRecordFile::UpdateAt(int slot, CRecord& record, const std::function<bool(CRecord&)>& change) {
  if (recordSize_ <= 0 || !Open()) return Update::kFailed;
  if (slot < 0 || slot >= GetRecordCount()) {
    Close();
    return Update::kDeclined;
  }
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(slot) * size;
  if (!LockRange(offset, size)) {
    Close();
    return Update::kFailed;
  }
  Update result = Update::kFailed;
  int cause = ReadLocked(slot, record);
  if (cause == platform::kCauseNone) {
    // A used record keeps its number; one without gets it after the unlock.
    if (!change(record)) {
      result = Update::kDeclined;
    } else {
      bool written = false;
      cause = WriteLocked(record, &written);
      result = written ? Update::kWritten : Update::kFailed;
    }
  }
  // The result says what is on the disk; a failed unlock has shown its box.
  UnlockRange(offset, size);
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  Close();
  return result;
}

// Appends behind the last slot and overwrites the caller's Dnr, Belegt and Stand; with numbers
// enabled, an existing number is replaced by a fresh one. The append lock is held from the count
// until after the write or the cleanup.
bool CRecordFile::AddRecord(CRecord& record) {
  if (recordSize_ <= 0 || !Open()) return false;
  // The count and the number are taken under the append lock: another
  // process appending at the same moment waits instead of taking the same
  // slot or number.
  if (!LockRange(kAppendLockOffset, 1)) {
    Close();
    return false;
  }
  countFailed_ = false;
  // Counts start at 1 and slots at 0, so the count is the index of the new slot: with 3 slots of
  // 100 bytes the record goes to slot 3 at offset 300.
  record.Dnr = GetRecordCount();
  record.Belegt = 1;
  record.Stand = 0;
  bool ok = !countFailed_;
  if (ok && NumbersEnabled()) {
    const int32_t nummer = TakeNumberLocked(0);
    ok = nummer > 0;
    if (ok) SetNummer(record, nummer);
  }
  int cause = platform::kCauseNone;
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(record.Dnr) * size;
  if (ok) {
    // Without the count the new record would land on the first slot.
    if (LockRange(offset, size)) {
      bool written = false;
      cause = WriteLocked(record, &written);
      ok = written;
      UnlockRange(offset, size);
    } else {
      ok = false;
    }
  }
  // A failed append leaves no piece of the record behind; nobody else
  // appends while this process holds the append lock.
  if (!ok && !countFailed_) file_.SetLength(offset);
  UnlockRange(kAppendLockOffset, 1);
  Close();
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return ok;
}

// ---- Stable numbers ----------------------------------------------------------------


void CRecordFile::EnableNumbers(const std::string& counterFileName) { counterFileName_ = counterFileName; }

// Starts at 0, so negative numbers in damaged slots have no influence and an empty file gives 0.
// When *failed is set, the result covers just the part that was read and must not be used.
int64_t CRecordFile::HighestNumber(bool* failed) {
  // Free slots count too: their bytes still carry a deleted record's number.
  int64_t highest = 0;
  CRecordPass pass(*this);
  const uint8_t* slot = nullptr;
  int count = 0;
  const size_t size = static_cast<size_t>(recordSize_);
  while ((count = pass.NextRaw(&slot)) > 0) {
    for (int i = 0; i < count; ++i, slot += size) highest = std::max<int64_t>(highest, RawNummer(slot));
  }
  *failed = pass.Failed();
  return highest;
}

// Needs the append lock. Returns the next number to hand out, at least 1, or 0 on failure. A
// missing, short or inconsistent counter value is replaced by the highest number in the file plus
// one. That search locks slots while the append lock is held, which keeps to the order append lock
// first.
int64_t CRecordFile::ReadCounterLocked(platform::File& counter) {
  // The counter holds the next number and its complement, so a damaged
  // counter is seen and rebuilt from the file instead of handing out
  // numbers again.
  if (counter.OpenReadWrite(GetDataPath(counterFileName_)) != platform::kCauseNone) return 0;
  uint8_t bytes[8] = {};
  size_t got = 0;
  int64_t next = 0;
  if (counter.ReadAt(0, bytes, sizeof bytes, &got) == platform::kCauseNone && got == sizeof bytes &&
      GetU32(bytes + 4) == (GetU32(bytes) ^ kCounterCheck)) {
    next = GetU32(bytes);
  }
  if (next <= 0 || next > kHighestNumber) {
    bool failed = false;
    next = HighestNumber(&failed) + 1;
    // A partial scan could miss a higher number, and continuing from it would hand out one already
    // in use.
    if (failed) return 0;
  }
  return next;
}

bool CRecordFile::WriteCounterLocked(platform::File& counter, int64_t next) {
  // One past the limit is allowed, because that is what the counter holds after the last number
  // has been given.
  if (next <= 0 || next > kHighestNumber + 1) return false;
  uint8_t bytes[8];
  PutU32(bytes, static_cast<uint32_t>(next));
  PutU32(bytes + 4, static_cast<uint32_t>(next) ^ kCounterCheck);
  return counter.WriteAt(0, bytes, sizeof bytes) == platform::kCauseNone;
}

// Returns the next number, raised to atLeast if necessary, or 0 on failure. With the counter at 12
// and atLeast 15 it gives 15 and stores 16. The caller must hold the append lock.
int32_t CRecordFile::TakeNumberLocked(int64_t atLeast) {
  platform::File counter;
  int64_t next = ReadCounterLocked(counter);
  if (next <= 0) return 0;
  next = std::max(next, atLeast);
  // The counter is stored before the number is used: a later failure leaves a gap in the numbers,
  // not a number that is given twice.
  if (next > kHighestNumber || !WriteCounterLocked(counter, next + 1)) return 0;
  return static_cast<int32_t>(next);
}

// Makes sure numbers given later start at atLeast or higher, without using one up. It does not
// lower a counter that is already further on.
bool CRecordFile::RaiseCounterLocked(int64_t atLeast) {
  platform::File counter;
  const int64_t next = ReadCounterLocked(counter);
  if (next <= 0) return false;
  // A counter that had to be rebuilt is written, too.
  uint64_t size = 0;
  const bool whole = counter.GetSize(&size) == platform::kCauseNone && size == 8;
  return (whole && next >= atLeast) || WriteCounterLocked(counter, std::max(next, atLeast));
}

bool CRecordFile::NumberNewRecord(CRecord& record) {
  // Free records and records that already have a number pass through, so an ordinary change does
  // not touch the counter or the append lock.
  if (!NumbersEnabled() || record.Belegt == 0 || GetNummer(record) > 0) return true;
  if (!LockRange(kAppendLockOffset, 1)) return false;
  const int32_t nummer = TakeNumberLocked(0);
  // Released before returning, so that WriteRecord does not hold it when it waits for the slot.
  UnlockRange(kAppendLockOffset, 1);
  if (nummer <= 0) return false;
  SetNummer(record, nummer);
  return true;
}

// Gives a number to used records that have none or share one. It first scans the file and then
// changes slot by slot, so other processes can work in between. Returns how many slots were
// changed, 0 if numbers are off, or -1 on failure; slots numbered before the failure keep their
// new number.
int CRecordFile::AssignNumbers() {
  if (!NumbersEnabled() || recordSize_ < 5) return 0;
  if (!Open()) return -1;
  struct Need {
    int slot;
    int32_t nummer;  // as the scan found it
  };
  std::unordered_set<int32_t> seen;
  std::vector<Need> need;
  int64_t highest = 0;
  bool failed = false;
  {
    CRecordPass pass(*this);
    const uint8_t* slot = nullptr;
    int count = 0;
    int index = 0;
    const size_t size = static_cast<size_t>(recordSize_);
    while ((count = pass.NextRaw(&slot)) > 0) {
      for (int i = 0; i < count; ++i, ++index, slot += size) {
        const int32_t nummer = RawNummer(slot);
        // Taken before the check for free slots, so a deleted record's number is not given out
        // again.
        highest = std::max<int64_t>(highest, nummer);
        if (slot[0] == 0) continue;
        // The lowest slot keeps a number that two records share.
        if (nummer <= 0 || !seen.insert(nummer).second) need.push_back({index, nummer});
      }
    }
    failed = pass.Failed();
  }
  int numbered = 0;
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  // The counter goes above every number in the file, even one it never gave
  // (a file brought from elsewhere).
  if (!failed && need.empty()) {
    if (LockRange(kAppendLockOffset, 1)) {
      failed = !RaiseCounterLocked(highest + 1);
      UnlockRange(kAppendLockOffset, 1);
    } else {
      failed = true;
    }
  }
  for (size_t i = 0; !failed && i < need.size(); ++i) {
    if (!LockRange(kAppendLockOffset, 1)) {
      failed = true;
      break;
    }
    // For slots holding 7, 0 and 7, the scan lists the second and third. Highest is 7, so with a
    // counter not above 8 they receive 8 and 9.
    const int32_t given = TakeNumberLocked(highest + 1);
    UnlockRange(kAppendLockOffset, 1);
    if (given <= 0) {
      failed = true;
      break;
    }
    // Under the slot's lock: still used and still with the number the scan
    // saw (another process may have numbered, moved or deleted it since).
    const uint64_t offset = static_cast<uint64_t>(need[i].slot) * size;
    if (!LockRange(offset, size)) {
      failed = true;
      break;
    }
    uint8_t head[5] = {};
    size_t got = 0;
    int cause = file_.ReadAt(offset, head, sizeof head, &got);
    // If the slot has changed since the scan it is left alone and the number just taken is
    // dropped.
    if (cause == platform::kCauseNone && got == sizeof head && head[0] != 0 && RawNummer(head) == need[i].nummer) {
      uint8_t bytes[4];
      PutU32(bytes, static_cast<uint32_t>(given));
      // Replaces the four number bytes in place, behind the flag byte; the other fields are not
      // rewritten and the observer is not called.
      cause = file_.WriteAt(offset + 1, bytes, sizeof bytes);
      if (cause == platform::kCauseNone) ++numbered;
    }
    UnlockRange(offset, size);
    if (cause != platform::kCauseNone) {
      ReportDiskError(GetFilePath(), cause);
      failed = true;
    }
  }
  Close();
  return failed ? -1 : numbered;
}

// Returns the slot of a used record, -1 if the number is not there, or -2 if the file could not be
// read. The slot is a hint by the time it is returned, because no lock is held any more.
int CRecordFile::FindNumber(int32_t nummer, int hintSlot) {
  if (nummer <= 0 || recordSize_ < 5) return -1;
  if (!Open()) return -2;
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  // Trying the caller's last known slot first saves a full pass when the record has not moved. Any
  // failure here, even a lock timeout, just falls through to the search.
  if (hintSlot >= 0 && hintSlot < GetRecordCount()) {
    const uint64_t offset = static_cast<uint64_t>(hintSlot) * size;
    if (LockRange(offset, size)) {
      uint8_t head[5] = {};
      size_t got = 0;
      const int cause = file_.ReadAt(offset, head, sizeof head, &got);
      UnlockRange(offset, size);
      if (cause == platform::kCauseNone && got == sizeof head && head[0] != 0 && RawNummer(head) == nummer) {
        Close();
        return hintSlot;
      }
    }
  }
  int found = -1;
  CRecordPass pass(*this);
  const uint8_t* slot = nullptr;
  int count = 0;
  int index = 0;
  while (found < 0 && (count = pass.NextRaw(&slot)) > 0) {
    for (int i = 0; i < count; ++i, ++index, slot += size) {
      if (slot[0] != 0 && RawNummer(slot) == nummer) {
        found = index;
        break;
      }
    }
  }
  // An incomplete pass matters when nothing was found: the number might be in the unread part, so
  // the answer must not be missing.
  const bool failed = found < 0 && pass.Failed();
  pass.Stop();
  Close();
  return failed ? -2 : found;
}

// Changes a record by its number instead of its slot. UpdateAt locks the slot found, and the
// wrapper around the callback confirms the number before the caller's change runs. After three
// searches that each end at a slot with other contents, the record is reported as missing.
CRecordFile::Update CRecordFile::UpdateNumber(int32_t nummer, int hintSlot, CRecord& record,
                                              const std::function<bool(CRecord&)>& change) {
  // A compaction may move the record between the search and the lock: then
  // the slot holds another one and the search runs again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int slot = FindNumber(nummer, hintSlot);
    if (slot == -2) return Update::kFailed;
    if (slot < 0) return Update::kMissing;
    bool moved = false;
    const Update result = UpdateAt(slot, record, [&](CRecord& r) {
      if (r.Belegt == 0 || GetNummer(r) != nummer) {
        // Separates a slot that no longer fits from a change the caller declined, since both make
        // UpdateAt return kDeclined.
        moved = true;
        return false;
      }
      return change(r);
    });
    if (!moved) return result;
    // The hint has just proved stale, so the next attempt goes through the whole file.
    hintSlot = -1;
  }
  return Update::kMissing;
}

// ---- Passes ------------------------------------------------------------------------

CRecordPass::CRecordPass(CRecordFile& file) : file_(file) {}

CRecordPass::~CRecordPass() {
  // A pass left early still holds the file open and perhaps the progress display, which End gives
  // back.
  if (started_ && !ended_) End(false);
}

bool CRecordPass::Next(CRecord& record, bool includeFree) {
  const uint8_t* slot = nullptr;
  while (Run(&slot) > 0) {
    if (Decode(record) || includeFree) return true;
  }
  return false;
}

// Hands out a run of raw slots and counts them as consumed at once. The pointer is into the cache,
// so the caller must be done with it before the next call on this pass.
int CRecordPass::NextRaw(const uint8_t** first) {
  const int count = Run(first);
  if (count > 0) Skip(count);
  return count;
}

// Works on a pass that has not begun, too: it is then marked as ended, and later calls return
// nothing without opening the file.
void CRecordPass::Stop() {
  if (started_ && !ended_) End(false);
  started_ = ended_ = true;
}

// Drives both kinds of pass: opens the file on the first call, reloads the cache when needed and
// returns how many cached slots follow from slot_. With slots 0 to 99 cached and slot_ at 30 that
// is 70. A return of 0 means end, stop or failure.
int CRecordPass::Run(const uint8_t** first) {
  if (ended_) return 0;
  if (!started_) {
    started_ = true;
    if (file_.recordSize_ <= 0 || !file_.Open()) {
      ended_ = true;
      failed_ = file_.recordSize_ > 0;
      if (failed_) GetStorageUi().ReportIncompleteRead(file_.fileName_);
      return 0;
    }
    file_.countFailed_ = false;
    // The length is fixed at the start, so records appended during the pass are not visited.
    length_ = file_.GetRecordCount();
    if (file_.countFailed_) {
      End(true);
      return 0;
    }
    // At least one slot, so a record larger than kCacheBytes can still be read.
    cacheCapacity_ = std::max(1, CRecordFile::kCacheBytes / file_.recordSize_);
    try {
      cache_.assign(static_cast<size_t>(std::min(cacheCapacity_, std::max(length_, 1))) *
                        static_cast<size_t>(file_.recordSize_),
                    0);
    } catch (const std::bad_alloc&) {
      End(true);
      return 0;
    }
    IProgressDisplay* display = GetProgressDisplay();
    if (display && !display->IsBusy()) {
      display->Start(length_);
      progressStarted_ = true;
    }
  }
  if (slot_ >= length_) {
    // Set just here, so a stopped or failed pass does not count as complete.
    complete_ = true;
    End(false);
    return 0;
  }
  if (slot_ < cacheFirst_ || slot_ >= cacheFirst_ + cacheCount_) {
    if (!LoadCache(slot_, std::min(cacheCapacity_, length_ - slot_))) {
      End(true);
      return 0;
    }
  }
  *first = cache_.data() + static_cast<size_t>(slot_ - cacheFirst_) * static_cast<size_t>(file_.recordSize_);
  return cacheFirst_ + cacheCount_ - slot_;
}

bool CRecordPass::LoadCache(int firstSlot, int count) {
  const uint64_t size = static_cast<uint64_t>(file_.recordSize_);
  const uint64_t offset = static_cast<uint64_t>(firstSlot) * size;
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  // Emptied first, so that after a failed load old slots are not taken for the requested ones.
  cacheCount_ = 0;
  // One lock covers the whole block, so no slot in it is read half written. It is gone before the
  // records are handed out.
  if (!file_.LockRange(offset, bytes)) return false;
  size_t got = 0;
  const int cause = file_.file_.ReadAt(offset, cache_.data(), static_cast<size_t>(bytes), &got);
  if (cause != platform::kCauseNone) {
    file_.file_.Unlock(offset, bytes);
    return false;
  }
  // A short last slot reads as zeros after its end.
  if (got < bytes) std::fill(cache_.begin() + static_cast<std::ptrdiff_t>(got),
                             cache_.begin() + static_cast<std::ptrdiff_t>(bytes), uint8_t(0));
  if (!file_.UnlockRange(offset, bytes)) return false;
  cacheFirst_ = firstSlot;
  cacheCount_ = count;
  return true;
}

// Fills the record from the cache and moves on by one slot. Init leaves Stand at 0, so WriteRecord
// merely checks that the slot is still used; a caller wanting the full comparison can get the
// checksum from StandOf.
bool CRecordPass::Decode(CRecord& record) {
  readBuffer_.Attach(cache_.data() + static_cast<size_t>(slot_ - cacheFirst_) * static_cast<size_t>(file_.recordSize_),
                     static_cast<size_t>(file_.recordSize_));
  record.Init();
  record.Dnr = slot_;
  record.Exchange(readBuffer_);
  // Any non-zero first byte is a used slot, as for ReadAt: a damaged byte
  // must not hide the record from every pass; the repair stores 1 again.
  const bool used = record.Belegt != 0;
  if (used && !record.IsValid()) {
    record.Repair();
    // The pass holds no lock here, so WriteRecord can lock the slot itself; its Open just raises
    // the count.
    file_.WriteRecord(record);
  }
  ShowProgress(slot_);
  ++slot_;
  return used;
}

// Works while the record's slot is still in the cache. Returns 0 once the cache has moved on or
// the pass has ended.
uint64_t CRecordPass::StandOf(const CRecord& record) const {
  if (record.Stand != 0) return record.Stand;
  if (record.Dnr < cacheFirst_ || record.Dnr >= cacheFirst_ + cacheCount_) return 0;
  const size_t size = static_cast<size_t>(file_.recordSize_);
  return Checksum(cache_.data() + static_cast<size_t>(record.Dnr - cacheFirst_) * size, size);
}

void CRecordPass::Skip(int count) {
  if (count <= 0) return;
  slot_ += count;
  ShowProgress(slot_ - 1);
}

void CRecordPass::ShowProgress(int slot) {
  if (!progressStarted_ || length_ <= 0) return;
  // Turns slots into steps of 5 percent: slot 50 of 200 is 25 percent, step 5. The 64-bit product
  // keeps slot times 100 from overflowing in large files, and the display is called when the step
  // changes.
  const int position = static_cast<int>(static_cast<int64_t>(slot) * 100 / length_ / 5);
  if (position != progressPosition_) {
    progressPosition_ = position;
    GetProgressDisplay()->SetPosition(position);
  }
}

// Common exit for finished, stopped and failed passes. It frees the cache, which invalidates
// pointers from NextRaw, and closes the file once to match the Open in Run.
void CRecordPass::End(bool failed) {
  ended_ = true;
  failed_ = failed;
  cache_.clear();
  cache_.shrink_to_fit();
  cacheCount_ = 0;
  cacheFirst_ = 0;
  file_.Close();
  if (progressStarted_) {
    progressStarted_ = false;
    if (IProgressDisplay* display = GetProgressDisplay()) display->End();
  }
  // Said after every lock of the pass is gone.
  if (failed) GetStorageUi().ReportIncompleteRead(file_.fileName_);
}

// ---- The file's own pass -----------------------------------------------------------

CRecordPass& CRecordFile::OwnPass() {
  if (!ownPass_) ownPass_ = std::make_unique<CRecordPass>(*this);
  return *ownPass_;
}

// Continues the file's own pass, creating it when there is none. At the end its failure state is
// saved and the pass dropped, so the following call begins again at slot 0.
bool CRecordFile::NextRecord(CRecord& record, bool includeFree) {
  CRecordPass& pass = OwnPass();
  if (pass.Next(record, includeFree)) return true;
  ownPassFailed_ = pass.Failed();
  ownPass_.reset();
  return false;
}

// The stopped pass stays in place: the next NextRecord returns false and drops it, and the one
// after that starts afresh.
void CRecordFile::StopIteration() {
  if (ownPass_) ownPass_->Stop();
}
