/*
 * Keeps one process-wide date in a function-local static, which starts empty and is filled when
 * first asked.
 */
#include "calendar/current_date.h"

namespace {
CDatum& SharedDate() {
  static CDatum current;
  return current;
}
}  // namespace

void ClearCurrentDate() { SharedDate().Clear(); }

CDatum CurrentDate(const CDatum& set) {
  CDatum& current = SharedDate();
  if (!set.IsEmpty()) {
    current = set;
  } else if (current.IsEmpty()) {
    current.SetToday();
  }
  return current;
}
