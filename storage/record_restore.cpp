// Raw reads and writes of a record by its stable number: how a change is
// taken back or made again, byte for byte, after checking under the lock
// that the file still holds what the change left.
#include "platform/file.h"
#include "storage/disk_error.h"
#include "storage/record_file.h"

int CRecordFile::ReadNumber(int32_t nummer, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // A compaction may move the record between the search and the read.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int slot = FindNumber(nummer);
    if (slot < 0) return slot;
    if (!Open()) return -2;
    const uint64_t size = static_cast<uint64_t>(recordSize_);
    if (!LockRange(static_cast<uint64_t>(slot) * size, size)) {
      Close();
      return -2;
    }
    const int cause = ReadSlotLocked(slot, bytes);
    UnlockRange(static_cast<uint64_t>(slot) * size, size);
    Close();
    if (cause != platform::kCauseNone) {
      ReportDiskError(GetFilePath(), cause);
      bytes.clear();
      return -2;
    }
    if (!bytes.empty() && bytes[0] != 0 && NummerOfSlot(bytes.data()) == nummer) return slot;
  }
  bytes.clear();
  return -1;
}

CRecordFile::Update CRecordFile::ReplaceNumber(int32_t nummer, const std::vector<uint8_t>& expected,
                                               const std::vector<uint8_t>& target) {
  const size_t size = static_cast<size_t>(recordSize_);
  if (nummer <= 0 || recordSize_ < 5) return Update::kFailed;
  // Both sides must be whole slots of this very record.
  for (const std::vector<uint8_t>* side : {&expected, &target}) {
    if (!side->empty() && (side->size() != size || (*side)[0] == 0 || NummerOfSlot(side->data()) != nummer))
      return Update::kFailed;
  }
  if (expected.empty()) return target.empty() ? Update::kDeclined : AppendNumbered(nummer, target);
  return ReplaceUsedLocked(nummer, expected, target);
}

CRecordFile::Update CRecordFile::ReplaceUsedLocked(int32_t nummer, const std::vector<uint8_t>& expected,
                                                   const std::vector<uint8_t>& target) {
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int slot = FindNumber(nummer);
    if (slot == -2) return Update::kFailed;
    if (slot < 0) return Update::kDeclined;
    if (!Open()) return Update::kFailed;
    const uint64_t offset = static_cast<uint64_t>(slot) * size;
    if (!LockRange(offset, size)) {
      Close();
      return Update::kFailed;
    }
    std::vector<uint8_t> now;
    int cause = ReadSlotLocked(slot, now);
    Update result = Update::kFailed;
    bool moved = false;
    if (cause == platform::kCauseNone) {
      if (now.empty() || now[0] == 0 || NummerOfSlot(now.data()) != nummer) {
        moved = true;
      } else if (now != expected) {
        result = Update::kDeclined;
      } else {
        // Freed as a delete leaves it: the bytes stay, the first says free.
        std::vector<uint8_t> bytes = target.empty() ? expected : target;
        if (target.empty()) bytes[0] = 0;
        cause = file_.WriteAt(offset, bytes.data(), bytes.size());
        if (cause == platform::kCauseNone) result = Update::kWritten;
      }
    }
    UnlockRange(offset, size);
    Close();
    if (cause != platform::kCauseNone) {
      ReportDiskError(GetFilePath(), cause);
      return Update::kFailed;
    }
    if (!moved) return result;
  }
  return Update::kDeclined;
}

CRecordFile::Update CRecordFile::AppendNumbered(int32_t nummer, const std::vector<uint8_t>& target) {
  if (!Open()) return Update::kFailed;
  // Under the append lock nobody else appends, so the search and the append
  // see the same file; only an append could bring the number back.
  if (!LockRange(kAppendLockOffset, 1)) {
    Close();
    return Update::kFailed;
  }
  Update result = Update::kFailed;
  int cause = platform::kCauseNone;
  const int found = FindNumber(nummer);
  if (found >= 0) {
    result = Update::kDeclined;
  } else if (found == -1 && (!NumbersEnabled() || RaiseCounterLocked(static_cast<int64_t>(nummer) + 1))) {
    countFailed_ = false;
    const int slot = GetRecordCount();
    const uint64_t size = static_cast<uint64_t>(recordSize_);
    const uint64_t offset = static_cast<uint64_t>(slot) * size;
    if (!countFailed_ && LockRange(offset, size)) {
      cause = file_.WriteAt(offset, target.data(), target.size());
      if (cause == platform::kCauseNone) {
        result = Update::kWritten;
      } else {
        file_.SetLength(offset);
      }
      UnlockRange(offset, size);
    }
  }
  UnlockRange(kAppendLockOffset, 1);
  Close();
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return result;
}
