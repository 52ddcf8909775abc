/*
 * Draws a list box with a check box in front of each text and toggles it by mouse or space bar.
 * The state is the row's item data, so GetCheck, SetCheck and DrawItem share it without a second
 * store. User input goes through Toggle, which also notifies the parent; a direct SetCheck
 * repaints silently.
 */
#include "framework/check_list_box.h"

#include <vector>

#include "framework/dc_state.h"

namespace fw {
namespace {
constexpr int kBoxSize = 13;
constexpr int kGap = 2;
}  // namespace

bool CCheckListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  const DWORD kinds = LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE;
  // Fixed and variable owner drawing exclude each other, so both are masked out before fixed is
  // set. Without the has-strings style DrawItem could not fetch the row's text.
  return CListBox::Create((style & ~kinds) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, rect, parent, id);
}

int CCheckListBox::GetCheck(int index) const {
  const LPARAM data = GetItemData(index);
  // LB_ERR is not zero and would otherwise count as checked.
  return data == LB_ERR ? 0 : (data ? 1 : 0);
}

void CCheckListBox::SetCheck(int index, int state) {
  if (!SetItemData(index, state ? 1 : 0)) return;
  RECT rc{};
  if (GetItemRect(index, rc)) InvalidateRect(Handle(), &rc, FALSE);
}

int CCheckListBox::CheckAreaWidth() const { return kBoxSize + 2 * kGap; }

void CCheckListBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  // An empty list that gets the focus is drawn with item -1.
  if (static_cast<int>(dis.itemID) < 0) return;
  CDcState state(dis.hDC);
  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  RECT row = dis.rcItem;
  FillRect(dis.hDC, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

  const int height = row.bottom - row.top;
  // The box shrinks with the row but keeps at least one pixel: a height of 20 gives 13, 12 gives
  // 10 and 2 gives 1.
  const int size = height - 2 < kBoxSize ? (height - 2 > 0 ? height - 2 : 1) : kBoxSize;
  RECT box{row.left + kGap, row.top + (height - size) / 2, row.left + kGap + size, row.top + (height - size) / 2 + size};
  UINT box_state = DFCS_BUTTONCHECK | DFCS_FLAT;
  if (GetCheck(static_cast<int>(dis.itemID))) box_state |= DFCS_CHECKED;
  if (!IsEnabled()) box_state |= DFCS_INACTIVE;
  DrawFrameControl(dis.hDC, &box, DFC_BUTTON, box_state);

  const LRESULT length = Send(LB_GETTEXTLEN, dis.itemID);
  if (length > 0) {
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    Send(LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(text.data()));
    RECT textRect{row.left + CheckAreaWidth() + kGap, row.top, row.right, row.bottom};
    SetBkMode(dis.hDC, TRANSPARENT);
    SetTextColor(dis.hDC, GetSysColor(!IsEnabled() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dis.hDC, text.data(), static_cast<int>(length), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(dis.hDC, &row);
}

bool CCheckListBox::ToggleAt(POINT pt) {
  const int index = ItemFromPoint(pt);
  if (index < 0) return false;
  RECT rc{};
  // The check column is 17 pixels wide, 13 for the box and 2 on either side; the pixel at offset
  // 17 belongs to the text.
  if (!GetItemRect(index, rc) || pt.x >= rc.left + CheckAreaWidth()) return false;
  Toggle(index);
  return true;
}

void CCheckListBox::Toggle(int index) {
  SetCheck(index, GetCheck(index) ? 0 : 1);
  const HWND parent = GetParentHwnd();
  const WPARAM wp = MAKEWPARAM(GetId(), kCheckChanged);
  SendMessageW(parent, WM_COMMAND, wp, reinterpret_cast<LPARAM>(Handle()));
}

void CCheckListBox::OnLButtonDown(UINT, POINT pt) {
  // The toggle comes first, so the parent hears of it before the default handling moves the
  // selection.
  ToggleAt(pt);
  Default();
}

void CCheckListBox::OnLButtonDblClk(UINT, POINT pt) {
  // A quick second click on the box is a second toggle, not a double click.
  if (ToggleAt(pt)) return;
  Default();
}

void CCheckListBox::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk == VK_SPACE && IsEnabled()) {
    const int index = GetCurSel();
    if (index >= 0) Toggle(index);
    // The space bar is used up here and does not reach the list box's own key handling.
    return;
  }
  Default();
}

}  // namespace fw
