// Compaction: records move into the free slots in front of them, each with
// both slots locked, and the file is cut after a complete pass.
#include "storage/record_file.h"

#include <deque>
#include <vector>

#include "storage/disk_error.h"
#include "storage/record.h"

bool CRecordFile::MoveLocked(int from, int to, bool* moved, int* cause) {
  *moved = false;
  *cause = platform::kCauseNone;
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
  if (readCause != platform::kCauseNone) *cause = readCause;
  bool ok = readCause == platform::kCauseNone && gotTarget == 1 && targetBelegt == 0;
  if (ok && got == bytes.size() && bytes[0] != 0) {
    const uint8_t frei = 0;
    int writeCause = file_.WriteAt(target, bytes.data(), bytes.size());
    if (writeCause == platform::kCauseNone) writeCause = file_.WriteAt(source, &frei, 1);
    if (writeCause == platform::kCauseNone) {
      *moved = true;
    } else {
      *cause = writeCause;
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
  int cause = platform::kCauseNone;  // told after the locks are gone
  CRecordPass pass(*this);
  while (pass.Next(work, true)) {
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
    if (!MoveLocked(d, c, &moved, &cause)) {
      ok = false;
      pass.Stop();
      break;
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
  if (ok && pass.Complete()) {
    if (LockRange(kAppendLockOffset, 1)) {
      countFailed_ = false;
      const int count = GetRecordCount();
      if (countFailed_) {
        ok = false;
      } else if (count == pass.Length()) {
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
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return ok;
}

bool CRecordFile::SetRecordCount(int count) {
  if (recordSize_ <= 0 || count < 0 || !Open()) return false;
  const int cause = file_.SetLength(static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize_));
  Close();
  if (cause != platform::kCauseNone) ReportDiskError(GetFilePath(), cause);
  return cause == platform::kCauseNone;
}
