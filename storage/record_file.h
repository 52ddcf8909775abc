#pragma once
// A flat file of fixed-size slots, one record per slot, no header. Shared
// with other processes through byte-range locks around every slot access.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "storage/record_buffer.h"

class CRecord;
class CRecordFile;

// Told of every write of a numbered record through one CRecordFile: the
// slot's bytes before (empty: appended) and as written. Called under the
// slot's lock, so it only records; it shows nothing and writes nothing.
class IRecordWriteObserver {
 public:
  virtual ~IRecordWriteObserver() = default;
  virtual void RecordWritten(CRecordFile& file, int32_t nummer, const std::vector<uint8_t>& before,
                             const std::vector<uint8_t>& after) = 0;
};

// One sequential pass over a record file. A pass owns its position and its
// block cache, so passes over one file may nest: a page's pass and a
// reminder pass started from a message loop shown during it each deliver
// every record. The file stays open while the pass runs; the destructor ends
// it.
class CRecordPass {
 public:
  explicit CRecordPass(CRecordFile& file);
  ~CRecordPass();
  CRecordPass(const CRecordPass&) = delete;
  CRecordPass& operator=(const CRecordPass&) = delete;

  // The next record (used ones only unless includeFree); false at the end.
  bool Next(CRecord& record, bool includeFree = false);
  // A pass over the used slots that decodes only those the filter lets
  // through. The filter sees a slot's raw bytes (GetRecordSize() of them)
  // before anything is decoded and must let through every record the caller
  // could want, damaged ones included: a slot it turns down is neither
  // decoded nor repaired (the next pass that decodes it repairs it). It runs
  // inline over the run cache, so it should be a few compares.
  template <typename Filter>
  bool NextIf(CRecord& record, Filter&& couldMatch);
  // The raw bytes of the next run of slots, used and free, without decoding;
  // returns how many slots stand at *first (0 at the end). The pass moves on
  // past all of them.
  int NextRaw(const uint8_t** first);
  // Ends the pass now; it counts as neither complete nor failed.
  void Stop();

  // The pass reached the end of the file.
  bool Complete() const { return complete_; }
  // The pass ended before the end of the file: a lock held elsewhere past
  // the timeout, a read error or no memory. What it delivered is only part
  // of the file.
  bool Failed() const { return failed_; }
  // Slots in the file when the pass started.
  int Length() const { return length_; }
  // The checksum of the slot a record of this pass was decoded from, as
  // ReadAt keeps it in Stand; 0 when the slot has left the cache. Pages keep
  // it to see later whether an entry is still what they showed.
  uint64_t StandOf(const CRecord& record) const;

 private:
  // Starts the pass when needed and brings the slot at the position into the
  // cache; returns how many slots from there stand in the cache (first: the
  // first of them), 0 when the pass has ended.
  int Run(const uint8_t** first);
  bool Decode(CRecord& record);
  void Skip(int count);
  void ShowProgress(int slot);
  void End(bool failed);
  bool LoadCache(int firstSlot, int count);

  CRecordFile& file_;
  std::vector<uint8_t> cache_;
  int cacheFirst_ = 0;
  int cacheCount_ = 0;
  int cacheCapacity_ = 0;
  bool started_ = false;
  bool ended_ = false;
  int slot_ = 0;
  int length_ = 0;
  bool complete_ = false;
  bool failed_ = false;
  bool progressStarted_ = false;
  int progressPosition_ = -1;
  CRecordBuffer readBuffer_;
};

class CRecordFile {
 public:
  static constexpr int kCacheBytes = 262144;
  static constexpr unsigned kLockRetryMs = 500;
  static constexpr unsigned kLockTimeoutMs = 5000;
  static constexpr int kCompactListSize = 10000;
  // Appenders serialise on this byte, far beyond any slot, so two processes
  // never take the same new slot or the same new number.
  static constexpr uint64_t kAppendLockOffset = uint64_t(1) << 40;
  // Held for a whole compaction: two at once would fill the same free slots.
  static constexpr uint64_t kCompactLockOffset = kAppendLockOffset + 1;

  CRecordFile() = default;
  virtual ~CRecordFile();
  CRecordFile(const CRecordFile&) = delete;
  CRecordFile& operator=(const CRecordFile&) = delete;

