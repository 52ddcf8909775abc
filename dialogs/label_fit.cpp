/*
 * Measures a label's text in the font it is drawn with and widens the window as far as the field
 * beside it allows. FitLabelsBeside derives that limit from the field's left edge.
 */
#include "dialogs/label_fit.h"

#include <algorithm>

#include "framework/font.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"
#include "toolkit/text_ctrl.h"

bool FitLabelToText(HWND label, int limitRight) {
  if (!label) return false;
  wchar_t buffer[256] = {};
  GetWindowTextW(label, buffer, 256);
  const CTextCtrl::Label parsed = CTextCtrl::ParseLabel(fw::Narrow(buffer));
  HDC dc = GetDC(label);
  fw::CFont font;
  // The labels' own font (see CTextCtrl).
  font.CreatePointFont("Ms Sans Serif", 8, dc, parsed.bold ? FW_BOLD : FW_NORMAL);
  SIZE text{};
  {
    // The inner block ends the selection before the device context is released.
    fw::CSelectObject selected(dc, font.Handle());
    text = fw::MeasureText(dc, parsed.text);
  }
  ReleaseDC(label, dc);
  RECT r{};
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, GetParent(label), reinterpret_cast<POINT*>(&r), 2);
  const int need = text.cx + 3;
  if (need <= r.right - r.left) return false;
  // A label from 10 to 60 with text 70 wide needs 73; a limit of 79 cuts the new edge from 83 to
  // 79.
  const int right = std::min(static_cast<int>(r.left) + need, limitRight);
  // A limit at or left of the present edge must not narrow the label.
  if (right <= r.right) return false;
  SetWindowPos(label, nullptr, 0, 0, right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void FitLabelsBeside(HWND dialog, std::initializer_list<LabelBeside> pairs) {
  for (const LabelBeside& p : pairs) {
    HWND field = GetDlgItem(dialog, p.field);
    if (!field) continue;
    RECT r{};
    GetWindowRect(field, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    FitLabelToText(GetDlgItem(dialog, p.label), r.left - 1);
  }
}
