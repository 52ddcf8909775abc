#pragma once
// The markup message box: the text drawn by the markup renderer on the
// theme colour and background picture, an optional system icon at the left
// and a centred row of push buttons. The dialog manager gives it the
// keyboard of any message box (Enter, Escape, Tab, access keys). Its texts
// break lines at their line ends as at "<br>", as the system's box does.
#include <windows.h>

#include <string>

#include "framework/dialog.h"
#include "plexoro/box_buttons.h"
#include "toolkit/bg_picture.h"

class CHtmlBoxDlg : public fw::CDialog {
 public:
  CHtmlBoxDlg(const std::string& markup, UINT flags, COLORREF colour, std::string picturePath, HWND owner);

 protected:
  BOOL OnInitDialog() override;
  bool OnEraseBkgnd(HDC dc) override;
  void OnDestroy() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void CreateButtons(int& rowWidth, int& buttonHeight);
  bool HasButton(int id) const;

  std::string markup_;
  UINT flags_;
  COLORREF colour_;
  std::string picturePath_;
  BoxButtons spec_;
  CBgPicture picture_;
  HICON icon_ = nullptr;
  POINT iconPos_{};
  RECT textRect_{};
};
