#pragma once
// Base of the pages: a CResizeDlg in the page theme (outer fill, theme
// colour panel where control 7900 currently is) with its prefixed buttons
// bound to toolkit controls.
#include <windows.h>

#include <vector>

#include "toolkit/bg_picture.h"
#include "toolkit/resize_dlg.h"

class CBgPageDlg : public CResizeDlg {
 public:
  explicit CBgPageDlg(UINT templateId);
  explicit CBgPageDlg(std::vector<BYTE> memoryTemplate);

  const CBgPicture& Picture() const { return picture_; }

 protected:
  void BindPageControls() override;
  bool OnEraseBkgnd(HDC dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  CBgPicture picture_;
};
