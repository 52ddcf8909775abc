#pragma once
// A list box whose rows carry a check box. The list needs the owner-drawn
// fixed and has-strings styles (Create adds them; a template must have
// them). The check state lives in the rows' item data, so callers do not
// use the item data themselves. A click on the box or the space bar toggles
// the row and tells the parent with the notification code kCheckChanged.
#include "framework/list_box.h"

namespace fw {

class CCheckListBox : public CListBox {
 public:
  static constexpr UINT kCheckChanged = 40;

  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  int GetCheck(int index) const;
  // 0 or 1; repaints the row.
  void SetCheck(int index, int state);
  // Width of the check box column in pixels.
  int CheckAreaWidth() const;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

 private:
  bool ToggleAt(POINT pt);
  void Toggle(int index);
};

}  // namespace fw
