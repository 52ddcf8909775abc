#pragma once
// Measuring and drawing UTF-8 text in a device context's current font.
#include <windows.h>

#include <string_view>

namespace fw {

SIZE MeasureText(HDC dc, std::string_view text);
// DrawTextW with the format flags; with DT_CALCRECT the rectangle is updated.
int DrawTextUtf8(HDC dc, std::string_view text, RECT& rect, UINT format);
bool TextOutUtf8(HDC dc, int x, int y, std::string_view text);

}  // namespace fw
