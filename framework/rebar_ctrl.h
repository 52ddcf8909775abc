#pragma once
// The rebar (band container) at the top of a frame.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/ids.h"
#include "framework/window.h"

namespace fw {

class CReBarCtrl : public CWnd {
 public:
  static constexpr DWORD kDefaultStyle =
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CCS_TOP | RBS_BANDBORDERS;

  bool Create(HWND parent, DWORD style = kDefaultStyle, UINT id = ids::kRebar);
  // Puts the window into a new band at the end, sized to the window (a
  // toolbar to all its buttons).
  bool AddBar(HWND child, UINT bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP, const std::string& text = {});
  bool DeleteBand(int index);
  int GetBandCount() const;
  // Band that holds the window, -1 for none.
  int FindBand(HWND child) const;
  bool ShowBand(int index, bool show);
  int GetBarHeight() const;
};

}  // namespace fw
