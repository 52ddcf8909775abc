#pragma once
// The year page (page 4): twelve small month calendars of one year under a
// header bar that steps the year. Days with an appointment, an address-book
// birthday or a special day are marked (in the conflict colour where marks
// of different colours meet), shown holidays have red numbers. A double
// click on a day opens its day list; the year prints on one page.
#include <windows.h>

#include <array>

#include "calendar/datum.h"
#include "printing/print_device.h"
#include "views/common/entry_editors.h"
#include "views/common/navigation_page.h"
#include "views/year/jahres_logic.h"

class CLinkButtonCtrl;
class CSmallLumidarCtrl;

class CJahresDlg : public CNavigationPage {
 public:
  void Step(int direction) override;
  static constexpr int kPageNumber = 4;

  // The year of the shared current date; today selected.
  CJahresDlg();

  // Opens the day list; without it the double click opens nothing.
  void SetEntryEditors(IEntryEditors* editors) { editors_ = editors; }
  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  int Year() const { return year_; }
  const CDatum& SelectedDate() const { return selected_; }
  // Shows and marks another year; false (nothing changes) for a year the
  // calendars cannot show.
  bool ShowYear(int year);
  // Marks the year again from the files (also after the settings changed).
  void MarkYear();
  void OnSettingsChanged() override { MarkYear(); }
  // The marks from the files again; the selected day stays.
  void Refresh() override { MarkYear(); }

  CSmallLumidarCtrl* Calendar(int month0) const { return calendars_[static_cast<size_t>(month0)]; }
  CLinkButtonCtrl* HeaderBar() const { return header_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnHeaderClicked();
  void OnCalendarDoubleClicked();
  void OnDayList();
  void OnPrint();
  LRESULT OnDayClicked(WPARAM wParam, LPARAM);
  HWND DialogOwner() const;
  void WriteHeader();

  int year_ = 0;
  CDatum selected_;
  // Bound to the template; they delete themselves with their windows.
  std::array<CSmallLumidarCtrl*, yearpage::kMonths> calendars_{};
  CLinkButtonCtrl* header_ = nullptr;
  IEntryEditors* editors_ = nullptr;
  printing::DeviceFactory printDevice_;
};
