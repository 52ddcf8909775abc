#pragma once
// What the day page computes without a window: the header bar and print
// titles, the times of a new appointment, which tasks the task list holds
// and how the page's controls share its area after a resize.
#include <array>
#include <string>

#include "calendar/datum.h"
#include "views/day/day_layout_logic.h"

class CAufgabe;

namespace daypage {

// Weekday names Monday to Sunday, as the string table gives them.
using WeekdayNames = std::array<std::string, 7>;

// "< Donnerstag|<center>Freitag, 12 März 2004|Samstag >": the weekday
// before, the date, the weekday after (Sunday before Monday, Monday after
// Sunday). Empty for an empty date.
std::string HeaderText(const CDatum& date, const WeekdayNames& names);
// "Freitag, 12 März 2004": the document name of the printed day.
std::string PrintTitle(const CDatum& date, const WeekdayNames& names);

// The header bar's parts.
enum HeaderPart { kHeaderPrevious = 0, kHeaderTitle = 1, kHeaderNext = 2 };
// The page date after a click on a part (unchanged for the title or none).
CDatum DateAfterHeaderClick(const CDatum& pageDate, int part);

struct NewTimes {
  CZeit start;
  CZeit end;
};
// A new appointment starts at the selected half-hour row (0..47) or, with
// no row, at `now` rounded down to the half hour; it lasts 30 minutes, and
// one that would end at midnight ends at 23:59.
NewTimes NewAppointmentTimes(int selectedRow, const CZeit& now);

// The task list holds open tasks shown from today on (an empty show-from
// date shows at once).
bool TaskListedAtOpening(const CAufgabe& task, const CDatum& today);
// A task created or changed on the page stays listed unless it is done or
// shown only from a date after the page date.
bool TaskListedAfterEdit(const CAufgabe& task, const CDatum& pageDate);
// The row text: bold while open, red when important, then the name as typed.
std::string TaskRowText(const CAufgabe& task);

// The page's controls after the page base scaled them (`scaled`) and the
// small calendar's own size: the calendar keeps its top-right corner and
// takes its size; the day view keeps left, top and bottom and ends 8 pixels
// left of the calendar; the header bar spans the day view and ends at its
// top; the task list runs from 8 pixels below the calendar down to the day
// view's bottom, as wide as the calendar.
struct PageRects {
  geo::Rect dayView;
  geo::Rect header;
  geo::Rect calendar;
  geo::Rect tasks;
};
constexpr int kLayoutGap = 8;
PageRects LayoutPage(const PageRects& scaled, int calendarWidth, int calendarHeight);

}  // namespace daypage
