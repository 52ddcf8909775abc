#pragma once
// The toolkit's labels draw in a wider font than the templates were laid
// out with; a label whose text would lose its last letters is widened into
// the gap before the field beside it.
#include <windows.h>

#include <initializer_list>

// Widens the label to its text, never past `limitRight` (client coordinates
// of the dialog). True when it was widened.
bool FitLabelToText(HWND label, int limitRight);

// For each (label, field) pair of the dialog: widens the label up to one
// pixel before the field's left edge.
struct LabelBeside {
  int label;
  int field;
};
void FitLabelsBeside(HWND dialog, std::initializer_list<LabelBeside> pairs);
