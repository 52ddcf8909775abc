#pragma once
// The device a print job draws on and the spooler calls it makes. A printer
// device context is the device of every real job; tests and automation put
// a device of their own behind the same calls.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "printing/print_logic.h"

namespace printing {

class IPrintDevice {
 public:
  virtual ~IPrintDevice() = default;
  virtual HDC Dc() const = 0;
  // Resolution, printable area and paper, in device pixels.
  virtual DeviceMetrics Metrics() const = 0;
  // Positive on success, like the platform's calls.
  virtual int StartDoc(const std::wstring& docName) = 0;
  virtual int StartPage() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
};

// Chooses the device without asking the user, for the given orientation;
// null when there is none.
using DeviceFactory = std::function<std::unique_ptr<IPrintDevice>(int orientation)>;

// The metrics a device context reports of itself.
DeviceMetrics MetricsOf(HDC dc);

// A printer device context, owned and deleted with the object.
class CPrinterDevice : public IPrintDevice {
 public:
  explicit CPrinterDevice(HDC dc) : dc_(dc) {}
  ~CPrinterDevice() override;
  CPrinterDevice(const CPrinterDevice&) = delete;
  CPrinterDevice& operator=(const CPrinterDevice&) = delete;

  HDC Dc() const override { return dc_; }
  DeviceMetrics Metrics() const override { return MetricsOf(dc_); }
  int StartDoc(const std::wstring& docName) override;
  int StartPage() override;
  int EndPage() override;
  int EndDoc() override;

 private:
  HDC dc_;
};

// The user's default printer in the orientation, without a dialog; null
// when no printer is set up or it cannot be opened.
std::unique_ptr<IPrintDevice> DefaultPrinterDevice(int orientation);
// The name of the default printer; empty when there is none.
std::wstring DefaultPrinterName();

}  // namespace printing
