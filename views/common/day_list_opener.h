#pragma once
// How a page opens the day list of a date: the dialog lives above the
// views, so the shell hands it to the pages that open it. The dialog writes
// its changes itself; the result tells whether it added, changed or deleted
// a record, so that the page renews what it shows.
#include <windows.h>

class CDatum;

class IDayListOpener {
 public:
  virtual ~IDayListOpener() = default;
  virtual bool ShowDayList(const CDatum& date, HWND owner) = 0;
};
