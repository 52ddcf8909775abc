#pragma once
// Live heap bytes of the process, to show that a pass does not grow with
// the file.
#include <cstddef>

namespace alloc_counter {
size_t LiveBytes();
size_t PeakBytes();
void ResetPeak();
}  // namespace alloc_counter
