#pragma once
// A print device for the tests: draws on a white memory bitmap of a known
// size, keeps a picture of every ended page and the order of the spooler
// calls, and can fail one chosen call ("StartPage#2").
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/memory_bitmap.h"
#include "geometry/rect.h"
#include "printing/print_device.h"
#include "printing/print_logic.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {

struct PrintLog {
  std::string failAt;
  std::wstring docName;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<fw::CMemoryBitmap>> pages;
  int orientation = -1;
  int devicesMade = 0;
  bool released = false;
};

class RecordingDevice : public printing::IPrintDevice {
 public:
  RecordingDevice(PrintLog& log, int width, int height) : log_(log) {
    canvas_.Create(width, height);
    canvas_.Fill(RGB(255, 255, 255));
    metrics_ = printing::MetricsOf(canvas_.Dc());
    metrics_.offsetX = metrics_.offsetY = 0;
    metrics_.width = metrics_.physicalWidth = width;
    metrics_.height = metrics_.physicalHeight = height;
  }
  ~RecordingDevice() override { log_.released = true; }

  // Claims another resolution and paper border (the drawing stays as it is).
  void Pretend(int dpi, int offset) {
    metrics_.dpiX = metrics_.dpiY = dpi;
    metrics_.offsetX = metrics_.offsetY = offset;
    metrics_.physicalWidth = metrics_.width + 2 * offset;
    metrics_.physicalHeight = metrics_.height + 2 * offset;
  }

  HDC Dc() const override { return canvas_.Dc(); }
  printing::DeviceMetrics Metrics() const override { return metrics_; }
  int StartDoc(const std::wstring& docName) override {
    log_.docName = docName;
    return Call("StartDoc");
  }
  int StartPage() override {
    canvas_.Fill(RGB(255, 255, 255));
    return Call("StartPage");
  }
  int EndPage() override {
    const int result = Call("EndPage");
    if (result > 0) {
      auto page = std::make_unique<fw::CMemoryBitmap>();
      page->Create(canvas_.Width(), canvas_.Height());
      canvas_.CopyTo(page->Dc(), 0, 0);
      log_.pages.push_back(std::move(page));
    }
    return result;
  }
  int EndDoc() override { return Call("EndDoc"); }

 private:
  int Call(const std::string& what) {
    const std::string key = what + "#" + std::to_string(++counts_[what]);
    log_.calls.push_back(key);
    return key == log_.failAt ? -1 : 1;
  }

  PrintLog& log_;
  fw::CMemoryBitmap canvas_;
  printing::DeviceMetrics metrics_;
  std::map<std::string, int> counts_;
};

// A factory for PrintList that records the wanted orientation.
inline printing::DeviceFactory Recorder(PrintLog& log, int width, int height, int dpi = 0, int offset = 0) {
  return [&log, width, height, dpi, offset](int orientation) -> std::unique_ptr<printing::IPrintDevice> {
    log.orientation = orientation;
    ++log.devicesMade;
    auto device = std::make_unique<RecordingDevice>(log, width, height);
    if (dpi > 0) device->Pretend(dpi, offset);
    return device;
  };
}

// Whether the page shows something and all of it lies inside the area.
inline bool DrawnInside(const fw::CMemoryBitmap& page, const geo::Rect& area) {
  const geo::Rect ink = InkBox(page, RGB(255, 255, 255));
  return !ink.Empty() && ink.left >= area.left && ink.top >= area.top && ink.right <= area.right &&
         ink.bottom <= area.bottom;
}

// Where the program draws on a recorded page of this size: its PrintArea.
inline geo::Rect RecordedArea(int width, int height, const printing::MarginsMm& wanted = {}) {
  PrintLog scratch;
  RecordingDevice device(scratch, width, height);
  return printing::PrintArea(wanted, device.Metrics());
}

}  // namespace guitest
