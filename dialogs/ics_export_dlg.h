#pragma once
// The export dialog "Exportieren": every entry or those of a date range,
// and which kinds of entry go into the iCalendar file.
#include <windows.h>

#include <array>

#include "dialogs/eingabe_dlg.h"
#include "dialogs/ics_dialog_logic.h"
#include "toolkit/radio_box.h"

class CIcsExportDlg : public CEingabeDlg {
 public:
  explicit CIcsExportDlg(HWND parent = nullptr);

  void LoadFrom(const IcsExportEingabe& eingabe) { eingabe_ = eingabe; }
  void StoreTo(IcsExportEingabe& eingabe) const { eingabe = eingabe_; }
  const IcsExportEingabe& Eingabe() const { return eingabe_; }

  // Runs the dialog on `eingabe` (the choice of the last export): true
  // after OK with the new choice in it, false after Cancel (untouched).
  static bool Ask(IcsExportEingabe& eingabe, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnOption(UINT id);
  void OnVonWaehlen();
  void OnBisWaehlen();
  // The date fields take input only for a range.
  void ApplyEnabled();

  IcsExportEingabe eingabe_;
  // "Alle Einträge", "Nur Einträge im Zeitraum".
  std::array<CRadioBox, 2> optionen_;
};
