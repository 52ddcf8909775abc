/*
 * Answers the local time through an exchangeable clock pointer that starts at the system clock,
 * and wraps the standard library's steady clock and sleep.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/system_time.h"

namespace platform {
namespace {

class SystemClock : public IClock {
 public:
  LocalTime Now() const override { return SystemLocalTime(); }
};

const SystemClock kSystemClock;
std::atomic<const IClock*> g_clock{&kSystemClock};

}  // namespace

LocalTime Now() { return g_clock.load()->Now(); }

const IClock* SetClock(const IClock* clock) {
  // Null is replaced before the exchange, so g_clock never holds null and Now can call through it
  // unchecked.
  const IClock* previous = g_clock.exchange(clock ? clock : &kSystemClock);
  // Reporting the system clock as null lets a caller hand the result straight back to SetClock.
  return previous == &kSystemClock ? nullptr : previous;
}

unsigned long long MonotonicMs() {
  using namespace std::chrono;
  return static_cast<unsigned long long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
