/*
 * Wraps the Windows list box, turning each call into a window message and converting text between
 * the program's strings and UTF-16. Rows live in the control alone and nothing is cached here.
 * Owner-draw requests arrive through the Reflect methods, which pass them to virtual methods that
 * a derived class overrides.
 */
#include "framework/list_box.h"

#include <vector>

#include "framework/text.h"

namespace fw {

bool CListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(L"LISTBOX", {}, style | WS_CHILD, rect, parent, id);
}

int CListBox::GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }

// Returns the new row's index, which in a sorted list need not be the last; a negative value means
// failure.
int CListBox::AddString(const std::string& text) {
  const std::wstring wide = Widen(text);
  return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::InsertString(int index, const std::string& text) {
  const std::wstring wide = Widen(text);
  return static_cast<int>(Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str())));
}

bool CListBox::DeleteString(int index) { return Send(LB_DELETESTRING, static_cast<WPARAM>(index)) != LB_ERR; }

void CListBox::ResetContent() { Send(LB_RESETCONTENT); }

int CListBox::GetCurSel() const {
  const LRESULT selected = Send(LB_GETCURSEL);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

// Index -1 clears the selection, and the control answers that with LB_ERR even on success, so
// negative indexes count as success.
bool CListBox::SetCurSel(int index) { return Send(LB_SETCURSEL, static_cast<WPARAM>(index)) != LB_ERR || index < 0; }

std::string CListBox::GetText(int index) const {
  const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length == LB_ERR || length <= 0) return {};
  // The reported length leaves out the terminator, hence one extra character.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (got == LB_ERR) return {};
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(got)));
}

// A bad index gives LB_ERR, which is -1 and cannot be told from a stored -1.
LPARAM CListBox::GetItemData(int index) const { return Send(LB_GETITEMDATA, static_cast<WPARAM>(index)); }

bool CListBox::SetItemData(int index, LPARAM data) {
  return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), data) != LB_ERR;
}

int CListBox::GetItemHeight() const { return static_cast<int>(Send(LB_GETITEMHEIGHT)); }

bool CListBox::SetItemHeight(int height) { return Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0)) != LB_ERR; }

bool CListBox::GetItemRect(int index, RECT& rect) const {
  return Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != LB_ERR;
}

int CListBox::GetTopIndex() const { return static_cast<int>(Send(LB_GETTOPINDEX)); }

int CListBox::ItemFromPoint(POINT pt) const {
  const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  if (HIWORD(hit)) return -1;  // outside the client area
  const int index = LOWORD(hit);
  RECT rc{};
  // The control reports the nearest row even for a point in the blank space below the last one, so
  // the row's rectangle must confirm the hit.
  if (!GetItemRect(index, rc) || !PtInRect(&rc, pt)) return -1;
  return index;
}

void CListBox::DrawItem(const DRAWITEMSTRUCT&) {}

void CListBox::MeasureItem(MEASUREITEMSTRUCT&) {}

// Returns true even if DrawItem is not overridden, which marks the request as handled.
bool CListBox::ReflectDrawItem(const DRAWITEMSTRUCT& dis) {
  DrawItem(dis);
  return true;
}

bool CListBox::ReflectMeasureItem(MEASUREITEMSTRUCT& mis) {
  MeasureItem(mis);
  return true;
}

}  // namespace fw
