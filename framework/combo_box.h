#pragma once
// The combo box. Owner drawing of its rows is reflected to DrawItem.
#include <string>

#include "framework/window.h"

namespace fw {

class CComboBox : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  int GetCount() const;
  int AddString(const std::string& text);
  // At the position, without sorting; -1 appends.
  int InsertString(int index, const std::string& text);
  bool DeleteString(int index);
  void ResetContent();
  int GetCurSel() const;
  // -1 clears the selection.
  bool SetCurSel(int index);
  std::string GetLBText(int index) const;
  LPARAM GetItemData(int index) const;
  bool SetItemData(int index, LPARAM data);
  // -1 when not found; the comparison ignores case, as the control's does.
  int FindStringExact(const std::string& text, int start = -1) const;
  // How many rows the opened list shows before it scrolls (common controls
  // 6 take this, not the template's height; their default is 30).
  bool SetMinVisible(int rows);

 protected:
  virtual void DrawItem(const DRAWITEMSTRUCT& dis);
  virtual void MeasureItem(MEASUREITEMSTRUCT& mis);
  bool ReflectDrawItem(const DRAWITEMSTRUCT& dis) override;
  bool ReflectMeasureItem(MEASUREITEMSTRUCT& mis) override;
};

}  // namespace fw
