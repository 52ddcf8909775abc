/*
 * Keeps its own checked state, as an owner-drawn button has none from the system, and paints it as
 * a picture beside the text. A click comes back from the parent as a reflected BN_CLICKED, flips
 * the state and posts a command. The picture's resource id is shared by all instances and has to
 * be set before the first paint.
 */
#include "toolkit/new_check_box.h"

#include "framework/dc_state.h"
#include "framework/text_draw.h"

namespace {

UINT g_checkBitmapId = 0;
// One developer message at a time: the box itself causes repaints.
bool g_reporting = false;

constexpr int kImageWidth = 13;
// The 13 pixel picture and a gap of 7.
constexpr int kTextLeft = 20;

}  // namespace

void CNewCheckBox::SetCheckBitmapId(UINT id) { g_checkBitmapId = id; }

UINT CNewCheckBox::CheckBitmapId() { return g_checkBitmapId; }

CNewCheckBox::CNewCheckBox() { MapReflectedControl(BN_CLICKED, &CNewCheckBox::OnClicked); }

bool CNewCheckBox::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CNewCheckBox::SetChecked(int checked, bool repaint) {
  // Reduced to 0 or 1 because DrawItem uses the value as the index into the image strip.
  checked_ = checked != 0 ? 1 : 0;
  if (repaint && Handle()) {
    Invalidate(false);
    UpdateWindow();
  }
}

// The posted command has a zero lParam, so the parent sees it like a menu command and not as
// another notification from a control.
bool CNewCheckBox::OnClicked() {
  SetChecked(checked_ ? 0 : 1, true);
  // Posted, so the parent sees the new state; a plain command with our id.
  PostMessageW(GetParentHwnd(), WM_COMMAND, MAKEWPARAM(GetId(), 0), 0);
  return true;
}

void CNewCheckBox::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  if (g_checkBitmapId == 0) {
    if (!g_reporting) {
      g_reporting = true;
      MessageBoxW(GetParentHwnd(), L"CNewCheckCtrl::DrawItem() - IDB_CHECKED not set", nullptr, MB_OK);
      g_reporting = false;
    }
  } else {
    if (!images_.Handle()) images_.CreateFromBitmap(g_checkBitmapId, kImageWidth, RGB(255, 0, 255));
    images_.Draw(dc, checked_, dis.rcItem.left, dis.rcItem.top, ILD_TRANSPARENT);
  }
  fw::CDcState state(dc);
  RECT r = dis.rcItem;
  r.left += kTextLeft;
  ::SetTextColor(dc, text_);
  SetBkMode(dc, TRANSPARENT);
  fw::DrawTextUtf8(dc, GetText(), r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void CNewCheckBox::OnDestroy() {
  images_.Destroy();
  CWnd::OnDestroy();
}

void DDX_NewCheckBox(fw::CDataExchange& dx, int id, int& value) {
  if (dx.Failed()) return;
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(dx.Control(id)));
  // A control not bound to this class leaves value as it was.
  if (!box) return;
  if (dx.Saving()) {
    value = box->GetChecked();
  } else {
    box->SetChecked(value, false);
  }
}
