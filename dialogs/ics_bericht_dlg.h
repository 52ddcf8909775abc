#pragma once
// The report of an iCalendar import: the file's name, how many entries came in
// new, changed, unchanged or were skipped, and the notes on what could not
// be taken over as it was.
#include <windows.h>

#include <string>

#include "calendar/ics_austausch.h"
#include "dialogs/eingabe_dlg.h"

class CIcsBerichtDlg : public CEingabeDlg {
 public:
  // The notes listed; the rest is told by one line.
  static constexpr size_t kHinweiseHoechstens = 500;

  CIcsBerichtDlg(const CIcsImportBericht& bericht, const std::string& datei, HWND parent = nullptr);

  static void Show(const CIcsImportBericht& bericht, const std::string& datei, HWND parent);

 protected:
  BOOL OnInitDialog() override;

 private:
  const CIcsImportBericht& bericht_;
  std::string datei_;
};
