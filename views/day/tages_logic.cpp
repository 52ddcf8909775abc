/*
 * Turns dates, times, tasks and control sizes into what the day page shows, without a window or
 * kept state. The header text embeds the print title, and a click on one of its parts comes back
 * here to be turned into a date at most one day away. Both task filters refuse finished tasks and
 * differ in the date they compare with.
 */
#include "views/day/tages_logic.h"

#include <algorithm>
#include <cstdio>

#include "calendar/aufgabe.h"
#include "views/common/list_logic.h"

namespace daypage {

namespace {

std::string Format(const char* format, const std::string& a, int day, const char* month, int year) {
  char buffer[160];
  std::snprintf(buffer, sizeof(buffer), format, a.c_str(), day, month, year);
  return buffer;
}

}  // namespace

std::string HeaderText(const CDatum& date, const WeekdayNames& names) {
  const int weekday = date.GetWeekday();
  if (weekday < 0) return std::string();
  // Adding 6 rather than subtracting 1 keeps the index from going negative: Monday, 0, gives 6,
  // which is Sunday.
  const std::string& before = names[static_cast<size_t>((weekday + 6) % 7)];
  const std::string& after = names[static_cast<size_t>((weekday + 1) % 7)];
  return "< " + before + "|<center>" + PrintTitle(date, names) + "|" + after + " >";
}

std::string PrintTitle(const CDatum& date, const WeekdayNames& names) {
  const int weekday = date.GetWeekday();
  if (weekday < 0) return std::string();
  return Format("%s, %d %s %04d", names[static_cast<size_t>(weekday)], date.GetDay(), MonthName(date.GetMonth()),
                date.GetYear());
}

CDatum DateAfterHeaderClick(const CDatum& pageDate, int part) {
  CDatum date = pageDate;
  if (part == kHeaderPrevious) date.SubtractDays(1);
  if (part == kHeaderNext) date.AddDays(1);
  return date;
}

NewTimes NewAppointmentTimes(int selectedRow, const CZeit& now) {
  NewTimes t;
  if (selectedRow >= 0 && selectedRow < 48) {
    // Two rows make an hour: row 17 gives hour 8 and, being odd, minute 30.
    t.start.Set(selectedRow / 2, selectedRow % 2 ? 30 : 0);
  } else {
    t.start.Set(now.IsNone() ? 0 : now.GetHour(), now.GetMinute() >= 30 ? 30 : 0);
  }
  t.end = t.start;
  t.end.AddMinutes(30);
  // Row 47 starts at 23:30, so its end reaches midnight and reads as 0 minutes; 23:59 keeps the
  // end after the start.
  if (t.end.GetMinutes() == 0) t.end.Set(23, 59);
  return t;
}

bool TaskListedAtOpening(const CAufgabe& task, const CDatum& today) {
  return !task.Erledigt && (task.AnzeigenAb.IsEmpty() || task.AnzeigenAb <= today);
}

bool TaskListedAfterEdit(const CAufgabe& task, const CDatum& pageDate) {
  return !task.Erledigt && (task.AnzeigenAb.IsEmpty() || task.AnzeigenAb <= pageDate);
}

std::string TaskRowText(const CAufgabe& task) {
  std::string text;
  if (!task.Erledigt) text += "<b>";
  if (task.Wichtig) text += "<red>";
  return text + lists::CellLiteral(task.GetName());
}

PageRects LayoutPage(const PageRects& scaled, int calendarWidth, int calendarHeight) {
  PageRects r;
  r.calendar.right = scaled.calendar.right;
  r.calendar.top = scaled.calendar.top;
  r.calendar.left = r.calendar.right - std::max(0, calendarWidth);
  r.calendar.bottom = r.calendar.top + std::max(0, calendarHeight);

  r.dayView = scaled.dayView;
  // With the calendar's left edge at 320 the day view ends at 312; the maximum stops its width
  // from going negative in a narrow window.
  r.dayView.right = std::max(r.dayView.left, r.calendar.left - kLayoutGap);

  r.header.left = r.dayView.left;
  r.header.right = r.dayView.right;
  r.header.top = std::min(scaled.header.top, r.dayView.top);
  r.header.bottom = r.dayView.top;

  r.tasks.left = r.calendar.left;
  r.tasks.right = r.calendar.right;
  r.tasks.top = r.calendar.bottom + kLayoutGap;
  r.tasks.bottom = std::max(r.tasks.top, r.dayView.bottom);
  return r;
}

}  // namespace daypage
