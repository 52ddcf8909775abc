#pragma once
// A local date and time of day as the clock reports it.

namespace platform {

struct LocalTime {
  int year = 0;
  int month = 0;   // 1-12
  int day = 0;     // 1-31
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
};

}  // namespace platform
