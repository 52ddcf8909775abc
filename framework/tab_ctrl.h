#pragma once
// The tab control. Owner drawing of its tabs is reflected to DrawItem.
#include <string>

#include "framework/window.h"

namespace fw {

class CTabCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  int GetItemCount() const;
  int InsertItem(int index, const std::string& text);
  bool DeleteItem(int index);
  // At most maxChars - 1 characters.
  std::string GetItemText(int index, int maxChars = 200) const;
  bool GetItemRect(int index, RECT& rect) const;
  int GetCurSel() const;
  int SetCurSel(int index);

 protected:
  virtual void DrawItem(const DRAWITEMSTRUCT& dis);
  bool ReflectDrawItem(const DRAWITEMSTRUCT& dis) override;
};

}  // namespace fw
