/*
 * Turns the Windows dynamic time zone record into a LocalZone, giving yearly rules only when both
 * changes of the year can be expressed as such.
 */
#include <windows.h>

#include <cwchar>

#include "platform/local_zone.h"
#include "platform/wide.h"

namespace platform {

namespace {

ZoneChange ChangeOf(const SYSTEMTIME& t) {
  ZoneChange c;
  // An absolute date (wYear set) has no yearly rule to offer.
  if (t.wMonth == 0 || t.wYear != 0) return c;
  c.month = t.wMonth;
  c.week = t.wDay;
  c.weekday = t.wDayOfWeek;
  c.hour = t.wHour;
  c.minute = t.wMinute;
  return c;
}

}  // namespace

LocalZone SystemZone() {
  LocalZone zone;
  DYNAMIC_TIME_ZONE_INFORMATION info = {};
  if (GetDynamicTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return zone;
  zone.name = Utf8(info.TimeZoneKeyName, wcsnlen(info.TimeZoneKeyName, 128));
  if (zone.name.empty()) zone.name = Utf8(info.StandardName, wcsnlen(info.StandardName, 32));
  zone.hasRules = true;
  // Windows counts both biases from Bias, LocalZone counts daylight from standard time. With Bias
  // -60, StandardBias 0 and DaylightBias -60, both results are -60, so 12:00 in summer is 10:00
  // UTC.
  zone.bias = info.Bias + info.StandardBias;
  zone.daylightBias = info.DaylightBias - info.StandardBias;
  if (!info.DynamicDaylightTimeDisabled && info.DaylightDate.wMonth != 0 && info.StandardDate.wMonth != 0) {
    zone.daylightStart = ChangeOf(info.DaylightDate);
    zone.standardStart = ChangeOf(info.StandardDate);
    // One change without the other is no usable rule, so both are cleared.
    if (zone.daylightStart.month == 0 || zone.standardStart.month == 0) zone.daylightStart = zone.standardStart = {};
  }
  return zone;
}

}  // namespace platform
