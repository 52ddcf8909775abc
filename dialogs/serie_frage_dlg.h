#pragma once
// The question on changing, deleting or marking done one occurrence of a
// series: "Nur diesen Termin", "Alle Termine der Serie", "Diesen und alle
// folgenden" (not for done) or "Abbrechen", which is the default.
#include <windows.h>

#include "toolkit/bg_dlg.h"
#include "views/common/serien_frage_logic.h"

class CSerieFrageDlg : public CBgDlg {
 public:
  explicit CSerieFrageDlg(SerienAktion aktion, HWND parent = nullptr);

  // The answer; false after "Abbrechen" or Escape.
  static bool Ask(SerienAktion aktion, SerienUmfang& umfang, HWND parent);
  // The button of an answer, the answer of a button (false for any other).
  static int ButtonFor(SerienUmfang umfang);
  static bool UmfangFor(int button, SerienUmfang& umfang);

 protected:
  BOOL OnInitDialog() override;
  // Enter presses the default button; OK is never one.
  void OnOK() override {}

 private:
  void OnAntwort(UINT id);

  SerienAktion aktion_;
};
