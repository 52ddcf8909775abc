/*
 * Hosts child windows as bands of a rebar. AddBar measures a child, describes it in a
 * REBARBANDINFOW and appends it. The band list lives in the control, so FindBand searches it
 * afresh, and an index it returned may be stale once bands are inserted, deleted or moved.
 */
#include "framework/rebar_ctrl.h"

#include "framework/text.h"

namespace fw {

bool CReBarCtrl::Create(HWND parent, DWORD style, UINT id) {
  if (!CreateControl(REBARCLASSNAMEW, {}, style | WS_CHILD, RECT{0, 0, 0, 0}, parent, id)) return false;
  // The mask stays 0, so the rebar gets no image list.
  REBARINFO info{};
  info.cbSize = sizeof(info);
  Send(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

bool CReBarCtrl::AddBar(HWND child, UINT bandStyle, const std::string& text) {
  if (!child) return false;
  SIZE size{0, 0};
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  // A toolbar's window need not be as wide as its buttons, so the toolbar itself is asked for the
  // size they need.
  if (lstrcmpiW(cls, TOOLBARCLASSNAMEW) == 0) {
    SendMessageW(child, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  }
  // Other windows, and a toolbar that reports an empty size, count with their current outer size,
  // so such a child must be sized before it is added.
  if (size.cx <= 0 || size.cy <= 0) {
    RECT rc{};
    GetWindowRect(child, &rc);
    size.cx = rc.right - rc.left;
    size.cy = rc.bottom - rc.top;
  }
  // Kept in a local because lpText only points at it and must stay valid through the Send.
  std::wstring label = Widen(text);
  REBARBANDINFOW band{};
  band.cbSize = sizeof(band);
  band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE | RBBIM_IDEALSIZE;
  band.fStyle = bandStyle;
  band.hwndChild = child;
  band.cxMinChild = static_cast<UINT>(size.cx);
  band.cyMinChild = static_cast<UINT>(size.cy);
  band.cx = static_cast<UINT>(size.cx);
  band.cxIdeal = static_cast<UINT>(size.cx);
  if (!label.empty()) {
    band.fMask |= RBBIM_TEXT;
    band.lpText = label.data();
  }
  return Send(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)) != 0;
}

bool CReBarCtrl::DeleteBand(int index) { return Send(RB_DELETEBAND, static_cast<WPARAM>(index)) != 0; }

int CReBarCtrl::GetBandCount() const { return static_cast<int>(Send(RB_GETBANDCOUNT)); }

int CReBarCtrl::FindBand(HWND child) const {
  const int count = GetBandCount();
  for (int i = 0; i < count; ++i) {
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    if (Send(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&band)) && band.hwndChild == child) {
      return i;
    }
  }
  return -1;
}

bool CReBarCtrl::ShowBand(int index, bool show) { return Send(RB_SHOWBAND, static_cast<WPARAM>(index), show) != 0; }

int CReBarCtrl::GetBarHeight() const { return static_cast<int>(Send(RB_GETBARHEIGHT)); }

}  // namespace fw
