#pragma once
// A list box of named colours, one per row: a swatch of the row's colour
// (its item data) and the name. The template gives it the owner-drawn-fixed
// and has-strings styles.
#include <windows.h>

#include <string>

#include "framework/list_box.h"

class CColorList : public fw::CListBox {
 public:
  // At the position, never sorted; the colour becomes the row's item data.
  // Returns the row, or -1.
  int InsertItem(int index, const std::string& text, COLORREF colour);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
};

// Shared with CColorBox: the swatch of a row rectangle, and one row drawn.
RECT ColorSwatchRect(const RECT& row);
void DrawColorRow(const DRAWITEMSTRUCT& dis, const std::string& text);
