#pragma once
// The month on a printed page: the title, six week rows of seven cells with
// their day-number bands and up to four lines each. Draws on any device
// context (printer page or memory bitmap); the caller runs the print job.
#include <windows.h>

#include <array>
#include <string>

#include "views/month/month_grid_logic.h"

namespace monthgrid {

struct PrintedMonth {
  const MonthEntry* entries = nullptr;
  int count = 0;
  CDatum month;       // any day of the month shown
  CDatum today;       // printed in bold
  int scroll = 0;     // the first week row printed
  std::array<std::string, kDaysPerWeek> weekdayNames;  // Monday to Sunday
  std::string overflowText;                            // "Weitere..."
};

// The geometry the page was drawn with.
PrintGeometry DrawPrintedMonth(HDC dc, const RECT& page, const PrintedMonth& month);

}  // namespace monthgrid
