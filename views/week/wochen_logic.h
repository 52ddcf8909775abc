#pragma once
// What the week page computes without a window: its Monday, the week
// number and header, the day titles, which day list has the focus, the
// entries of the seven days from the files, the day lists glued together
// after a resize and the places of the days on the printed page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/datum.h"
#include "geometry/rect.h"

namespace weekpage {

constexpr int kDays = 7;
using DayRects = std::array<geo::Rect, kDays>;
using WeekdayNames = std::array<std::string, kDays>;

// The Monday of the week that holds the date (empty for an empty date).
CDatum MondayOf(const CDatum& date);
// The ISO 8601 week number of the week starting on `monday`.
int WeekNumber(const CDatum& monday);
// The header bar text: `format` (string 163) filled with the week number,
// Monday's day and month, Sunday's day, month and year.
std::string HeaderText(const CDatum& monday, const std::string& format);
// "Donnerstag, 1.4": the title of a day list.
std::string DayTitle(const std::string& weekday, const CDatum& date);

// The header bar's parts; a click outside them is kNone.
enum HeaderPart { kNone = -1, kPrevious = 0, kTitle = 1, kNext = 2 };
// Monday after a click on a part.
CDatum MondayAfterHeaderClick(const CDatum& monday, int part);

// Index 0..6 of the focused day: the control numbers first + 1 .. first + 6
// are Tuesday to Sunday; anything else counts as Monday.
int FocusedDay(int focusedControlId, int firstDayControlId);

// Where an appointment from `beginn` to `ende` shows in the week: the first
// and last day index; false when it misses the week (or lacks a date).
bool DaysOfRange(const CDatum& beginn, const CDatum& ende, const CDatum& monday, int& first, int& last);
// Where a yearly date (birthday, special day) falls in the week: its day and
// month in Monday's year, or in Sunday's when the week runs into a new year
// and the date's month is Sunday's (29 February on the 28th in other
// years). -1 when that day is not in the week.
int DayOfYearly(const CDatum& date, const CDatum& monday);

// One entry of a day list.
struct WeekEntry {
  int day = 0;  // 0 Monday .. 6 Sunday
  CAgendaEintrag entry;
};
// Everything the week shows, from one pass over each source, in the order
// the lists are filled: shown holidays of Monday's year, appointments
// (each on every day it covers), address-book birthdays, special days
// (also those whose date lies in a later year). The group table is read
// afresh.
std::vector<WeekEntry> WeekEntries(const CDatum& monday);

// The day lists after the page scaled them (`scaled`), glued to each other
// and to the header bar: Monday to Wednesday under the bar side by side up to
// its right edge; Thursday, Friday and Saturday under Monday, Friday right of
// Thursday; Saturday and Sunday right of Friday, Sunday under Saturday up to
// the bar's right edge. Every other edge stays.
DayRects GlueDays(const DayRects& scaled, const geo::Rect& header);

// The printed week in the printable area of width W and height H: Monday
// to Wednesday in the upper half, W / 3 each; Thursday and Friday in the
// first two thirds of the lower half; Saturday in the last third from H / 2
// to H / 2 + H / 4, Sunday below it.
DayRects PrintRects(const geo::Rect& area);

// The heading of the printed week: `format` (string 232) filled with the
// week number and Monday's and Sunday's dates, "11.05." and "17.05.2026",
// Monday's with its year too when the week runs into a new year.
std::string PrintHeading(const CDatum& monday, const std::string& format);

// The printed page: the heading in a band `headingHeight` high at the top
// of the area (a text line and half a line below it), the days in the rest.
struct PrintedWeek {
  geo::Rect heading;
  DayRects days;
};
PrintedWeek PrintLayout(const geo::Rect& area, int headingHeight);

}  // namespace weekpage
