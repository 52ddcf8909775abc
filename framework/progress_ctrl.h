#pragma once
// The progress bar.
#include "framework/window.h"

namespace fw {

class CProgressCtrl : public CWnd {
 public:
  // PBS_SMOOTH in the style draws a continuous bar.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  void SetRange(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // Returns the previous position.
  int SetPos(int pos);
  int GetPos() const;
};

}  // namespace fw
