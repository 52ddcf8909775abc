#include "framework/dialog.h"

#include <utility>

#include "framework/data_exchange.h"
#include "framework/resources.h"
#include "framework/win_app.h"

namespace fw {

CDialog::CDialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {
  MapCommand(IDOK, [this] { OnOK(); });
  MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::CDialog(std::vector<BYTE> memoryTemplate, HWND parent)
    : memory_(std::move(memoryTemplate)), parent_(parent) {
  MapCommand(IDOK, [this] { OnOK(); });
  MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  if (Handle()) return -1;
  HWND owner = parent_;
  if (!owner) {
    CWinApp* app = CWinApp::Current();
    if (app && app->MainWindow()) owner = app->MainWindow()->Handle();
  }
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

INT_PTR CDialog::HandleInitDialog(HWND hwnd) {
  if (!BindSubclassed(hwnd)) return TRUE;
  return RunGuarded(WM_INITDIALOG, [this] { return static_cast<LRESULT>(OnInitDialog()); }, TRUE);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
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
  if (Handle() && control) Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

bool CDialog::PreTranslateMessage(MSG& msg) {
  if (modal_ || !Handle()) return false;
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  return IsDialogMessageW(Handle(), &msg) != FALSE;
}

}  // namespace fw
