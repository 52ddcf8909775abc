/*
 * Holds the day list's decisions as functions of their arguments, with no window and no stored
 * state. Unusable input gets a fallback: an empty date, a start time outside the day or a negative
 * entry index each lead to a defined result.
 */
#include "dialogs/day_list_logic.h"

#include "calendar/agenda.h"

namespace daylist {

namespace {
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kLength = 30;
}  // namespace

uint32_t BoxColour(const CAgendaEintrag& entry) {
  // Of the automatic entries only the address-book birthdays carry a symbol.
  const bool feiertag = entry.Art == agenda::kAutomatisch && entry.Symbol == agenda::kKeinSymbol;
  return feiertag ? kFeiertagBox : entry.BoxFarbe;
}

CDatum ListDate(const CDatum& requested, const CDatum& today) { return requested.IsEmpty() ? today : requested; }

std::string Title(const CDatum& date, const WeekdayNames& names) {
  const int weekday = date.GetWeekday();
  // A negative weekday must not reach the array index below; the title is then empty.
  if (weekday < 0) return std::string();
  return names[static_cast<size_t>(weekday)] + " " + date.Format();
}

NewTimes NewAppointmentTimes(int terminBeginMinutes) {
  int start = terminBeginMinutes;
  // Valid starts are 0 to 1439. A setting of -5 or 1440 falls back to 480, which is 08:00.
  if (start < 0 || start >= kMinutesPerDay) start = 8 * 60;
  NewTimes t;
  t.start.Set(start / 60, start % 60);
  // 600 gives 630, or 10:30. 1410 + 30 is 1440 and no longer below the limit, so the end becomes
  // 1439.
  const int end = start + kLength < kMinutesPerDay ? start + kLength : kMinutesPerDay - 1;
  t.end.Set(end / 60, end % 60);
  return t;
}

ListOpen DoubleClickAction(int selectedEntry) { return selectedEntry < 0 ? ListOpen::kNew : ListOpen::kChange; }

}  // namespace daylist