  // Measures the record size from a freshly initialised prototype and
  // checks it against the expected size (a warning on mismatch; the
  // measured size is used either way).
  bool Init(CRecord& prototype, int bufferSize, const std::string& fileName, uint32_t controlSize);
  bool CheckControlSize(uint32_t size);

  virtual std::string GetFilePath() const;
  const std::string& GetFileName() const { return fileName_; }
  int GetRecordSize() const { return recordSize_; }

  bool Open();
  void Close();
  bool IsOpen() const { return openCount_ > 0; }

  int GetRecordCount();
  bool ReadAt(int slot, CRecord& record);
  // Writes the record back to its slot (Dnr). A used record is not written
  // into a slot that has become free meanwhile (another process deleted or
  // moved it): that would bring it back twice.
  bool WriteRecord(CRecord& record);
  bool AddRecord(CRecord& record);
  // Reads the slot, lets `change` alter the record and writes it back under
  // one lock, so no other process changes or moves the record in between.
  // `change` returns false to leave the slot as it is.
  enum class Update { kWritten, kDeclined, kFailed, kMissing };
  Update UpdateAt(int slot, CRecord& record, const std::function<bool(CRecord&)>& change);

  // ---- Stable numbers -------------------------------------------------------
  // With numbers on, every used record carries a unique number in Nummer
  // that never changes (a compaction copies it along) and is never given
  // again: new records get the next one, a record without one gets one when
  // it is written. The next number lives in `counterFileName` beside the
  // data file, taken under the append lock.
  void EnableNumbers(const std::string& counterFileName);
  bool NumbersEnabled() const { return !counterFileName_.empty(); }
  // Gives a number to every used record that has none or shares one with a
  // record in a lower slot, and keeps the counter above every number in the
  // file. Returns the number of records numbered; -1 when the file could not
  // be read or written completely.
  int AssignNumbers();
  // The slot of the used record with the number: the hint when it still
  // holds it, else found by a pass over the raw slots. -1 when no record has
  // it; -2 when the file could not be read.
  int FindNumber(int32_t nummer, int hintSlot = -1);
  // UpdateAt for the record with the number, wherever it lies now. kMissing
  // when no used record has it. `change` sees the record under the lock.
  Update UpdateNumber(int32_t nummer, int hintSlot, CRecord& record, const std::function<bool(CRecord&)>& change);
  // The raw bytes of the used record with the number: its slot, -1 when no
  // used record has it, -2 when the file could not be read.
  int ReadNumber(int32_t nummer, std::vector<uint8_t>& bytes);
  // Puts the record with the number from `expected` to `target` bytes, both
  // whole slots, under the lock that writes it; empty stands for "no used
  // record has the number". kDeclined (nothing written) when the file does
  // not hold `expected`. An empty target frees the record's slot (its bytes
  // stay, as a delete leaves them); a target for an absent record is
  // appended carrying its number, and the counter stays above it. The
  // observer is not told: this is how a change is taken back.
  Update ReplaceNumber(int32_t nummer, const std::vector<uint8_t>& expected, const std::vector<uint8_t>& target);
  // The stable number in a slot's raw bytes (at least 5 of them).
  static int32_t NummerOfSlot(const uint8_t* slot);

  // Not owned; null: nobody is told.
  void SetWriteObserver(IRecordWriteObserver* observer) { observer_ = observer; }
  IRecordWriteObserver* WriteObserver() const { return observer_; }

  // The file's own pass, for callers that never nest; new code walks with a
  // CRecordPass of its own.
  bool NextRecord(CRecord& record, bool includeFree);
  template <typename Filter>
  bool NextRecordIf(CRecord& record, Filter&& couldMatch);
  void StopIteration();
  // Whether the file's own last pass ended before the end of the file.
  bool LastPassFailed() const { return ownPassFailed_; }

  bool Compact(CRecord& work);
  bool SetRecordCount(int count);

  bool LockRange(uint64_t position, uint64_t count);
  bool UnlockRange(uint64_t position, uint64_t count);

