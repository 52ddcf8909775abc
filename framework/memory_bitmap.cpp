/*
 * Keeps a 32-bit DIB section selected into a memory device context, so that GDI draws through dc_
 * while the same pixels can be read through bits_. Create sets the context, bitmap, pixel pointer
 * and size together and Destroy clears them together, so a null dc_ means there is no picture.
 * PaintThrough reuses the bitmap from one paint to the next and makes a new one only when the size
 * changes.
 */
#include "framework/memory_bitmap.h"

#include <vector>

#include "framework/text.h"

namespace fw {

CMemoryBitmap::~CMemoryBitmap() { Destroy(); }

bool CMemoryBitmap::Create(int width, int height, HDC reference) {
  // The previous picture is gone even when the new size is refused or the creation fails.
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
    // A bitmap cannot be deleted properly while it is selected into a context, so the original one
    // goes back in first.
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
  // GDI may still hold batched drawing calls; flushing makes them reach the memory before it is
  // read.
  GdiFlush();
  // The DIB holds 0x00RRGGBB; COLORREF is 0x00BBGGRR.
  const std::uint32_t p = bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  // A stored 0x00102030 gives red 0x10, green 0x20 and blue 0x30, which RGB packs as 0x00302010.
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

void CMemoryBitmap::PaintThrough(HDC target, const RECT& rect, const std::function<void(HDC, const RECT&)>& paint) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  if ((width_ != w || height_ != h) && !Create(w, h, target)) Destroy();
  if (!dc_) {
    paint(target, rect);
    return;
  }
  // A reused bitmap still holds the last picture, so whatever the callback leaves unpainted is
  // copied to the target as it was.
  paint(dc_, RECT{0, 0, w, h});
  CopyTo(target, rect.left, rect.top);
}


bool CMemoryBitmap::SaveBmp(const std::string& path) const {
  if (!dc_) return false;
  const int w = width_, h = height_;
  // Rows of a .bmp file are padded to a multiple of four bytes: a width of 5 needs 15 bytes and
  // gets 16.
  const int stride = (w * 3 + 3) & ~3;
  std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    BYTE* line = &bits[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(stride)];  // bottom-up
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(x, y);
      line[x * 3] = GetBValue(c);
      line[x * 3 + 1] = GetGValue(c);
      line[x * 3 + 2] = GetRValue(c);
    }
  }
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
  HANDLE f = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(f, &file, sizeof(file), &written, nullptr) && written == sizeof(file);
  ok = ok && WriteFile(f, &info, sizeof(info), &written, nullptr) && written == sizeof(info);
  ok = ok && WriteFile(f, bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr) && written == bits.size();
  // CloseHandle stands first so that the file is closed even after a failed write, which leaves an
  // incomplete file behind.
  return CloseHandle(f) && ok;
}

bool CMemoryBitmap::CaptureScreen(HWND window) {
  RECT r{};
  if (!GetWindowRect(window, &r) || !Create(r.right - r.left, r.bottom - r.top)) return false;
  HDC screen = GetDC(nullptr);
  // The source is the screen and not the window, so anything that covers the window is captured
  // with it.
  const bool ok = BitBlt(dc_, 0, 0, width_, height_, screen, r.left, r.top, SRCCOPY) != 0;
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace fw
