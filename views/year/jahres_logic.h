#pragma once
// What the year page computes without a window: its header, the marks of
// the twelve months from the files (appointments in their group colour,
// address-book birthdays and special days in the colour of group 4), the
// red holiday numbers and where each month goes on the printed page.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "geometry/rect.h"

namespace yearpage {

constexpr int kMonths = 12;

// The header bar text: `format` (string 160) with the year before, the
// year and the year after.
std::string HeaderText(int year, const std::string& format);

// The header bar's parts; a click outside them is kNone.
enum HeaderPart { kNone = -1, kPrevious = 0, kTitle = 1, kNext = 2 };
int YearAfterHeaderClick(int year, int part);

// One mark on a day of a month of the year.
struct DayMark {
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  uint32_t colour = 0;
};
// The days an appointment from `beginn` to `ende` covers in the year, each
// month's days cut to the month's length; none when it misses the year.
void AddRangeMarks(const CDatum& beginn, const CDatum& ende, int year, uint32_t colour, std::vector<DayMark>& out);
// Every mark of the year from one pass over each source, in this order:
// appointments, address-book birthdays, special days whose date's year is
// not after the year. The group table is read afresh.
std::vector<DayMark> YearMarks(int year);
// The shown holidays of the year (their month and day; colour unused).
std::vector<DayMark> YearHolidays(int year);

// The printed year on one page: month i in row i / 4 and column i % 4 of the
// printable area, the column narrowed by `letterWidth` on each side; the
// rectangle's bottom is the row's.
geo::Rect PrintMonthRect(const geo::Rect& area, int letterWidth, int month0);

}  // namespace yearpage
