/*
 * Runs dialogs from a resource or memory template, modal through DoModal or modeless through
 * Create. Both hand the object over as the creation parameter; DialogProc picks it up in
 * WM_INITDIALOG, and HandleInitDialog binds it, places a modal window and calls OnInitDialog,
 * which loads the fields. Later messages reach WindowProc through the subclass. OK saves the
 * fields through UpdateData and closes only if no field failed.
 */
#include "framework/dialog.h"

#include <utility>

#include "framework/data_exchange.h"
#include "framework/resources.h"
#include "framework/win_app.h"

namespace fw {

CDialog::CDialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {
  MapCommand(IDOK, &CDialog::OnOK);
  MapCommand(IDCANCEL, &CDialog::OnCancel);
}

CDialog::CDialog(std::vector<BYTE> memoryTemplate, HWND parent)
    : memory_(std::move(memoryTemplate)), parent_(parent) {
  MapCommand(IDOK, &CDialog::OnOK);
  MapCommand(IDCANCEL, &CDialog::OnCancel);
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  if (Handle()) return -1;
  HWND owner = parent_;
  if (!owner) {
    CWinApp* app = CWinApp::Current();
    if (app && app->MainWindow()) owner = app->MainWindow()->Handle();
  }
  // Set before the window exists, because PlaceModal, EndDialog and PreTranslateMessage read it
  // while the system's modal loop is still running inside the call below.
  modal_ = true;
  const auto param = reinterpret_cast<LPARAM>(this);
  INT_PTR result;
  if (memory_.empty()) {
    result = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), owner, &CDialog::DialogProc, param);
  } else {
    result = DialogBoxIndirectParamW(ResourceInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(memory_.data()), owner,
                                     &CDialog::DialogProc, param);
  }
  modal_ = false;
  return result;
}

bool CDialog::Create(HWND parent) {
  if (Handle()) return false;
  if (parent) parent_ = parent;
  modal_ = false;
  const auto param = reinterpret_cast<LPARAM>(this);
  HWND hwnd;
  if (memory_.empty()) {
    hwnd = CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), parent_, &CDialog::DialogProc, param);
  } else {
    hwnd = CreateDialogIndirectParamW(ResourceInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(memory_.data()), parent_,
                                      &CDialog::DialogProc, param);
  }
  // A window that exists but is not bound to this object also counts as a failure.
  if (!hwnd || Handle() != hwnd) return false;
  SetCreatedHere(true);
  return true;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
  // Everything after WM_INITDIALOG comes through the subclass.
  if (msg != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<CDialog*>(lp);
  if (!dialog) return TRUE;
  return dialog->HandleInitDialog(hwnd);
}

namespace {

// Where the template puts the dialog and its style; false for a template
// that is too short to tell.
bool TemplateOrigin(const BYTE* t, size_t size, POINT& origin, DWORD& style) {
  // Values are put together byte by byte, low byte first, so the data needs no alignment. The cast
  // to short keeps negative coordinates: the bytes FE FF read as -2.
  auto word = [t](size_t at) { return static_cast<short>(t[at] | (t[at + 1] << 8)); };
  auto dword = [t](size_t at) { return static_cast<DWORD>(t[at] | (t[at + 1] << 8) | (t[at + 2] << 16) | (t[at + 3] << 24)); };
  if (!t || size < 14) return false;
  // An extended template begins with version 1 and the mark 0xFFFF, with its style at byte 12 and
  // its position at 18. A classic one begins with the style and has its position at 10. Reaching
  // the end of y therefore takes 22 or 14 bytes.
  const bool extended = word(0) == 1 && static_cast<WORD>(word(2)) == 0xFFFF;
  if (extended) {
    if (size < 22) return false;
    style = dword(12);
    origin = POINT{word(18), word(20)};
  } else {
    style = dword(0);
    origin = POINT{word(10), word(12)};
  }
  return true;
}

}  // namespace

void CenterOverOwner(HWND window) {
  RECT box{};
  GetWindowRect(window, &box);
  HWND owner = GetWindow(window, GW_OWNER);
  RECT area{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
  area = monitor.rcWork;
  RECT over = area;
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
  const int w = box.right - box.left, h = box.bottom - box.top;
  // With an owner from 100 to 900 and a window 300 wide, x is 100 + (800 - 300) / 2 = 350.
  int x = over.left + ((over.right - over.left) - w) / 2;
  int y = over.top + ((over.bottom - over.top) - h) / 2;
  // Left and top are corrected last, so a window larger than the work area keeps its upper left
  // corner in view and runs over at the right and bottom.
  if (x + w > area.right) x = area.right - w;
  if (y + h > area.bottom) y = area.bottom - h;
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A modal dialog whose template leaves its place open (0, 0, neither
// DS_ABSALIGN nor DS_CENTER) opens over its owner, not in the owner's
// corner; OnInitDialog may still move it.
void CDialog::PlaceModal() {
  if (!modal_ || !Handle()) return;
  const BYTE* data = nullptr;
  size_t size = 0;
  if (!memory_.empty()) {
    data = memory_.data();
    size = memory_.size();
  } else if (HRSRC res = FindResourceW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), MAKEINTRESOURCEW(5))) {
    HGLOBAL mem = LoadResource(ResourceInstance(), res);
    data = mem ? static_cast<const BYTE*>(LockResource(mem)) : nullptr;
    size = data ? SizeofResource(ResourceInstance(), res) : 0;
  }
  POINT origin{};
  DWORD style = 0;
  if (!TemplateOrigin(data, size, origin, style)) return;
  // CenterOverOwner works in screen coordinates, while a child window is positioned relative to
  // its parent, so WS_CHILD templates are left alone.
  if (origin.x != 0 || origin.y != 0 || (style & (DS_ABSALIGN | DS_CENTER)) || (style & WS_CHILD)) return;
  CenterOverOwner(Handle());
}

INT_PTR CDialog::HandleInitDialog(HWND hwnd) {
  if (!BindSubclassed(hwnd)) return TRUE;
  PlaceModal();
  return RunGuarded(WM_INITDIALOG, [this] { return static_cast<LRESULT>(OnInitDialog()); }, TRUE);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The handler may destroy the window, so the handle is tested only after it returns.
  const LRESULT result = CWnd::WindowProc(msg, wp, lp);
  // Callers that read a notification's answer the dialog way find it too.
  if (msg == WM_NOTIFY && Handle()) SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, result);
  return result;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(false);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::EndDialog(INT_PTR result) {
  if (!Handle()) return;
  // ::EndDialog ends the loop inside DoModal and makes the result its return value. A modeless
  // dialog has no such loop: its result is dropped.
  if (modal_) {
    ::EndDialog(Handle(), result);
  } else {
    DestroyWindow();
  }
}

bool CDialog::UpdateData(bool save) {
  CDataExchange dx(*this, save);
  DoDataExchange(dx);
  if (!dx.Failed()) return true;
  if (HWND field = dx.FailedControl()) GotoDlgCtrl(field);
  return false;
}

void CDialog::GotoDlgCtrl(HWND control) {
  // TRUE marks wParam as a control handle; with FALSE it would be read as a next or previous flag.
  if (Handle() && control) Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

bool CDialog::PreTranslateMessage(MSG& msg) {
  // The system's modal loop handles Tab, Enter and Escape itself; a modeless dialog gets them only
  // through this call. True means the message is used up and must not be dispatched again.
  if (modal_ || !Handle()) return false;
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  return IsDialogMessageW(Handle(), &msg) != FALSE;
}

}  // namespace fw
