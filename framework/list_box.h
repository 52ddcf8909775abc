#pragma once
// The list box. Owner drawing of its rows is reflected to DrawItem.
#include <string>

#include "framework/window.h"

namespace fw {

class CListBox : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  int GetCount() const;
  int AddString(const std::string& text);
  // At the position, without sorting; -1 appends.
  int InsertString(int index, const std::string& text);
  bool DeleteString(int index);
  void ResetContent();
  // Single-selection lists; -1 for none.
  int GetCurSel() const;
  bool SetCurSel(int index);
  std::string GetText(int index) const;
  LPARAM GetItemData(int index) const;
  bool SetItemData(int index, LPARAM data);
  int GetItemHeight() const;
  bool SetItemHeight(int height);
  bool GetItemRect(int index, RECT& rect) const;
  int GetTopIndex() const;
  // Row at a client point, -1 outside the rows.
  int ItemFromPoint(POINT pt) const;

 protected:
  virtual void DrawItem(const DRAWITEMSTRUCT& dis);
  virtual void MeasureItem(MEASUREITEMSTRUCT& mis);
  bool ReflectDrawItem(const DRAWITEMSTRUCT& dis) override;
  bool ReflectMeasureItem(MEASUREITEMSTRUCT& mis) override;
};

}  // namespace fw
