#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

class SystemClock : public IClock {
 public:
  LocalTime Now() const override {
    LocalTime t;
#ifdef _WIN32
    SYSTEMTIME st;
    GetLocalTime(&st);
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
#else
    // Converting to local time is costly and record defaults ask for today
    // once per record in a pass: convert once per second and thread.
    thread_local std::time_t cachedSecond = -1;
    thread_local LocalTime cached;
    std::time_t now = std::time(nullptr);
    if (now == cachedSecond) return cached;
    std::tm tm{};
    localtime_r(&now, &tm);
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    cached = t;
    cachedSecond = now;
#endif
    return t;
  }
};

const SystemClock kSystemClock;
std::atomic<const IClock*> g_clock{&kSystemClock};

}  // namespace

LocalTime Now() { return g_clock.load()->Now(); }

const IClock* SetClock(const IClock* clock) {
  const IClock* previous = g_clock.exchange(clock ? clock : &kSystemClock);
  return previous == &kSystemClock ? nullptr : previous;
}

unsigned long long MonotonicMs() {
  using namespace std::chrono;
  return static_cast<unsigned long long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
