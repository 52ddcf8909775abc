/*
 * Runs a modal sheet from the pages it owns. DoModal collects the pages' descriptions, picks an
 * owner window and calls PropertySheetW, which returns after the sheet is closed. The callback
 * gets a window handle but no object, so t_sheet carries the object to it; SheetCallback then
 * binds the window, centers it and calls OnInitSheet.
 */
#include "framework/property_sheet.h"

#include <commctrl.h>

#include "framework/dialog.h"
#include "framework/property_page.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "framework/win_app.h"

namespace fw {
namespace {
// The sheet whose window the system is creating on this thread.
thread_local CPropertySheet* t_sheet = nullptr;
}  // namespace

CPropertySheet::CPropertySheet(const std::string& caption, HWND parent) : caption_(Widen(caption)), parent_(parent) {}

// Defined here because destroying pages_ needs the full CPropertyPage, which the header only
// declares.
CPropertySheet::~CPropertySheet() = default;

CPropertyPage* CPropertySheet::AddPage(std::unique_ptr<CPropertyPage> page) {
  if (!page) return nullptr;
  pages_.push_back(std::move(page));
  return pages_.back().get();
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  if (!Handle()) return nullptr;
  auto page = reinterpret_cast<HWND>(Send(PSM_GETCURRENTPAGEHWND));
  return dynamic_cast<CPropertyPage*>(FromHandle(page));
}

HWND CPropertySheet::GetTabControl() const { return Handle() ? reinterpret_cast<HWND>(Send(PSM_GETTABCONTROL)) : nullptr; }

INT_PTR CPropertySheet::DoModal() {
  if (Handle() || pages_.empty()) return -1;
  std::vector<PROPSHEETPAGEW> descriptions;
  descriptions.reserve(pages_.size());
  for (const auto& page : pages_) descriptions.push_back(page->Describe());
  HWND owner = parent_;
  // Without a parent the application's main window, if there is one, becomes the owner and is
  // disabled while the sheet is open.
  if (!owner) {
    CWinApp* app = CWinApp::Current();
    if (app && app->MainWindow()) owner = app->MainWindow()->Handle();
  }
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_NOCONTEXTHELP | (applyButton_ ? 0 : PSH_NOAPPLYNOW);
  header.hwndParent = owner;
  header.hInstance = ResourceInstance();
  header.pszCaption = caption_.c_str();
  header.nPages = static_cast<UINT>(descriptions.size());
  // An index out of range falls back to the first page: with 3 pages, both 3 and -1 give 0.
  header.nStartPage = startPage_ >= 0 && startPage_ < PageCount() ? static_cast<UINT>(startPage_) : 0;
  header.ppsp = descriptions.data();
  header.pfnCallback = &CPropertySheet::SheetCallback;
  // Put back afterwards, so a sheet opened while another is being created does not lose the outer
  // one's pointer.
  CPropertySheet* previous = t_sheet;
  t_sheet = this;
  const INT_PTR result = PropertySheetW(&header);
  t_sheet = previous;
  if (result < 0) return -1;
  return result > 0 ? IDOK : IDCANCEL;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT msg, LPARAM) {
  if (msg != PSCB_INITIALIZED || !t_sheet) return 0;
  CPropertySheet* sheet = t_sheet;
  // Cleared before any handler runs, so a callback started from OnInitSheet cannot pick up this
  // sheet for another window.
  t_sheet = nullptr;
  if (sheet->BindSubclassed(hwnd)) {
    sheet->RunGuarded(WM_INITDIALOG, [sheet] {
      // Sized by now: over its owner, like the dialogs, not in its corner.
      CenterOverOwner(sheet->Handle());
      sheet->OnInitSheet();
      return LRESULT{0};
    }, 0);
  }
  return 0;
}

void CPropertySheet::OnInitSheet() {}

}  // namespace fw
