#include "storage/record_file.h"

#include <algorithm>
#include <deque>
#include <new>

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
  record.Init();
  record.Dnr = slot;
  record.Exchange(buffer);
  record.Stand = Checksum(bytes.data(), bytes.size());
}

}  // namespace

bool CRecordFile::slotFiltersOn_ = true;

CRecordFile::~CRecordFile() { file_.Close(); }

bool CRecordFile::Init(CRecord& prototype, int bufferSize, const std::string& fileName, uint32_t controlSize) {
  fileName_ = fileName;
  controlSize_ = controlSize;
  bufferSize_ = bufferSize;
  prototype.Init();
  CRecordBuffer buffer;
  if (bufferSize <= 0 || !buffer.Allocate(static_cast<size_t>(bufferSize), CRecordBuffer::kWrite)) {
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
      std::copy(out.Data(), out.Data() + out.UsedLength(), bytes.begin());
      record.Stand = Checksum(bytes.data(), bytes.size());
    }
  }
  bool unlocked = UnlockRange(offset, size);
  Close();
  return unlocked;
}

bool CRecordFile::WriteRecord(CRecord& record) {
  if (recordSize_ <= 0 || record.Dnr < 0 || !Open()) return false;
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(record.Dnr) * size;
  if (!LockRange(offset, size)) {
    Close();
    return false;
  }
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
  const bool ok = WriteLocked(record);
  // The result says whether the record is on the disk; a failed unlock has
  // shown its box.
  UnlockRange(offset, size);
  Close();
  return ok;
}

bool CRecordFile::WriteLocked(CRecord& record) {
  if (!record.IsValid() && !record.Repair()) return false;
  CRecordBuffer buffer;
  if (!buffer.Allocate(static_cast<size_t>(recordSize_), CRecordBuffer::kWrite)) return false;
  record.Exchange(buffer);
  const uint64_t offset = static_cast<uint64_t>(record.Dnr) * static_cast<uint64_t>(recordSize_);
  int cause = file_.WriteAt(offset, buffer.Data(), buffer.UsedLength());
  if (cause != platform::kCauseNone) {
    ReportDiskError(GetFilePath(), cause);
    return false;
  }
  // A second write of the same object compares with what it wrote itself.
  record.Stand = buffer.UsedLength() == static_cast<size_t>(recordSize_) ? Checksum(buffer.Data(), buffer.UsedLength()) : 0;
  return true;
}

bool CRecordFile::ReadLocked(int slot, CRecord& record) {
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  std::vector<uint8_t> bytes(size, 0);
  size_t got = 0;
  int cause = file_.ReadAt(static_cast<uint64_t>(slot) * size, bytes.data(), bytes.size(), &got);
  if (cause != platform::kCauseNone) {
    ReportDiskError(GetFilePath(), cause);
    return false;
  }
  DecodeSlot(slot, bytes, record);
  if (!record.IsValid()) record.Repair();
  return true;
}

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
  if (ReadLocked(slot, record)) {
    result = !change(record) ? Update::kDeclined : WriteLocked(record) ? Update::kWritten : Update::kFailed;
  }
  // The result says what is on the disk; a failed unlock has shown its box.
  UnlockRange(offset, size);
  Close();
  return result;
}

bool CRecordFile::AddRecord(CRecord& record) {
  if (recordSize_ <= 0 || !Open()) return false;
  // The count is taken under the append lock: another process appending at
  // the same moment waits instead of taking the same slot.
  if (!LockRange(kAppendLockOffset, 1)) {
    Close();
    return false;
  }
  countFailed_ = false;
  record.Dnr = GetRecordCount();
  record.Belegt = 1;
  // Without the count the new record would land on the first slot.
  bool ok = !countFailed_ && WriteRecord(record);
  // A failed append leaves no piece of the record behind; nobody else
  // appends while this process holds the append lock.
  if (!ok && !countFailed_) file_.SetLength(static_cast<uint64_t>(record.Dnr) * static_cast<uint64_t>(recordSize_));
  UnlockRange(kAppendLockOffset, 1);
  Close();
  return ok;
}

