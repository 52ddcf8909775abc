#pragma once
// A drop-down list of named colours; rows are drawn as in CColorList.
#include <windows.h>

#include <string>

#include "framework/combo_box.h"

class CColorBox : public fw::CComboBox {
 public:
  // At the position, never sorted; the colour becomes the row's item data.
  // Returns the row, or -1.
  int InsertItem(int index, const std::string& text, COLORREF colour);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
};
