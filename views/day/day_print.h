#pragma once
// The day on a printed page: the title, one row per all-day entry, the 48
// half-hour rows with the hours and the timed entries in the columns of the
// grid. Draws on any device context (printer page or memory bitmap); the
// caller runs the print job around it.
#include <windows.h>

#include <string>

#include "views/common/view_style.h"
#include "views/common/day_entry.h"
#include "views/day/day_layout_logic.h"

namespace dayview {

struct PrintedDay {
  const CDayEntry* entries = nullptr;
  int count = 0;
  int columns = 1;      // of the grid's layout
  int allDayCount = 0;
  RowFlags offRows{};   // 1 outside the working hours
  CViewStyle::Colours colours;
};

// The geometry the page was drawn with.
struct PrintedPage {
  PrintMetrics metrics;
  PrintLayout layout;
};
PrintedPage DrawPrintedDay(HDC dc, const RECT& page, const std::string& title, const PrintedDay& day);

}  // namespace dayview