bool CRecordFile::LoadCache(int firstSlot, int count) {
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t offset = static_cast<uint64_t>(firstSlot) * size;
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  cacheCount_ = 0;
  if (!LockRange(offset, bytes)) return false;
  size_t got = 0;
  int cause = file_.ReadAt(offset, cache_.data(), static_cast<size_t>(bytes), &got);
  if (cause != platform::kCauseNone) {
    file_.Unlock(offset, bytes);
    return false;
  }
  // A short last slot reads as zeros after its end.
  if (got < bytes) std::fill(cache_.begin() + static_cast<std::ptrdiff_t>(got),
                             cache_.begin() + static_cast<std::ptrdiff_t>(bytes), uint8_t(0));
  if (!UnlockRange(offset, bytes)) return false;
  cacheFirst_ = firstSlot;
  cacheCount_ = count;
  return true;
}

bool CRecordFile::NextRecord(CRecord& record, bool includeFree) {
  const uint8_t* slot = nullptr;
  while (PassRun(&slot) > 0) {
    if (DecodePassSlot(record) || includeFree) return true;
  }
  return false;
}

int CRecordFile::PassRun(const uint8_t** first) {
  if (!passActive_) {
    if (recordSize_ <= 0 || !Open()) return 0;
    passActive_ = true;
    passComplete_ = false;
    passSlot_ = 0;
    passLength_ = GetRecordCount();
    cacheCapacity_ = std::max(1, kCacheBytes / recordSize_);
    cacheFirst_ = 0;
    cacheCount_ = 0;
    stopRequested_ = false;
    progressStarted_ = false;
    progressPosition_ = -1;
    try {
      cache_.assign(static_cast<size_t>(cacheCapacity_) * static_cast<size_t>(recordSize_), 0);
    } catch (const std::bad_alloc&) {
      EndPass();
      return 0;
    }
    IProgressDisplay* display = GetProgressDisplay();
    if (display && !display->IsBusy()) {
      display->Start(passLength_);
      progressStarted_ = true;
    }
  }
  if (!stopRequested_ && passSlot_ >= passLength_) passComplete_ = true;
  if (stopRequested_ || passComplete_) {
    EndPass();
    return 0;
  }
  if (passSlot_ < cacheFirst_ || passSlot_ >= cacheFirst_ + cacheCount_) {
    if (!LoadCache(passSlot_, std::min(cacheCapacity_, passLength_ - passSlot_))) {
      EndPass();
      return 0;
    }
  }
  *first = cache_.data() + static_cast<size_t>(passSlot_ - cacheFirst_) * static_cast<size_t>(recordSize_);
  return cacheFirst_ + cacheCount_ - passSlot_;
}

bool CRecordFile::DecodePassSlot(CRecord& record) {
  readBuffer_.Attach(cache_.data() + static_cast<size_t>(passSlot_ - cacheFirst_) * static_cast<size_t>(recordSize_),
                     static_cast<size_t>(recordSize_));
  record.Init();
  record.Dnr = passSlot_;
  record.Exchange(readBuffer_);
  // Any non-zero first byte is a used slot, as for ReadAt: a damaged byte
  // must not hide the record from every pass; the repair stores 1 again.
  const bool used = record.Belegt != 0;
  if (used && !record.IsValid()) {
    record.Repair();
    WriteRecord(record);
  }
  ShowPassProgress(passSlot_);
  ++passSlot_;
  return used;
}

void CRecordFile::SkipPassSlots(int count) {
  if (count <= 0) return;
  passSlot_ += count;
  ShowPassProgress(passSlot_ - 1);
}

void CRecordFile::ShowPassProgress(int slot) {
  if (!progressStarted_ || passLength_ <= 0) return;
  const int position = static_cast<int>(static_cast<int64_t>(slot) * 100 / passLength_ / 5);
  if (position != progressPosition_) {
    progressPosition_ = position;
    GetProgressDisplay()->SetPosition(position);
  }
}

bool CRecordFile::EndPass() {
  cache_.clear();
  cache_.shrink_to_fit();
  cacheCount_ = 0;
  cacheFirst_ = 0;
  passActive_ = false;
  passSlot_ = 0;
  stopRequested_ = false;
  Close();
  if (progressStarted_) {
    progressStarted_ = false;
    if (IProgressDisplay* display = GetProgressDisplay()) display->End();
  }
  return false;
}

