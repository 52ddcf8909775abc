/*
 * Scales a page's controls in proportion to the page. OnInitDialog records each control's
 * rectangle once in layout_, and OnSize computes positions from that record, never from the
 * current ones, so rounding does not add up over many resizes. The record has to be taken while
 * the controls still stand where the template put them. DestroyPage ends the page's life, with or
 * without a window.
 */
#include "toolkit/resize_dlg.h"

#include <cwctype>
#include <string>
#include <utility>

#include "framework/resources.h"
#include "toolkit/bind_controls.h"
#include "toolkit/dialog_items.h"

CResizeDlg::CResizeDlg(UINT templateId) : fw::CDialog(templateId) {}

CResizeDlg::CResizeDlg(std::vector<BYTE> memoryTemplate) : fw::CDialog(std::move(memoryTemplate)) {}

void PageDeleter::operator()(CResizeDlg* page) const {
  if (page) page->DestroyPage();
}

void CResizeDlg::DestroyPage() {
  // Without a window no last message will come to trigger the automatic deletion.
  if (!Handle()) {
    delete this;
    return;
  }
  // A page may be torn down from inside one of its own handlers.
  SetAutoDelete(true);
  DestroyWindow();
}

void CResizeDlg::OnActivatePage() {}

BOOL CResizeDlg::OnInitDialog() {
  // A template from memory has no resource number, so there is nothing to look up.
  if (TemplateId() != 0) FillDialogItems(Handle(), fw::ResourceInstance(), static_cast<int>(TemplateId()));
  RecordLayout();
  BindCaptionPlaceholders(Handle());
  BindPageControls();
  return fw::CDialog::OnInitDialog();
}

void CResizeDlg::BindPageControls() {}

void CResizeDlg::RecordLayout() {
  layoutCount_ = 0;
  LayoutEntry& self = layout_[0];
  const RECT client = ClientRect();
  self.id = static_cast<int>(TemplateId());
  self.left = client.left;
  self.top = client.top;
  self.right = client.right;
  self.bottom = client.bottom;
  self.keepHeight = 0;
  layoutCount_ = 1;
  // Entry 0 counts towards the limit, so at most 199 controls are recorded; further ones are not
  // moved.
  for (HWND child = GetWindow(Handle(), GW_CHILD); child && layoutCount_ < kMaxLayoutEntries;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id == 0) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // Two points, so both corners go from screen to client coordinates in one call.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    wchar_t cls[64] = {};
    GetClassNameW(child, cls, 64);
    std::wstring lower(cls);
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    LayoutEntry& e = layout_[static_cast<size_t>(layoutCount_++)];
    e.id = id;
    e.left = r.left;
    e.top = r.top;
    e.right = r.right;
    e.bottom = r.bottom;
    // A substring test, so "ComboBoxEx32" counts as well.
    e.keepHeight = lower.find(L"combobox") != std::wstring::npos ? 1 : 0;
    e.window = child;
  }
}

void CResizeDlg::OnSize(UINT type, int cx, int cy) {
  fw::CDialog::OnSize(type, cx, cy);
  // Sizes that arrive before the layout is recorded, or with no area, are ignored.
  if (layoutCount_ <= 1 || cx < 1 || cy < 1) return;
  const LayoutEntry& design = layout_[0];
  const int designWidth = design.right - design.left;
  const int designHeight = design.bottom - design.top;
  if (designWidth <= 0 || designHeight <= 0) return;
  // From a design width of 400 to 600 the factor is 1.5: a control from 10 to 110 goes to 15 and
  // becomes 150 wide.
  const double sx = static_cast<double>(cx) / designWidth;
  const double sy = static_cast<double>(cy) / designHeight;
  for (int i = 1; i < layoutCount_; ++i) {
    const LayoutEntry& e = layout_[static_cast<size_t>(i)];
    // The handle comes first because ids can repeat; the id helps when the control's window was
    // replaced by another with the same id.
    HWND child = IsWindow(e.window) && GetParent(e.window) == Handle() ? e.window : GetDlgItem(Handle(), e.id);
    if (!child) continue;
    const int height = e.bottom - e.top;
    SetWindowPos(child, nullptr, static_cast<int>(e.left * sx), static_cast<int>(e.top * sy),
                 static_cast<int>((e.right - e.left) * sx), e.keepHeight ? height : static_cast<int>(height * sy),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CResizeDlg::OnOK() {}

void CResizeDlg::OnCancel() {}
