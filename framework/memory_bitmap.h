#pragma once
// An off-screen bitmap with its own device context: 32 bits per pixel,
// top-down, so what is drawn can be read back pixel by pixel and copied to
// a window in one step.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

class CMemoryBitmap {
 public:
  CMemoryBitmap() = default;
  ~CMemoryBitmap();
  CMemoryBitmap(const CMemoryBitmap&) = delete;
  CMemoryBitmap& operator=(const CMemoryBitmap&) = delete;

  // The device context is compatible with the reference (null: the screen).
  bool Create(int width, int height, HDC reference = nullptr);
  void Destroy();

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // CLR_INVALID outside the bitmap.
  COLORREF GetPixel(int x, int y) const;
  void Fill(COLORREF colour);
  // Copies the whole bitmap with its top-left corner at (x, y).
  bool CopyTo(HDC target, int x, int y) const;
  // Paints the rectangle of `target` without flicker: `paint` draws the
  // picture here at (0, 0) and it is copied over in one block. The bitmap
  // keeps its size for the next paint; when it cannot be made, `paint`
  // draws on the target directly rather than not at all.
  void PaintThrough(HDC target, const RECT& rect, const std::function<void(HDC, const RECT&)>& paint);
  // Writes the picture as a 24-bit .bmp file (path UTF-8), for looking at a
  // drawing by eye.
  bool SaveBmp(const std::string& path) const;
  // Copies what the screen shows in the window's rectangle.
  bool CaptureScreen(HWND window);

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace fw
