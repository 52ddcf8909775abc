/*
 * Wraps the system's BUTTON control; check and push state live in the control and are read or set
 * by messages.
 */
#include "framework/button.h"

namespace fw {

bool CButton::Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(L"BUTTON", text, style | WS_CHILD, rect, parent, id);
}

int CButton::GetCheck() const { return static_cast<int>(Send(BM_GETCHECK)); }

void CButton::SetCheck(int state) { Send(BM_SETCHECK, static_cast<WPARAM>(state)); }

UINT CButton::GetState() const { return static_cast<UINT>(Send(BM_GETSTATE)); }

// Changes just the pushed look; the parent gets no click.
void CButton::SetState(bool pushed) { Send(BM_SETSTATE, pushed ? TRUE : FALSE); }

void CButton::Click() { Send(BM_CLICK); }

}  // namespace fw
