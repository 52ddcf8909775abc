#include "platform/system_time.h"

#include <ctime>

namespace platform {

LocalTime SystemLocalTime() {
  // Converting to local time is costly and record defaults ask for today
  // once per record in a pass: convert once per second and thread.
  thread_local std::time_t cachedSecond = -1;
  thread_local LocalTime cached;
  const std::time_t now = std::time(nullptr);
  if (now == cachedSecond) return cached;
  std::tm tm{};
  localtime_r(&now, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  cached = t;
  cachedSecond = now;
  return t;
}

}  // namespace platform
