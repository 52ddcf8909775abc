#pragma once
// The special-day dialog "Besonderer Tag": occasion, date, name or text and
// an optional next reminder date of one yearly occasion.
#include <windows.h>

#include "dialogs/eingabe_dlg.h"
#include "dialogs/spezial_day_edit_logic.h"

class CSpezialDay;

class CSpezialDayEditDlg : public CEingabeDlg {
 public:
  explicit CSpezialDayEditDlg(HWND parent = nullptr);

  void LoadFrom(const CSpezialDay& day);
  void StoreTo(CSpezialDay& day) const;
  const SpezialDayEingabe& Eingabe() const { return eingabe_; }

  // 1 after OK (the record holds the new values; the caller writes it), 0
  // after Cancel.
  static int Edit(CSpezialDay& day, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnDatumWaehlen();
  void OnErinnerungWaehlen();
  void OnErinnernGeklickt();
  void OnAnlassGewechselt();
  void ApplyEnabling();
  void ApplyDatumLabel(int anlass);

  SpezialDayEingabe eingabe_;
};
