#pragma once
// A flat file of fixed-size slots, one record per slot, no header. Shared
// with other processes through byte-range locks around every slot access.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "storage/record_buffer.h"

class CRecord;

class CRecordFile {
 public:
  static constexpr int kCacheBytes = 262144;
  static constexpr unsigned kLockRetryMs = 500;
  static constexpr unsigned kLockTimeoutMs = 5000;
  static constexpr int kCompactListSize = 10000;
  // Appenders serialise on this byte, far beyond any slot, so two processes
  // never take the same new slot.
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
  enum class Update { kWritten, kDeclined, kFailed };
  Update UpdateAt(int slot, CRecord& record, const std::function<bool(CRecord&)>& change);
  bool NextRecord(CRecord& record, bool includeFree);
  // A pass over the used slots that decodes only those the filter lets
  // through. The filter sees a slot's raw bytes (GetRecordSize() of them)
  // before anything is decoded and must let through every record the caller
  // could want, damaged ones included: a slot it turns down is neither
  // decoded nor repaired (the next pass that decodes it repairs it). It runs
  // inline over the run cache, so it should be a few compares.
  template <typename Filter>
  bool NextRecordIf(CRecord& record, Filter&& couldMatch);
  void StopIteration() { stopRequested_ = true; }
  bool Compact(CRecord& work);
  bool SetRecordCount(int count);

  bool LockRange(uint64_t position, uint64_t count);
  bool UnlockRange(uint64_t position, uint64_t count);

  // Tests: how long a lock is retried.
  void SetLockTimeoutForTesting(unsigned ms) { lockTimeoutMs_ = ms; }
  // Tests: off, NextRecordIf lets every used slot through, so a selecting
  // pass can be compared with the pass that decodes everything.
  static void SetSlotFiltersForTesting(bool on) { slotFiltersOn_ = on; }

 private:
  bool WriteLocked(CRecord& record);
  bool ReadLocked(int slot, CRecord& record);
  // One move of a compaction, with both slots locked; false stops it.
  bool MoveLocked(int from, int to, bool* moved);
  bool LoadCache(int firstSlot, int count);
  bool EndPass();
  // Starts the pass when none runs and brings the slot at the pass position
  // into the cache. Returns how many slots from there stand in the cache
  // (first: the first of them); 0 when the pass has ended.
  int PassRun(const uint8_t** first);
  // Decodes the slot at the pass position into record, repairs a damaged
  // used one, and moves on by one. True for a used slot.
  bool DecodePassSlot(CRecord& record);
  // Moves the pass position on by count slots without decoding them.
  void SkipPassSlots(int count);
  void ShowPassProgress(int slot);

  std::string fileName_;
  int recordSize_ = 0;
  uint32_t controlSize_ = 0;
  int bufferSize_ = 0;
  int openCount_ = 0;
  platform::File file_;
  unsigned lockTimeoutMs_ = kLockTimeoutMs;

  // Sequential pass.
  std::vector<uint8_t> cache_;
  int cacheFirst_ = 0;
  int cacheCount_ = 0;
  int cacheCapacity_ = 0;
  bool passActive_ = false;
  int passSlot_ = 0;
  int passLength_ = 0;
  bool stopRequested_ = false;
  bool passComplete_ = false;  // the last pass reached the end of the file
  bool countFailed_ = false;   // a record count could not be taken
  bool progressStarted_ = false;
  int progressPosition_ = -1;
  CRecordBuffer readBuffer_;
  static bool slotFiltersOn_;
};

template <typename Filter>
bool CRecordFile::NextRecordIf(CRecord& record, Filter&& couldMatch) {
  const uint8_t* slot = nullptr;
  int count = 0;
  while ((count = PassRun(&slot)) > 0) {
    const size_t size = static_cast<size_t>(recordSize_);
    const bool filtersOn = slotFiltersOn_;
    int i = 0;
    // Any non-zero first byte is a used slot, as for the full pass.
    while (i < count && !(slot[0] != 0 && (!filtersOn || couldMatch(slot)))) {
      ++i;
      slot += size;
    }
    SkipPassSlots(i);
    if (i < count) {
      DecodePassSlot(record);
      return true;
    }
  }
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
