#pragma once
// What the day list ("Tagesliste") decides without a window: the date it
// lists, its title, the times of a new appointment and what a double click
// on the list starts.
#include <array>
#include <cstdint>
#include <string>

#include "calendar/datum.h"

struct CAgendaEintrag;

namespace daylist {

// Holidays stand out in red boxes here; everything else keeps the colour
// the agenda gives it.
constexpr uint32_t kFeiertagBox = 0x0000FF;
uint32_t BoxColour(const CAgendaEintrag& entry);

// The date asked for, or today when none was given (the year page without a
// selected day).
CDatum ListDate(const CDatum& requested, const CDatum& today);

// "Freitag 01.05.2026": the weekday name (Monday first) and the date.
using WeekdayNames = std::array<std::string, 7>;
std::string Title(const CDatum& date, const WeekdayNames& names);

// A new appointment starts at the setting "TerminBegin" (minutes after
// midnight) and lasts 30 minutes; one that would run past midnight ends at
// 23:59 so that it never ends before it starts.
struct NewTimes {
  CZeit start;
  CZeit end;
};
NewTimes NewAppointmentTimes(int terminBeginMinutes);

// A double click on the list edits the selected entry, or starts a new
// appointment when none is selected.
enum class ListOpen { kNew, kChange };
ListOpen DoubleClickAction(int selectedEntry);

}  // namespace daylist
