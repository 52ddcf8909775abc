/*
 * Wraps a printer device context behind IPrintDevice and opens one for the default printer without
 * a dialog. DefaultPrinterDevice finds the name, has the driver prepare its settings for the
 * orientation, creates the context from them and hands it to a CPrinterDevice, which deletes it.
 */
#include "printing/print_device.h"

#include <winspool.h>

#include <cwchar>
#include <vector>

namespace printing {

DeviceMetrics MetricsOf(HDC dc) {
  DeviceMetrics m;
  m.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  m.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  m.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  m.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  m.width = GetDeviceCaps(dc, HORZRES);
  m.height = GetDeviceCaps(dc, VERTRES);
  m.physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  m.physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  return m;
}

CPrinterDevice::~CPrinterDevice() {
  if (dc_) DeleteDC(dc_);
}

int CPrinterDevice::StartDoc(const std::wstring& docName) {
  DOCINFOW info{};
  info.cbSize = sizeof(info);
  info.lpszDocName = docName.c_str();
  return ::StartDocW(dc_, &info);
}

int CPrinterDevice::StartPage() { return ::StartPage(dc_); }
int CPrinterDevice::EndPage() { return ::EndPage(dc_); }
int CPrinterDevice::EndDoc() { return ::EndDoc(dc_); }

std::wstring DefaultPrinterName() {
  DWORD size = 0;
  // Without a buffer the call just reports the length, terminator included, which is why the
  // string is cut back to its text afterwards.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(wcslen(name.c_str()));
  return name;
}

std::unique_ptr<IPrintDevice> DefaultPrinterDevice(int orientation) {
  std::wstring name = DefaultPrinterName();
  if (name.empty()) return nullptr;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return nullptr;
  HDC dc = nullptr;
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  if (size > 0) {
    // A driver may keep private data behind the public DEVMODEW, so the buffer has the size the
    // driver asked for, not sizeof(DEVMODEW).
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      mode->dmFields |= DM_ORIENTATION;
      mode->dmOrientation = orientation == kLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      // Passing the changed settings through the driver lets it bring its private data into line
      // with the new orientation.
      DocumentPropertiesW(nullptr, printer, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
    }
  }
  ClosePrinter(printer);
  if (!dc) return nullptr;
  return std::make_unique<CPrinterDevice>(dc);
}

}  // namespace printing
