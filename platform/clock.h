#pragma once
// The local clock. Everything that asks for "today" or "now" goes through
// here, so tests and the command-line companion can stand in a fixed time.

#include "platform/local_time.h"

namespace platform {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalTime Now() const = 0;
};

// The current local time from the installed clock (the system clock unless
// a test or the companion installed another one).
LocalTime Now();

// Installs a clock; nullptr restores the system clock. The caller keeps
// ownership and must keep it alive while installed. Returns the clock that
// was installed before (nullptr for the system clock).
const IClock* SetClock(const IClock* clock);

// A clock that always answers the time it was given.
class FixedClock : public IClock {
 public:
  FixedClock() = default;
  explicit FixedClock(const LocalTime& t) : time_(t) {}
  void Set(const LocalTime& t) { time_ = t; }
  LocalTime Now() const override { return time_; }

 private:
  LocalTime time_;
};

// Installs a fixed clock for the lifetime of the object, then puts back the
// clock that was installed before.
class ScopedClock {
 public:
  explicit ScopedClock(const LocalTime& t) : clock_(t) { previous_ = SetClock(&clock_); }
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
  void Set(const LocalTime& t) { clock_.Set(t); }

 private:
  FixedClock clock_;
  const IClock* previous_ = nullptr;
};

// Milliseconds from a monotonic clock; for timeouts, never for dates.
unsigned long long MonotonicMs();

// Blocks the calling thread.
void SleepMs(unsigned ms);

}  // namespace platform
