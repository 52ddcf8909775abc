#pragma once
// A font owned by the object: by face and point size for a given device,
// or derived from another font.
#include <windows.h>

#include <string>

namespace fw {

class CFont {
 public:
  CFont() = default;
  ~CFont();
  CFont(CFont&& other) noexcept;
  CFont& operator=(CFont&& other) noexcept;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // The character height (without internal leading) is the point size at
  // the device's vertical resolution; null device: the screen.
  bool CreatePointFont(const std::string& face, double points, HDC device = nullptr, int weight = FW_NORMAL,
                       bool italic = false);
  bool CreateIndirect(const LOGFONTW& logFont);
  // The same font in bold (weight 700).
  bool CreateBoldOf(HFONT base);

  // Logical height (negative: character height) for a point size.
  static int HeightForPoints(double points, HDC device);

  HFONT Handle() const { return font_; }
  operator HFONT() const { return font_; }
  explicit operator bool() const { return font_ != nullptr; }
  LOGFONTW GetLogFont() const;
  void Delete();

 private:
  HFONT font_ = nullptr;
};

}  // namespace fw
