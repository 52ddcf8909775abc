#pragma once
// The task dialog "Aufgabe": text, importance, note, show-from and due date
// and the done flag of one task.
#include <windows.h>

#include "dialogs/aufgabe_edit_logic.h"
#include "dialogs/eingabe_dlg.h"

class CAufgabe;

class CAufgabeEditDlg : public CEingabeDlg {
 public:
  explicit CAufgabeEditDlg(HWND parent = nullptr);

  void LoadFrom(const CAufgabe& aufgabe);
  void StoreTo(CAufgabe& aufgabe) const;
  const AufgabeEingabe& Eingabe() const { return eingabe_; }

  // 1 after OK (the record holds the new values; the caller writes it), 0
  // after Cancel.
  static int Edit(CAufgabe& aufgabe, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnAnzeigenAbWaehlen();
  void OnErledigenBisWaehlen();

  AufgabeEingabe eingabe_;
};
