/*
 * Works out the month page's dates, header text and double-click choices from plain values, with
 * no window and no state. Header text and header clicks use the same month shift, so the month
 * named at either end is the one a click leads to. The page asks the two visibility checks whether
 * a changed entry still belongs in its grid.
 */
#include "views/month/monats_logic.h"

#include <cstdio>

namespace monthpage {

namespace {

// The same day number in the month `delta` months away. The stored day is
// kept even where the month is shorter; CDatum reads it clamped.
CDatum ShiftMonths(const CDatum& date, int delta) {
  if (date.IsEmpty()) return date;
  // Counts months from zero so that years carry over: January 2004 is 24048, one less is 24047,
  // which divides into year 2003 and remainder 11, December.
  long index = date.GetMonth() - 1 + 12L * date.GetYear() + delta;
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  CDatum shifted;
  // Beyond the calendar's years the page stays where it is.
  if (year < 0 || year > 2100) return date;
  // Day, month and year sit in bits 0, 8 and 16 upwards. Using the stored day lets 31 January
  // reach 31 March by way of February.
  const uint32_t packed = static_cast<uint32_t>(date.GetStoredDay()) | static_cast<uint32_t>(month) << 8 |
                          static_cast<uint32_t>(year) << 16;
  if (!shifted.Unpack(packed)) return date;
  return shifted;
}

std::string MonthYear(const CDatum& date) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%s %04d", MonthName(date.GetMonth()), date.GetYear());
  return buffer;
}

}  // namespace

std::string HeaderText(const CDatum& pageDate) {
  if (pageDate.IsEmpty()) return std::string();
  return "< " + MonthYear(ShiftMonths(pageDate, -1)) + "|<center>" + MonthYear(pageDate) + "|" +
         MonthYear(ShiftMonths(pageDate, 1)) + " >";
}

CDatum DateAfterHeaderClick(const CDatum& pageDate, int part) {
  if (part == kHeaderPrevious) return ShiftMonths(pageDate, -1);
  if (part == kHeaderNext) return ShiftMonths(pageDate, 1);
  return pageDate;
}

// Meant for comparing: December 2003 gives 24048 and January 2004 gives 24049, so neighbouring
// months differ by one across a year's end.
long MonthIndex(const CDatum& date) { return date.IsEmpty() ? 0 : date.GetMonth() + 12L * date.GetYear(); }

bool CoversMonth(const CDatum& beginn, const CDatum& ende, const CDatum& pageDate) {
  if (beginn.IsEmpty() || ende.IsEmpty() || pageDate.IsEmpty()) return false;
  const long month = MonthIndex(pageDate);
  return MonthIndex(beginn) <= month && MonthIndex(ende) >= month;
}

bool SpezialDayShown(const CDatum& datum, const CDatum& pageDate) {
  // Compares full dates, so on a page dated 12 May 2004 a day from 20 May 1960 shows and one from
  // 12 May 2005 does not.
  return !datum.IsEmpty() && !pageDate.IsEmpty() && datum.GetMonth() == pageDate.GetMonth() && datum <= pageDate;
}

CDatum NewAppointmentDate(const CDatum& selected, const CDatum& pageDate) {
  if (!selected.IsEmpty()) return selected;
  return CDatum(1, pageDate.GetMonth(), pageDate.GetYear());
}

GridOpen DoubleClickAction(int selectedEntry, int overflowMark, int nummer, bool band) {
  // Tested before the sign check, so the overflow line is never taken for an entry or for empty
  // space.
  if (selectedEntry == overflowMark) return GridOpen::kDayListOfDate;
  if (selectedEntry >= 0) return nummer >= 0 ? GridOpen::kChange : GridOpen::kDayList;
  return band ? GridOpen::kDayListOfDate : GridOpen::kNew;
}

}  // namespace monthpage
