#pragma once
// Walks a file failure over every step of an operation: one run without a
// fault counts the steps of each kind, then one run per step fails exactly
// that step (writes that grow a file also fail after writing half).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "storage/disk_error.h"
#include "tests/support/test_support.h"

struct FaultOperation {
  std::string name;
  // Writes of this operation grow a file, where a full disk can stop one
  // part-way; overwrites in place cannot run out of space.
  bool growsFiles = false;
  std::function<void()> prepare;      // the files as they stand before
  std::function<bool()> run;          // what the caller is told: success
  std::function<void(bool ok)> check; // the files against what was told
};

inline int FaultCause(platform::FileStep step) {
  switch (step) {
    case platform::FileStep::kOpen: return platform::kCauseAccessDenied;
    case platform::FileStep::kWrite: return platform::kCauseDiskFull;
    case platform::FileStep::kUnlock: return platform::kCauseLockViolation;
    case platform::FileStep::kLength: return platform::kCauseBadSeek;
    case platform::FileStep::kReplace: return platform::kCauseSharingViolation;
    default: return platform::kCauseHardIO;
  }
}

// Whether the disk-error box for `cause` was shown (any path).
inline bool ShowedDiskError(const RecordingUi& ui, int cause) {
  const std::string prefix = DiskErrorMessage("", cause);
  for (const std::string& m : ui.messages)
    if (m.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

// A lock that cannot be taken is a lock held elsewhere: the operation fails
// without the disk-error box (the described timeout). Every other failed
// step shows the box with its cause.
inline void WalkFaults(const FaultOperation& op, RecordingUi& ui) {
  using platform::FileStep;
  SCOPED_TRACE(op.name);
  platform::FileFaultScope faults;
  int counts[static_cast<int>(FileStep::kKinds)] = {};
  {
    SCOPED_TRACE("without a fault");
    op.prepare();
    ui.messages.clear();
    faults.Reset();
    const bool ok = op.run();
    for (int k = 0; k < static_cast<int>(FileStep::kKinds); ++k) counts[k] = faults.Count(static_cast<FileStep>(k));
    faults.Reset();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    op.check(ok);
  }
  EXPECT_GT(counts[static_cast<int>(FileStep::kWrite)], 0) << "the operation writes";
  for (int k = 0; k < static_cast<int>(FileStep::kKinds); ++k) {
    const FileStep step = static_cast<FileStep>(k);
    for (int n = 1; n <= counts[k]; ++n) {
      for (int torn = 0; torn < (step == FileStep::kWrite && op.growsFiles ? 2 : 1); ++torn) {
        SCOPED_TRACE(std::string(platform::FileStepName(step)) + " step " + std::to_string(n) + " of " +
                     std::to_string(counts[k]) + (torn ? ", half written" : ""));
        op.prepare();
        ui.messages.clear();
        const int cause = FaultCause(step);
        faults.Arm(step, n, cause, torn != 0);
        const bool ok = op.run();
        const bool fired = faults.Fired();
        faults.Reset();
        ASSERT_TRUE(fired) << "the step did not come again";
        if (step != FileStep::kLock) {
          EXPECT_TRUE(ShowedDiskError(ui, cause)) << "silent failure; " << ui.messages.size() << " messages";
        }
        const size_t shown = ui.messages.size();
        op.check(ok);
        EXPECT_EQ(ui.messages.size(), shown) << "reading afterwards: " << ui.messages.back();
      }
    }
  }
}
