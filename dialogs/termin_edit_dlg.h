#pragma once
// The appointment dialog "Termin": kind, dates and times, its repeat rule,
// text, group, done flag and an optional reminder of one appointment.
#include <windows.h>

#include "dialogs/eingabe_dlg.h"
#include "dialogs/termin_edit_logic.h"
#include "toolkit/color_box.h"

class CTermin;

class CTerminEditDlg : public CEingabeDlg {
 public:
  explicit CTerminEditDlg(HWND parent = nullptr);

  // Copies the appointment into the dialog (before DoModal) and the
  // dialog's values back into it (after OK).
  void LoadFrom(const CTermin& termin);
  void StoreTo(CTermin& termin) const;
  const TerminEingabe& Eingabe() const { return eingabe_; }
  // One occurrence of a series changed alone (after LoadFrom): the rule is
  // shown, its button disabled, and the record is stored without it.
  void LockRule() { eingabe_.regelGesperrt = true; }

  // Runs the dialog on the appointment: 1 after OK (the record holds the new
  // values; the caller writes it), 0 after Cancel (the record is untouched).
  static int Edit(CTermin& termin, HWND parent, bool regelAenderbar = true);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void ApplyVisibility();
  void OnArtGewechselt();
  void OnErinnernGeklickt();
  void OnFeldVerlassen();
  void OnBeginnWaehlen();
  void OnEndeWaehlen();
  void OnErinnerungWaehlen();
  void OnWiederholung();
  void ShowRegel();
  void OnDatumWaehlen(CDatum& date);
  void OnBeginnSpin(NMHDR& header, LRESULT& result);
  void OnEndeSpin(NMHDR& header, LRESULT& result);
  void OnErinnerungSpin(NMHDR& header, LRESULT& result);
  void OnSpin(NMHDR& header, LRESULT& result, CZeit& zeit, bool aufHalbeStunde);

  TerminEingabe eingabe_;
  CColorBox gruppen_;
};
