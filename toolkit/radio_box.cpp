#include "toolkit/radio_box.h"

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"

namespace {

// The size and colours of the check box picture (res/make_images.py).
constexpr int kMark = 13;
constexpr int kTextLeft = 20;
constexpr COLORREF kEdge = RGB(28, 81, 128);
constexpr COLORREF kDot = RGB(33, 161, 33);
constexpr COLORREF kDisabledFill = RGB(236, 233, 216);
constexpr COLORREF kDisabledEdge = RGB(128, 128, 128);

}  // namespace

CRadioBox::CRadioBox() { MapReflectedControl(BN_CLICKED, &CRadioBox::OnClicked); }

bool CRadioBox::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CRadioBox::SetChecked(bool checked, bool repaint) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (repaint && Handle()) Invalidate(false);
}

bool CRadioBox::OnClicked() {
  SetChecked(true);
  // Posted, so the parent sees the new state; a plain command with our id.
  PostMessageW(GetParentHwnd(), WM_COMMAND, MAKEWPARAM(GetId(), 0), 0);
  return true;
}

void CRadioBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  const bool enabled = (dis.itemState & ODS_DISABLED) == 0;
  fw::CDcState state(dc);
  const RECT& r = dis.rcItem;
  {
    // The focus shows as a thicker ring: the control never erases its
    // background, so a focus frame beside the text would stay behind.
    const bool focus = (dis.itemState & ODS_FOCUS) != 0;
    fw::CPen edge = fw::MakePen(PS_INSIDEFRAME, focus ? 2 : 1, enabled ? kEdge : kDisabledEdge);
    fw::CBrush fill = fw::MakeSolidBrush(enabled ? RGB(255, 255, 255) : kDisabledFill);
    fw::CSelectObject pen(dc, edge);
    fw::CSelectObject brush(dc, fill);
    Ellipse(dc, r.left, r.top, r.left + kMark, r.top + kMark);
  }
  if (checked_) {
    fw::CBrush dot = fw::MakeSolidBrush(enabled ? kDot : kDisabledEdge);
    fw::CPen none = fw::MakePen(PS_NULL, 0, 0);
    fw::CSelectObject pen(dc, none);
    fw::CSelectObject brush(dc, dot);
    // PS_NULL leaves the right and bottom edge out: one pixel more.
    Ellipse(dc, r.left + 3, r.top + 3, r.left + kMark - 2, r.top + kMark - 2);
  }
  RECT text = r;
  text.left += kTextLeft;
  ::SetTextColor(dc, enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  fw::DrawTextUtf8(dc, GetText(), text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
