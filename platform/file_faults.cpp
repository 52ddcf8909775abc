/*
 * Keeps the counters and the armed failure behind the hooked file calls. While a FileFaultScope
 * lives, FileFault sends those calls to Hit, which counts them by kind and answers with 0 or the
 * armed cause. The state is global, so the scope object holds nothing itself.
 */
#include "platform/file_faults.h"

namespace platform {

namespace file_faults {

std::atomic<bool> g_active{false};

namespace {

// kKinds comes last in FileStep, so its value is the number of real steps; a new step must go
// before it.
constexpr int kKinds = static_cast<int>(FileStep::kKinds);
std::atomic<int> g_counts[kKinds];
std::atomic<int> g_armedStep{-1};
std::atomic<int> g_armedN{0};
std::atomic<int> g_cause{0};
std::atomic<bool> g_partial{false};
std::atomic<bool> g_fired{false};

void ResetCounts() {
  for (auto& c : g_counts) c.store(0);
  g_fired.store(false);
}

}  // namespace

int Hit(FileStep step, bool* partial) {
  const int k = static_cast<int>(step);
  const int n = g_counts[k].fetch_add(1) + 1;
  // Equality lets a single call fail: with n = 3, calls 1 and 2 pass, 3 fails and 4 passes again.
  // The cause must not be 0, which callers take as "go on".
  if (g_armedStep.load() != k || n != g_armedN.load()) return 0;
  g_fired.store(true);
  if (partial) *partial = g_partial.load();
  return g_cause.load();
}

}  // namespace file_faults

using namespace file_faults;

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::kOpen: return "open";
    case FileStep::kWrite: return "write";
    case FileStep::kLock: return "lock";
    case FileStep::kUnlock: return "unlock";
    case FileStep::kLength: return "length";
    case FileStep::kReplace: return "replace";
    default: return "?";
  }
}

FileFaultScope::FileFaultScope() {
  Reset();
  g_active.store(true);
}

FileFaultScope::~FileFaultScope() {
  g_active.store(false);
  g_armedStep.store(-1);
}

void FileFaultScope::Arm(FileStep step, int n, int cause, bool partial) {
  ResetCounts();
  g_armedN.store(n);
  g_cause.store(cause);
  g_partial.store(partial);
  // Stored last, so the step is not armed before its number, cause and partial flag are in place.
  g_armedStep.store(static_cast<int>(step));
}

void FileFaultScope::Reset() {
  g_armedStep.store(-1);
  ResetCounts();
}

int FileFaultScope::Count(FileStep step) const { return g_counts[static_cast<int>(step)].load(); }

bool FileFaultScope::Fired() const { return g_fired.load(); }

}  // namespace platform
