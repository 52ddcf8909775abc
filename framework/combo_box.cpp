/*
 * Drives a native combo box through window messages. Rows, selection and item data live in the
 * control, with no copy kept here, so an index is valid only until rows are added or removed. Text
 * is widened on the way in and narrowed on the way out, and reflected owner drawing ends in the
 * virtual DrawItem and MeasureItem.
 */
#include "framework/combo_box.h"

#include <commctrl.h>

#include <vector>

#include "framework/text.h"

namespace fw {

bool CComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(L"COMBOBOX", {}, style | WS_CHILD, rect, parent, id);
}

int CComboBox::GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }

int CComboBox::AddString(const std::string& text) {
  const std::wstring wide = Widen(text);
  return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CComboBox::InsertString(int index, const std::string& text) {
  const std::wstring wide = Widen(text);
  return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str())));
}

bool CComboBox::DeleteString(int index) { return Send(CB_DELETESTRING, static_cast<WPARAM>(index)) != CB_ERR; }

void CComboBox::ResetContent() { Send(CB_RESETCONTENT); }

int CComboBox::GetCurSel() const {
  const LRESULT selected = Send(CB_GETCURSEL);
  return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

bool CComboBox::SetCurSel(int index) {
  // CB_SETCURSEL answers CB_ERR for -1 even though it clears the selection, so a negative index
  // counts as success.
  return Send(CB_SETCURSEL, static_cast<WPARAM>(index)) != CB_ERR || index < 0;
}

std::string CComboBox::GetLBText(int index) const {
  const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  // An empty row and a bad index both give an empty string.
  if (length == CB_ERR || length <= 0) return {};
  // The reported length leaves out the terminator that CB_GETLBTEXT writes, so a row of 3
  // characters needs 4 elements.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (got == CB_ERR) return {};
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(got)));
}

LPARAM CComboBox::GetItemData(int index) const { return Send(CB_GETITEMDATA, static_cast<WPARAM>(index)); }

bool CComboBox::SetItemData(int index, LPARAM data) {
  return Send(CB_SETITEMDATA, static_cast<WPARAM>(index), data) != CB_ERR;
}

int CComboBox::FindStringExact(const std::string& text, int start) const {
  const std::wstring wide = Widen(text);
  // The search begins after row start and wraps round: -1 begins at the top, 2 looks at row 3
  // first.
  const LRESULT found = Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(wide.c_str()));
  return found == CB_ERR ? -1 : static_cast<int>(found);
}

bool CComboBox::SetMinVisible(int rows) { return Send(CB_SETMINVISIBLE, static_cast<WPARAM>(rows)) != FALSE; }

void CComboBox::DrawItem(const DRAWITEMSTRUCT&) {}

void CComboBox::MeasureItem(MEASUREITEMSTRUCT&) {}

bool CComboBox::ReflectDrawItem(const DRAWITEMSTRUCT& dis) {
  DrawItem(dis);
  return true;
}

bool CComboBox::ReflectMeasureItem(MEASUREITEMSTRUCT& mis) {
  MeasureItem(mis);
  return true;
}

}  // namespace fw
