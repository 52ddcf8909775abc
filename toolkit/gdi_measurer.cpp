/*
 * Makes and caches fonts for markup text and measures text in them. MeasureText takes its font
 * from Font, and a caller that draws gets the same handle for the same description. Entries are
 * not removed one by one, so the handles last as long as the measurer.
 */
#include "toolkit/gdi_measurer.h"

#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"

namespace {

bool SameFont(const markup::FontDesc& a, const markup::FontDesc& b) {
  return a.face == b.face && a.pointSize == b.pointSize && a.weight == b.weight && a.underline == b.underline;
}

}  // namespace

CGdiMarkupMeasurer::CGdiMarkupMeasurer(HDC dc) : dc_(dc) {}

CGdiMarkupMeasurer::~CGdiMarkupMeasurer() = default;

HFONT CGdiMarkupMeasurer::Font(const markup::FontDesc& desc) {
  for (const auto& entry : fonts_) {
    if (SameFont(entry->desc, desc)) return entry->font.Handle();
  }
  auto entry = std::make_unique<Entry>();
  entry->desc = desc;
  LOGFONTW lf{};
  lf.lfHeight = fw::CFont::HeightForPoints(desc.pointSize, dc_);
  lf.lfWeight = desc.weight;
  lf.lfUnderline = desc.underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Cuts the face name to 31 characters and the closing null, the most the field holds.
  lstrcpynW(lf.lfFaceName, fw::Widen(desc.face).c_str(), LF_FACESIZE);
  entry->font.CreateIndirect(lf);
  HFONT font = entry->font.Handle();
  // Only the pointer moves when the vector grows; the font object stays in place.
  fonts_.push_back(std::move(entry));
  return font;
}

markup::Size CGdiMarkupMeasurer::MeasureText(const markup::FontDesc& desc, const std::string& utf8) {
  fw::CSelectObject select(dc_, Font(desc));
  const SIZE size = fw::MeasureText(dc_, utf8);
  return {size.cx, size.cy};
}
