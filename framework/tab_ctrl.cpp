/*
 * Wraps the system tab control, converting tab texts between UTF-8 and UTF-16 and passing
 * owner-draw requests to DrawItem for a derived class to override. The tabs are kept by the
 * control and addressed by zero-based index.
 */
#include "framework/tab_ctrl.h"

#include <commctrl.h>

#include <vector>

#include "framework/text.h"

namespace fw {

bool CTabCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(WC_TABCONTROLW, {}, style | WS_CHILD, rect, parent, id);
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }

int CTabCtrl::InsertItem(int index, const std::string& text) {
  std::wstring wide = Widen(text);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = wide.data();
  return static_cast<int>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

bool CTabCtrl::DeleteItem(int index) { return Send(TCM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }

std::string CTabCtrl::GetItemText(int index, int maxChars) const {
  // Room for one unit would hold just the terminator.
  if (maxChars <= 1) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(maxChars), L'\0');
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer.data();
  item.cchTextMax = maxChars;
  if (!Send(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) return {};
  // Guarantees an end to the buffer: with maxChars 200 it holds at most 199 units of text.
  buffer.back() = L'\0';
  // The control may point pszText at its own text instead of filling the buffer, so the result is
  // read through item.
  return Narrow(item.pszText ? item.pszText : L"");
}

bool CTabCtrl::GetItemRect(int index, RECT& rect) const {
  return Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != 0;
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(TCM_GETCURSEL)); }

// Returns the previously selected index, -1 for none; the parent gets no TCN_SELCHANGE for a
// change made this way.
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(Send(TCM_SETCURSEL, static_cast<WPARAM>(index))); }

void CTabCtrl::DrawItem(const DRAWITEMSTRUCT&) {}

bool CTabCtrl::ReflectDrawItem(const DRAWITEMSTRUCT& dis) {
  DrawItem(dis);
  return true;
}

}  // namespace fw
