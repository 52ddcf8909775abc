/*
 * Adapts a dialog class to the system's property sheet. Describe hands the sheet the template and
 * a pointer to this object; when the sheet creates the page's window, PageProc takes the pointer
 * back and starts the dialog's initialization. Later PSN notifications reach OnNotify, which calls
 * the matching virtual method and turns its result into the answer the sheet expects.
 */
#include "framework/property_page.h"

#include <utility>

#include "framework/resources.h"
#include "framework/text.h"

namespace fw {

CPropertyPage::CPropertyPage(UINT templateId, const std::string& caption)
    : CDialog(templateId), caption_(Widen(caption)) {}

CPropertyPage::CPropertyPage(std::vector<BYTE> memoryTemplate, const std::string& caption)
    : CDialog(std::move(memoryTemplate)), caption_(Widen(caption)) {}

PROPSHEETPAGEW CPropertyPage::Describe() {
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof(page);
  page.dwFlags = PSP_DEFAULT;
  page.hInstance = ResourceInstance();
  if (MemoryTemplate().empty()) {
    page.pszTemplate = MAKEINTRESOURCEW(TemplateId());
  } else {
    page.dwFlags |= PSP_DLGINDIRECT;
    page.pResource = reinterpret_cast<LPCDLGTEMPLATEW>(MemoryTemplate().data());
  }
  if (!caption_.empty()) {
    page.dwFlags |= PSP_USETITLE;
    // The description only points at caption_ and the template bytes, so neither may change while
    // a sheet uses it.
    page.pszTitle = caption_.c_str();
  }
  page.pfnDlgProc = &CPropertyPage::PageProc;
  page.lParam = reinterpret_cast<LPARAM>(this);
  return page;
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_INITDIALOG) return FALSE;
  // For a page, WM_INITDIALOG carries the PROPSHEETPAGEW, not the lParam stored in it, hence the
  // extra step.
  const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lp);
  auto* page = description ? reinterpret_cast<CPropertyPage*>(description->lParam) : nullptr;
  if (!page) return TRUE;
  return page->HandleInitDialog(hwnd);
}

bool CPropertyPage::OnSetActive() { return true; }

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

bool CPropertyPage::OnApply() {
  OnOK();
  return true;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  const NMHDR& nm = *reinterpret_cast<const NMHDR*>(lp);
  // The sheet is the page's parent; notifications from the page's own controls go on to CDialog.
  if (nm.hwndFrom == GetParent(Handle())) {
    switch (nm.code) {
      case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return true;
      // The sense flips here: TRUE means refusal, so a failed UpdateData(true) answers TRUE and
      // the page stays.
      case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return true;
      case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return true;
      case PSN_RESET:
        OnCancel();
        *result = 0;
        return true;
      default:
        break;
    }
  }
  return CDialog::OnNotify(wp, lp, result);
}

}  // namespace fw
