#pragma once
// Base of the modal dialogs: the theme colour with the background picture,
// the framed panel where the template has control 7900, and the template's
// prefixed buttons bound to toolkit controls when the dialog opens.
#include <windows.h>

#include <vector>

#include "framework/dialog.h"
#include "toolkit/bg_picture.h"

class CBgDlg : public fw::CDialog {
 public:
  explicit CBgDlg(UINT templateId, HWND parent = nullptr);
  explicit CBgDlg(std::vector<BYTE> memoryTemplate, HWND parent = nullptr);

  // The panel in client coordinates; empty without control 7900.
  const RECT& FrameRect() const { return frame_; }
  const CBgPicture& Picture() const { return picture_; }

 protected:
  // Fills the template's fixed drop-down items, binds the controls, then
  // loads the fields (so data exchange finds the bound controls). Derived
  // dialogs call it first and then take over their own controls.
  BOOL OnInitDialog() override;
  bool OnEraseBkgnd(HDC dc) override;
  void OnDestroy() override;

 private:
  CBgPicture picture_;
  RECT frame_{};
};
