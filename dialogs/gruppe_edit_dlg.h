#pragma once
// Name and colour of one appointment group; the colour is chosen in the
// platform's colour dialog and shown in a sample box.
#include <windows.h>

#include <string>

#include "toolkit/bg_dlg.h"
#include "toolkit/caption_box.h"

class CGruppeEditDlg : public CBgDlg {
 public:
  explicit CGruppeEditDlg(HWND parent = nullptr);

  // Set before DoModal, read after OK. The name keeps at most 40 characters.
  void SetName(const std::string& utf8) { name_ = utf8; }
  const std::string& GetName() const { return name_; }
  void SetFarbe(COLORREF colour) { farbe_ = colour; }  // white at construction
  COLORREF GetFarbe() const { return farbe_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(fw::CDataExchange& dx) override;
  // The platform's colour dialog, fully opened on `colour`; true and the
  // chosen colour in `colour` after OK.
  virtual bool ChooseColour(COLORREF& colour);
  // A name the group file cannot hold keeps the dialog open.
  void OnOK() override;
  // Markup text, MB_* flags; the pressed button. Tests replace it.
  virtual int ShowMessage(const std::string& markup, UINT flags);

 private:
  void OnFarbeAendern();
  void UpdateSample();

  std::string name_;
  COLORREF farbe_ = RGB(255, 255, 255);
  CCaptionBox sample_;
};
