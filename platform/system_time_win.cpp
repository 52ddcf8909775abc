#include "platform/system_time.h"

#include <windows.h>

namespace platform {
namespace {

// Converting to local time is costly (the time zone is asked for every
// time) and record defaults ask for today once per record in a pass, so a
// conversion serves for a quarter of a second. Shared by all threads under
// a slim lock: thread-local storage is emulated, and slow, in this build.
SRWLOCK g_lock = SRWLOCK_INIT;
ULONGLONG g_quarter = ~0ull;
LocalTime g_cached;

LocalTime Convert() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  LocalTime t;
  t.year = st.wYear;
  t.month = st.wMonth;
  t.day = st.wDay;
  t.hour = st.wHour;
  t.minute = st.wMinute;
  t.second = st.wSecond;
  return t;
}

}  // namespace

LocalTime SystemLocalTime() {
  const ULONGLONG quarter = GetTickCount64() / 250;
  AcquireSRWLockShared(&g_lock);
  const bool fresh = g_quarter == quarter;
  const LocalTime cached = g_cached;
  ReleaseSRWLockShared(&g_lock);
  if (fresh) return cached;
  const LocalTime t = Convert();
  AcquireSRWLockExclusive(&g_lock);
  g_cached = t;
  g_quarter = quarter;
  ReleaseSRWLockExclusive(&g_lock);
  return t;
}

}  // namespace platform
