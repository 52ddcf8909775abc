#include "framework/memory_bitmap.h"

namespace fw {

CMemoryBitmap::~CMemoryBitmap() { Destroy(); }

bool CMemoryBitmap::Create(int width, int height, HDC reference) {
  Destroy();
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(reference);
  if (!dc) {
    DeleteObject(bitmap);
    return false;
  }
  dc_ = dc;
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  return true;
}

void CMemoryBitmap::Destroy() {
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

COLORREF CMemoryBitmap::GetPixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  GdiFlush();
  // The DIB holds 0x00RRGGBB; COLORREF is 0x00BBGGRR.
  const std::uint32_t p = bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void CMemoryBitmap::Fill(COLORREF colour) {
  if (!dc_) return;
  RECT rc{0, 0, width_, height_};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &rc, brush);
  DeleteObject(brush);
}

bool CMemoryBitmap::CopyTo(HDC target, int x, int y) const {
  return dc_ && BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY) != FALSE;
}

}  // namespace fw
