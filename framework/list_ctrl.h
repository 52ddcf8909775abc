#pragma once
// The list-view control. Owner drawing of its rows is reflected to
// DrawItem; its notifications can be handled by the control itself with
// MapReflectedNotify.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/window.h"

namespace fw {

class CListCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // Columns
  int InsertColumn(int index, const std::string& heading, int format = LVCFMT_LEFT, int width = 80);
  bool DeleteColumn(int index);
  int GetColumnCount() const;
  int GetColumnWidth(int index) const;
  bool SetColumnWidth(int index, int width);
  // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER.
  int GetColumnFormat(int index) const;
  bool SetColumnFormat(int index, int format);
  std::string GetColumnHeading(int index) const;
  bool SetColumnHeading(int index, const std::string& heading);
  HWND GetHeaderCtrl() const;

  // Rows. A derived control may keep the rows itself (an owner-data list
  // view); these are the accessors it replaces.
  virtual int GetItemCount() const;
  // Returns the row index, -1 on failure.
  virtual int InsertItem(int index, const std::string& text, int image = -1);
  // Text, image (-1: none, set as such) and item data in one message.
  virtual int InsertItem(int index, const std::string& text, int image, LPARAM data);
  virtual bool DeleteItem(int index);
  virtual bool DeleteAllItems();
  // At most maxChars - 1 characters, as a fixed buffer of that size reads.
  virtual std::string GetItemText(int row, int column, int maxChars = 260) const;
  virtual bool SetItemText(int row, int column, const std::string& text);
  virtual LPARAM GetItemData(int row) const;
  virtual bool SetItemData(int row, LPARAM data);
  virtual int GetItemImage(int row, int column = 0) const;
  virtual bool SetItemImage(int row, int column, int image);
  UINT GetItemState(int row, UINT mask) const;
  bool SetItemState(int row, UINT state, UINT mask);
  // LVNI_* flags; start -1 searches from the beginning.
  int GetNextItem(int start, UINT flags) const;
  int GetSelectedCount() const;
  virtual int FindItemByData(LPARAM data) const;
  bool EnsureVisible(int row);
  // LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL.
  bool GetItemRect(int row, RECT& rect, int code) const;
  bool GetSubItemRect(int row, int column, int code, RECT& rect) const;
  // Row under the point (client coordinates), -1 for none.
  int HitTest(POINT pt) const;
  int GetSelectionMark() const;
  void SetSelectionMark(int row);

  // Styles and images
  DWORD GetExtendedStyle() const;
  void SetExtendedStyle(DWORD mask, DWORD style);
  // LVSIL_NORMAL or LVSIL_SMALL; returns the previous list.
  HIMAGELIST SetImageList(HIMAGELIST list, int which);
  int GetStringWidth(const std::string& text) const;

  // Sorts by the rows' item data; compare returns <0, 0, >0.
  virtual bool SortItems(const std::function<int(LPARAM, LPARAM)>& compare);

 protected:
  // Draws one row of an owner-drawn list; the base version draws nothing.
  virtual void DrawItem(const DRAWITEMSTRUCT& dis);
  virtual void MeasureItem(MEASUREITEMSTRUCT& mis);
  bool ReflectDrawItem(const DRAWITEMSTRUCT& dis) override;
  bool ReflectMeasureItem(MEASUREITEMSTRUCT& mis) override;
};

}  // namespace fw
