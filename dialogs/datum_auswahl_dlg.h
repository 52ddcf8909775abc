#pragma once
// The date picker: one month calendar; a click on a day takes that day and
// closes the dialog at once.
#include <windows.h>

#include "calendar/datum.h"
#include "framework/dialog.h"

class CDatumAuswahlDlg : public fw::CDialog {
 public:
  explicit CDatumAuswahlDlg(HWND parent = nullptr);

  // Empty at construction.
  const CDatum& GetDatum() const { return datum_; }
  void SetDatum(const CDatum& datum) { datum_ = datum; }

 protected:
  // Shows the date (today when it is empty, not before 1990).
  BOOL OnInitDialog() override;
  // Enter: the date stays as it was unless the user moved the calendar's
  // selection with the keys; then that day is taken.
  void OnOK() override;

 private:
  void OnSelect(NMHDR& header, LRESULT& result);
  bool CurrentSelection(CDatum& day) const;
  void FitToCalendar(HWND calendar);

  CDatum datum_;
  CDatum shown_;
};

// Opens the picker on the date; true and the picked date in `date` after OK,
// false and the date untouched otherwise.
bool PickDate(CDatum& date, HWND parent);
