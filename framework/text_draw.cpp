/*
 * Converts UTF-8 text to UTF-16 on each call and hands it, with an explicit length, to the GDI
 * functions that measure and draw in the font selected into the device context.
 */
#include "framework/text_draw.h"

#include <string>

#include "framework/text.h"

namespace fw {

SIZE MeasureText(HDC dc, std::string_view text) {
  SIZE size{0, 0};
  const std::wstring wide = Widen(text);
  if (!wide.empty()) {
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  } else {
    // Empty text still gets the height of a line, with width 0.
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm)) size.cy = tm.tmHeight;
  }
  return size;
}

int DrawTextUtf8(HDC dc, std::string_view text, RECT& rect, UINT format) {
  std::wstring wide = Widen(text);
  return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format);
}

bool TextOutUtf8(HDC dc, int x, int y, std::string_view text) {
  const std::wstring wide = Widen(text);
  return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size())) != FALSE;
}

}  // namespace fw
