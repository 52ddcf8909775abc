/*
 * Carries one document from the choice of a printer to the spooler. Begin gets a device from the
 * library's dialog, the standard dialog or the caller, and Start opens the document on it; NewPage
 * then opens pages and End closes the last one. A set device_ marks the job as active: Fail and
 * End clear it, and later page calls return false or an empty rectangle. The dialog library is
 * counted in globals and shared between jobs.
 */
#include "printing/print_job.h"

#include <commdlg.h>

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"
#include "printing/print_dialog_library.h"

namespace printing {

namespace {

// The library is shared by all jobs of the process; jobs live on the
// user-interface thread only.
int g_jobs = 0;
HMODULE g_library = nullptr;
MorvadelPrintDialogFn g_printDialog = nullptr;
std::string g_libraryName = MORVADEL_LIBRARY_NAME;

void LoadDialogLibrary() {
  g_library = LoadLibraryW(fw::Widen(g_libraryName).c_str());
  if (!g_library) return;
  g_printDialog = reinterpret_cast<MorvadelPrintDialogFn>(
      reinterpret_cast<void*>(GetProcAddress(g_library, MORVADEL_EXPORT_NAME)));
  if (!g_printDialog) {
    // A library without the export is no use: the standard dialog it is.
    FreeLibrary(g_library);
    g_library = nullptr;
  }
}

void FreeDialogLibrary() {
  if (g_library) FreeLibrary(g_library);
  g_library = nullptr;
  // Begin tests this pointer to choose the dialog, so it must not outlive the library it points
  // into.
  g_printDialog = nullptr;
}

}  // namespace

CPrintJob::CPrintJob() {
  if (g_jobs++ == 0) LoadDialogLibrary();
}

CPrintJob::~CPrintJob() {
  // The device goes first, since its context may come from the library that is about to be
  // unloaded.
  device_.reset();
  if (--g_jobs == 0) FreeDialogLibrary();
}

bool CPrintJob::HasDialogLibrary() { return g_printDialog != nullptr; }

void CPrintJob::SetDialogLibraryName(const std::string& fileName) { g_libraryName = fileName; }

HDC CPrintJob::AskLibrary(int orientation) {
  MorvadelPrintBlock block{};
  block.orientation = orientation == kLandscape ? 1 : 0;
  block.listMode = listMode_ ? 1 : 0;
  block.fontSize = fontSize_;
  block.fitToWidth = fitToWidth_ ? 1 : 0;
  block.dc = 0;
  block.reserved = reserved_;
  const int confirmed = g_printDialog(&block);
  if (confirmed == 0 || block.dc == 0) {
    // A context handed back with a refusal is still ours to delete.
    if (block.dc != 0) DeleteDC(SlotToDc(block.dc));
    return nullptr;
  }
  // A size of 0 or less from the dialog is ignored and the earlier one kept.
  if (block.fontSize > 0) fontSize_ = block.fontSize;
  fitToWidth_ = block.fitToWidth != 0;
  return SlotToDc(block.dc);
}

HDC CPrintJob::AskStandardDialog(int orientation) {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof(pd);
  pd.hwndOwner = GetActiveWindow();
  // The default printer's settings, turned to the wanted orientation.
  pd.Flags = PD_RETURNDEFAULT;
  // This first call shows nothing and just fills the handles. If no settings come back, the dialog
  // below still opens, but without the preset orientation.
  if (PrintDlgW(&pd) && pd.hDevMode) {
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode))) {
      mode->dmFields |= DM_ORIENTATION;
      mode->dmOrientation = orientation == kLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      GlobalUnlock(pd.hDevMode);
    }
  }
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
  const BOOL ok = PrintDlgW(&pd);
  // The handles belong to the caller, and the dialog may have replaced them, so they are freed
  // after the second call, whether or not the user confirmed.
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (!ok) {
    if (pd.hDC) DeleteDC(pd.hDC);
    return nullptr;
  }
  return pd.hDC;
}

bool CPrintJob::Begin(const std::string& docName, int orientation) {
  docName_ = docName;
  HDC dc = g_printDialog ? AskLibrary(orientation) : AskStandardDialog(orientation);
  if (!dc) return false;
  return Start(std::make_unique<CPrinterDevice>(dc));
}

bool CPrintJob::Begin(const std::string& docName, std::unique_ptr<IPrintDevice> device) {
  docName_ = docName;
  if (!device) return false;
  return Start(std::move(device));
}

bool CPrintJob::Start(std::unique_ptr<IPrintDevice> device) {
  device_ = std::move(device);
  pageCount_ = -1;
  // Makes logical units equal to device pixels, the unit of the metrics that page_ is built from.
  SetMapMode(device_->Dc(), MM_TEXT);
  if (device_->StartDoc(fw::Widen(docName_)) <= 0) return Fail();
  const DeviceMetrics m = device_->Metrics();
  page_ = geo::Rect{0, 0, m.width, m.height};
  return true;
}

bool CPrintJob::Fail() {
  device_.reset();
  return false;
}

bool CPrintJob::NewPage() {
  if (!device_) return false;
  // A positive count means a page is open; right after Start it is -1, so nothing is closed before
  // the first page. The count runs -1, 1, 2 and moves on after StartPage has succeeded.
  if (pageCount_ > 0 && device_->EndPage() <= 0) return Fail();
  if (device_->StartPage() <= 0) return Fail();
  pageCount_ = pageCount_ < 0 ? 1 : pageCount_ + 1;
  const SIZE abq = fw::MeasureText(device_->Dc(), "Abq");
  grid_ = MeasureTextGrid(abq.cx, abq.cy, page_.Width(), page_.Height());
  return true;
}

geo::Rect CPrintJob::Margins(int left, int top, int right, int bottom) const {
  if (!device_) return {};
  return MarginRect(MarginsMm{left, top, right, bottom}, device_->Metrics());
}

geo::Rect CPrintJob::PrintArea(const MarginsMm& wanted) const {
  if (!device_) return {};
  return printing::PrintArea(wanted, device_->Metrics());
}

void CPrintJob::Header(const RECT& rect, int page, int pageCount, const std::string& title, int points) const {
  if (device_) PrintHeader(device_->Dc(), rect, page, pageCount, title, points);
}

bool CPrintJob::End() {
  if (!device_) return false;
  if (pageCount_ > 0 && device_->EndPage() <= 0) return Fail();
  // The device is released whether or not EndDoc succeeds, so a second End returns false.
  const bool ended = device_->EndDoc() > 0;
  device_.reset();
  return ended;
}

void PrintHeader(HDC dc, const RECT& rect, int page, int pageCount, const std::string& title, int points) {
  fw::CDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // The order of the locals matters, as they are destroyed in reverse: the font is deselected,
  // then let go, then the context state is restored.
  fw::CFont font;
  font.CreatePointFont("Arial", points, dc, FW_BOLD);
  fw::CSelectObject select(dc, font);
  // DT_NOPREFIX prints an ampersand in the title as it stands instead of underlining the next
  // letter.
  constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  RECT r = rect;
  fw::DrawTextUtf8(dc, title, r, DT_LEFT | kLine);
  r = rect;
  fw::DrawTextUtf8(dc, PageLabel(page, pageCount), r, DT_RIGHT | kLine);
}

}  // namespace printing
