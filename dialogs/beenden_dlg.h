#pragma once
// The hint shown when the close box hides the main window: the program
// stays in the notification area. It can be turned off for good, or the
// program ended right away.
#include <windows.h>

#include "toolkit/bg_dlg.h"

class CBeendenDlg : public CBgDlg {
 public:
  explicit CBeendenDlg(HWND parent = nullptr);

  // "Diesen Hinweis nicht mehr anzeigen"; read from the box only when the
  // dialog is closed with "OK".
  int HinweisAus() const { return hinweisAus_; }
  // Set by "&Jetzt beenden".
  int JetztBeenden() const { return jetztBeenden_; }

 protected:
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnJetztBeenden();

  int hinweisAus_ = 0;
  int jetztBeenden_ = 0;
};
