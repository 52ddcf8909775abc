#pragma once
// Measures markup text on a device context, in the fonts the layout asks
// for. The fonts are made once per measurer for the device's resolution and
// kept, so the drawing that follows uses exactly the fonts that were
// measured.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/font.h"
#include "markup/markup_layout.h"

class CGdiMarkupMeasurer : public markup::IMarkupMeasurer {
 public:
  // The device context stays the caller's; it must outlive the measurer.
  explicit CGdiMarkupMeasurer(HDC dc);
  ~CGdiMarkupMeasurer() override;
  CGdiMarkupMeasurer(const CGdiMarkupMeasurer&) = delete;
  CGdiMarkupMeasurer& operator=(const CGdiMarkupMeasurer&) = delete;

  markup::Size MeasureText(const markup::FontDesc& font, const std::string& utf8) override;

  // The font for the description at the device's resolution; owned by the
  // measurer. Null only when the system cannot make any font.
  HFONT Font(const markup::FontDesc& font);

  HDC Dc() const { return dc_; }

 private:
  struct Entry {
    markup::FontDesc desc;
    fw::CFont font;
  };
  HDC dc_;
  std::vector<std::unique_ptr<Entry>> fonts_;
};