  // Tests: how long a lock is retried.
  void SetLockTimeoutForTesting(unsigned ms) { lockTimeoutMs_ = ms; }
  // Tests: off, NextIf lets every used slot through, so a selecting pass can
  // be compared with the pass that decodes everything.
  static void SetSlotFiltersForTesting(bool on) { slotFiltersOn_ = on; }
  static bool SlotFiltersOn() { return slotFiltersOn_; }

 private:
  friend class CRecordPass;
  // Each returns a file error's cause (0 = none) instead of showing it, so
  // the caller can let go of its locks first.
  int WriteLocked(CRecord& record, bool* written);
  int ReadLocked(int slot, CRecord& record);
  // The slot's bytes as they stand, with its lock held; a slot past the end
  // gives none.
  int ReadSlotLocked(int slot, std::vector<uint8_t>& bytes);
  // ReplaceNumber's two halves.
  Update ReplaceUsedLocked(int32_t nummer, const std::vector<uint8_t>& expected, const std::vector<uint8_t>& target);
  Update AppendNumbered(int32_t nummer, const std::vector<uint8_t>& target);
  // One move of a compaction, with both slots locked; false stops it.
  bool MoveLocked(int from, int to, bool* moved, int* cause);
  // The next free number, with the append lock held; 0 when none could be
  // taken.
  int32_t TakeNumberLocked(int64_t atLeast);
  // The counter's next number (rebuilt from the file when it is missing or
  // damaged), 0 when it cannot be had; the counter file stays open.
  int64_t ReadCounterLocked(platform::File& counter);
  bool WriteCounterLocked(platform::File& counter, int64_t next);
  // Makes the next number at least `atLeast`, taking none.
  bool RaiseCounterLocked(int64_t atLeast);
  // The highest number in any slot, free ones included.
  int64_t HighestNumber(bool* failed);
  // With numbers on: gives a used record without a number the next one.
  bool NumberNewRecord(CRecord& record);
  CRecordPass& OwnPass();

  std::string fileName_;
  int recordSize_ = 0;
  uint32_t controlSize_ = 0;
  int bufferSize_ = 0;
  int openCount_ = 0;
  platform::File file_;
  unsigned lockTimeoutMs_ = kLockTimeoutMs;
  std::string counterFileName_;
  IRecordWriteObserver* observer_ = nullptr;
  bool countFailed_ = false;  // a record count could not be taken

  std::unique_ptr<CRecordPass> ownPass_;
  bool ownPassFailed_ = false;
  static bool slotFiltersOn_;
};

template <typename Filter>
bool CRecordPass::NextIf(CRecord& record, Filter&& couldMatch) {
  const uint8_t* slot = nullptr;
  int count = 0;
  const size_t size = static_cast<size_t>(file_.GetRecordSize());
  const bool filtersOn = CRecordFile::SlotFiltersOn();
  while ((count = Run(&slot)) > 0) {
    int i = 0;
    // Any non-zero first byte is a used slot, as for the full pass.
    while (i < count && !(slot[0] != 0 && (!filtersOn || couldMatch(slot)))) {
      ++i;
      slot += size;
    }
    Skip(i);
    if (i < count) {
      Decode(record);
      return true;
    }
  }
  return false;
}

template <typename Filter>
bool CRecordFile::NextRecordIf(CRecord& record, Filter&& couldMatch) {
  CRecordPass& pass = OwnPass();
  if (pass.NextIf(record, std::forward<Filter>(couldMatch))) return true;
  ownPassFailed_ = pass.Failed();
  ownPass_.reset();
  return false;
}

// A record file kept in memory, laid out like a file on disk.
class CMemRecordFile {
 public:
  static constexpr int kGrowBytes = 1024;
  static constexpr int kPrototypeBytes = 1024;

  void Clear();
  bool Append(CRecord& record);
  bool ReadAt(int slot, CRecord& record) const;
  bool WriteRecord(CRecord& record);
  bool NextRecord(CRecord& record);
  // The next NextRecord starts at the first slot again.
  void Rewind() { position_ = 0; }
  int GetRecordCount() const;
  int GetRecordSize() const { return recordSize_; }

 private:
  bool MeasureSize(CRecord& record);
  bool ReadSlot(int slot, CRecord& record) const;

  std::vector<uint8_t> data_;
  size_t length_ = 0;
  int recordSize_ = 0;
  int position_ = 0;
};