bool CRecordFile::MoveLocked(int from, int to, bool* moved) {
  *moved = false;
  const uint64_t size = static_cast<uint64_t>(recordSize_);
  const uint64_t source = static_cast<uint64_t>(from) * size;
  const uint64_t target = static_cast<uint64_t>(to) * size;
  if (!LockRange(target, size)) return false;
  if (!LockRange(source, size)) {
    UnlockRange(target, size);
    return false;
  }
  // The pass read both slots a moment ago; another process may have changed
  // or deleted the record since, so it is read again under the locks.
  std::vector<uint8_t> bytes(size, 0);
  uint8_t targetBelegt = 1;
  size_t got = 0, gotTarget = 0;
  int readCause = file_.ReadAt(source, bytes.data(), bytes.size(), &got);
  if (readCause == platform::kCauseNone) readCause = file_.ReadAt(target, &targetBelegt, 1, &gotTarget);
  // A read error, unlike a target someone else took meanwhile, is the disk's.
  if (readCause != platform::kCauseNone) ReportDiskError(GetFilePath(), readCause);
  bool ok = readCause == platform::kCauseNone && gotTarget == 1 && targetBelegt == 0;
  if (ok && got == bytes.size() && bytes[0] != 0) {
    const uint8_t frei = 0;
    int cause = file_.WriteAt(target, bytes.data(), bytes.size());
    if (cause == platform::kCauseNone) cause = file_.WriteAt(source, &frei, 1);
    if (cause == platform::kCauseNone) {
      *moved = true;
    } else {
      ReportDiskError(GetFilePath(), cause);
      ok = false;
      // The record must stay exactly once. The target was free under our
      // lock, so while the source still holds the record the copy (whole,
      // torn or not written at all) gives way; a source that reads as freed
      // means the record now lives at the target.
      uint8_t sourceBelegt = 1;
      size_t gotSource = 0;
      if (file_.ReadAt(source, &sourceBelegt, 1, &gotSource) == platform::kCauseNone && gotSource == 1) {
        if (sourceBelegt != 0) {
          file_.WriteAt(target, &frei, 1);
        } else {
          *moved = true;
        }
      }
    }
  }
  if (!UnlockRange(source, size)) ok = false;
  if (!UnlockRange(target, size)) ok = false;
  return ok;
}

bool CRecordFile::Compact(CRecord& work) {
  if (recordSize_ <= 0 || !Open()) return false;
  if (!file_.TryLock(kCompactLockOffset, 1)) {
    Close();
    return false;
  }
  std::deque<int> freeSlots;  // ascending: new entries are always the highest slot so far
  int newLength = 0;
  bool ok = true;
  countFailed_ = false;
  while (NextRecord(work, true)) {
    const int d = work.Dnr;
    if (work.Belegt == 0) {
      if (freeSlots.size() < static_cast<size_t>(kCompactListSize)) freeSlots.push_back(d);
      continue;
    }
    if (freeSlots.empty()) {
      newLength = d + 1;
      continue;
    }
    const int c = freeSlots.front();
    bool moved = false;
    if (!MoveLocked(d, c, &moved)) {
      ok = false;
      StopIteration();
      continue;
    }
    if (!moved) {
      // Deleted since the pass read it: one more free slot.
      if (freeSlots.size() < static_cast<size_t>(kCompactListSize)) freeSlots.push_back(d);
      continue;
    }
    freeSlots.pop_front();
    freeSlots.push_back(d);
    newLength = c + 1;
  }
  // Cut the file only after a complete pass, and only when no other process
  // appended meanwhile (its record would lie beyond the cut).
  if (ok && passComplete_ && !countFailed_) {
    if (LockRange(kAppendLockOffset, 1)) {
      const int count = GetRecordCount();
      if (countFailed_) {
        ok = false;
      } else if (count == passLength_) {
        ok = SetRecordCount(newLength);
      }
      UnlockRange(kAppendLockOffset, 1);
    } else {
      ok = false;
    }
  } else {
    ok = false;
  }
  UnlockRange(kCompactLockOffset, 1);
  Close();
  return ok;
}

bool CRecordFile::SetRecordCount(int count) {
  if (recordSize_ <= 0 || count < 0 || !Open()) return false;
  const int cause = file_.SetLength(static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize_));
  Close();
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return cause == platform::kCauseNone;
}
