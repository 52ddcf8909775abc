/*
 * Creates and owns one GDI font handle, which is deleted on destruction, on move assignment and
 * when a new font replaces it. The creation paths all end in CreateIndirect: one fills a LOGFONTW
 * from a face name and point size, another reads it from an existing font and changes the weight.
 * A failed creation leaves the font already held untouched.
 */
#include "framework/font.h"

#include <cmath>
#include <utility>

#include "framework/text.h"

namespace fw {

CFont::~CFont() { Delete(); }

CFont::CFont(CFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

CFont& CFont::operator=(CFont&& other) noexcept {
  if (this != &other) {
    Delete();
    font_ = std::exchange(other.font_, nullptr);
  }
  return *this;
}

void CFont::Delete() {
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

// Negative heights ask GDI for character height. For example, 9 points at 96 dpi is 9 * 96 / 72 =
// 12, returned as -12.
int CFont::HeightForPoints(double points, HDC device) {
  HDC dc = device ? device : GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // Only the screen DC obtained here is released; a DC passed in stays the caller's.
  if (!device) ReleaseDC(nullptr, dc);
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}

bool CFont::CreatePointFont(const std::string& face, double points, HDC device, int weight, bool italic) {
  LOGFONTW lf{};
  lf.lfHeight = HeightForPoints(points, device);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring wide = Widen(face);
  // Copies at most 31 characters plus the terminator, so a longer face name is cut.
  lstrcpynW(lf.lfFaceName, wide.c_str(), LF_FACESIZE);
  return CreateIndirect(lf);
}

bool CFont::CreateIndirect(const LOGFONTW& logFont) {
  HFONT font = CreateFontIndirectW(&logFont);
  if (!font) return false;
  // The old font goes only after the new one exists, so CreateBoldOf may even be given this
  // object's own handle.
  Delete();
  font_ = font;
  return true;
}

bool CFont::CreateBoldOf(HFONT base) {
  LOGFONTW lf{};
  HFONT source = base ? base : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!GetObjectW(source, sizeof(lf), &lf)) return false;
  lf.lfWeight = FW_BOLD;
  return CreateIndirect(lf);
}

LOGFONTW CFont::GetLogFont() const {
  LOGFONTW lf{};
  // With no font the result is all zeros.
  if (font_) GetObjectW(font_, sizeof(lf), &lf);
  return lf;
}

}  // namespace fw
