#pragma once
// The rule dialog "Wiederholung" of an appointment: frequency and interval,
// the weekdays of a weekly rule, the three ways of a monthly one, the end,
// and a summary that follows every change.
#include <windows.h>

#include <array>

#include "calendar/datum.h"
#include "calendar/serien_regel.h"
#include "dialogs/eingabe_dlg.h"
#include "dialogs/serie_logic.h"
#include "toolkit/radio_box.h"

class CSerieDlg : public CEingabeDlg {
 public:
  // The rule of a series starting on `start` (a valid date).
  CSerieDlg(const CSerienRegel& regel, const CDatum& start, HWND parent = nullptr);

  // After OK the rule the values make; after "Keine Wiederholung" a rule
  // that is not set.
  const CSerienRegel& Regel() const { return regel_; }
  const SerienEingabe& Eingabe() const { return eingabe_; }

  // Runs the dialog: true after OK or "Keine Wiederholung" with `regel`
  // holding the choice, false after Cancel (`regel` untouched).
  static bool Edit(CSerienRegel& regel, const CDatum& start, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnKeineWiederholung();
  void OnTaktGewechselt();
  void OnOption(UINT id);
  void OnGeaendert();
  void OnBisWaehlen();
  void ApplyVisibility();
  void ShowVorschau();
  void WriteOptions();
  CRadioBox& Option(int id);

  CDatum start_;
  SerienEingabe eingabe_;
  CSerienRegel regel_;
  // The monthly ways and the ends, in the order of their ids.
  std::array<CRadioBox, 3> monatsArten_;
  std::array<CRadioBox, 3> enden_;
  // Reading for the summary shows no message and moves no focus.
  bool leise_ = false;
  // The fields are loaded: before, a change notice comes from loading them
  // and must not read the fields not loaded yet.
  bool geladen_ = false;
};
