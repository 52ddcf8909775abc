#pragma once
// What the month page decides without a window: the header bar, the month
// reached through it, which records a month shows, the date of a new
// appointment and what a double click on the grid opens.
#include <string>

#include "calendar/datum.h"

namespace monthpage {

// "< Februar 2024|<center>März 2024|April 2024 >": the month before, the
// page's month and the month after, each with its year. Empty for an empty
// date.
std::string HeaderText(const CDatum& pageDate);

// The header bar's parts.
enum HeaderPart { kHeaderPrevious = 0, kHeaderTitle = 1, kHeaderNext = 2 };
// The page date after a click on a part: one month back or forward with the
// day number kept as stored, so 31 January goes to February (showing the
// 29th) and on to 31 March; unchanged for the title.
CDatum DateAfterHeaderClick(const CDatum& pageDate, int part);

// Month number month + 12 * year; 0 for the empty date.
long MonthIndex(const CDatum& date);
// Whether an item from `beginn` to `ende` shows in the month of `pageDate`:
// it starts in or before that month and ends in or after it.
bool CoversMonth(const CDatum& beginn, const CDatum& ende, const CDatum& pageDate);
// Whether a special day dated `datum` shows on the page: in the page's month
// and not later than the page date.
bool SpezialDayShown(const CDatum& datum, const CDatum& pageDate);

// A new appointment goes on the selected date, or on the first of the
// page's month when no date is selected.
CDatum NewAppointmentDate(const CDatum& selected, const CDatum& pageDate);

// What a double click on the grid opens.
enum class GridOpen {
  kChange,         // the entry's record in its dialog (posted to the page)
  kDayList,        // the day list of the selected date (posted to the page)
  kDayListOfDate,  // the shared date becomes the selected one; the day list
                   // command goes to the main window
  kNew,            // a new appointment on the selected date
};
// selectedEntry: the entry at the selected line, -1 for none, overflowMark
// for "Weitere..."; nummer: that entry's stable number; band: the click hit
// the day-number band.
GridOpen DoubleClickAction(int selectedEntry, int overflowMark, int nummer, bool band);

}  // namespace monthpage
