/*
 * Decodes a picture file into a 32-bit bitmap and paints it as a dialog background, over a plain
 * fill and under an optional panel. GDI+ serves only for decoding; drawing is plain GDI on the
 * bitmap the picture object owns. Load takes one share in a process-wide GDI+ count and Free
 * returns it. At paint time PaintBackground composes off screen through ComposeBackground, where
 * Draw places the picture by PictureRect.
 */
#include "toolkit/bg_picture.h"

// GDI+ needs the OLE declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <mutex>
#include <vector>

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/memory_bitmap.h"
#include "framework/text.h"

namespace {

// GDI+ is started by the first holder and shut down by the last; pictures
// of dialogs on other threads may load at the same time.
std::mutex g_gdiplusLock;
int g_gdiplusUsers = 0;
ULONG_PTR g_gdiplusToken = 0;

bool AcquireGdiplus() {
  std::lock_guard<std::mutex> guard(g_gdiplusLock);
  if (g_gdiplusUsers == 0) {
    Gdiplus::GdiplusStartupInput input;
    // The count rises only after a successful start, so a failed one leaves it at 0 and the next
    // caller tries again.
    if (Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) != Gdiplus::Ok) return false;
  }
  ++g_gdiplusUsers;
  return true;
}

void ReleaseGdiplus() {
  std::lock_guard<std::mutex> guard(g_gdiplusLock);
  if (g_gdiplusUsers <= 0) return;
  if (--g_gdiplusUsers == 0) {
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
  }
}

// The decoded pixels as a top-down 32-bit DIB section; null on failure.
HBITMAP Decode(const std::wstring& path, int& width, int& height) {
  Gdiplus::Bitmap image(path.c_str());
  if (image.GetLastStatus() != Gdiplus::Ok) return nullptr;
  const UINT w = image.GetWidth();
  const UINT h = image.GetHeight();
  if (w == 0 || h == 0 || w > 0x7FFF || h > 0x7FFF) return nullptr;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(w);
  // A negative height puts the top row first in memory, matching the positive stride set below.
  info.bmiHeader.biHeight = -static_cast<LONG>(h);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    if (dib) DeleteObject(dib);
    return nullptr;
  }
  // GDI+ converts any source format (palette, 24-bit, with alpha) straight
  // into the section's memory.
  Gdiplus::BitmapData data{};
  data.Width = w;
  data.Height = h;
  // 32-bit rows need no padding: a width of 101 gives 404 bytes, already the multiple of 4 that a
  // DIB row must be.
  data.Stride = static_cast<INT>(w * 4);
  data.PixelFormat = PixelFormat32bppARGB;
  data.Scan0 = bits;
  Gdiplus::Rect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  // With UserInputBuf, LockBits writes into the Scan0 given here instead of a buffer of its own.
  const auto mode = static_cast<UINT>(Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf);
  if (image.LockBits(&all, mode, PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    DeleteObject(dib);
    return nullptr;
  }
  image.UnlockBits(&data);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return dib;
}

}  // namespace

CBgPicture::~CBgPicture() { Free(); }

bool CBgPicture::Load(const std::string& path) {
  if (IsLoaded()) return true;
  if (path.empty()) return false;
  // The share is kept even when decoding fails, so repeated tries count this picture once.
  if (!holdsGdiplus_) {
    if (!AcquireGdiplus()) return false;
    holdsGdiplus_ = true;
  }
  bitmap_ = Decode(fw::Widen(path), width_, height_);
  if (!bitmap_) width_ = height_ = 0;
  return bitmap_ != nullptr;
}

// A second call finds nothing left to release, so the destructor can follow an explicit Free.
void CBgPicture::Free() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = height_ = 0;
  if (holdsGdiplus_) {
    holdsGdiplus_ = false;
    ReleaseGdiplus();
  }
}

int CBgPicture::GdiplusUsers() {
  std::lock_guard<std::mutex> guard(g_gdiplusLock);
  return g_gdiplusUsers;
}

void CBgPicture::Draw(HDC dc, const RECT& client) const {
  if (!bitmap_) return;
  const RECT r = PictureRect(client.right - client.left, client.bottom - client.top, width_, height_);
  if (r.right <= r.left || r.bottom <= r.top) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, bitmap_);
  fw::CDcState state(dc);
  // Shrinking drops pixel rows and columns; the default mode would combine them with AND and
  // darken the picture. SRCCOPY below ignores alpha.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, client.left + r.left, client.top + r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, width_,
             height_, SRCCOPY);
  // The bitmap must leave the DC first, since DeleteObject in Free fails on a selected one.
  SelectObject(source, old);
  DeleteDC(source);
}

RECT PictureRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight) {
  RECT r{0, 0, 0, 0};
  if (clientWidth <= 0 || clientHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return r;
  const double sx = static_cast<double>(clientWidth) / pictureWidth;
  const double sy = static_cast<double>(clientHeight) / pictureHeight;
  // A picture smaller than the client both ways keeps its size and is centred: 400x300 in 1000x800
  // gives 300,250 to 700,550. One larger in either direction is stretched to the whole client
  // without keeping its proportions, so 1200x300 there becomes 1000x800.
  const bool ownSize = (sx > sy && sy >= 1.0) || (sx <= sy && sx > 1.0);
  const int w = ownSize ? pictureWidth : clientWidth;
  const int h = ownSize ? pictureHeight : clientHeight;
  r.left = clientWidth > w ? (clientWidth - w) / 2 : 0;
  r.top = clientHeight > h ? (clientHeight - h) / 2 : 0;
  r.right = r.left + w;
  r.bottom = r.top + h;
  return r;
}

void ComposeBackground(HDC dc, const RECT& client, COLORREF fill, COLORREF outline, const CBgPicture* picture,
                       const RECT* panel, COLORREF panelFill) {
  if (client.right <= client.left || client.bottom <= client.top) return;
  {
    fw::CBrush brush = fw::MakeSolidBrush(fill);
    fw::CPen pen = fw::MakePen(PS_SOLID, 1, outline);
    // Declared after brush and pen, so it is destroyed before them and they are no longer selected
    // when deleted.
    fw::CDcState state(dc);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
  }
  if (picture && picture->IsLoaded()) picture->Draw(dc, client);
  if (panel && panel->right > panel->left && panel->bottom > panel->top) {
    fw::CBrush brush = fw::MakeSolidBrush(panelFill);
    fw::CDcState state(dc);
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, panel->left, panel->top, panel->right, panel->bottom);
  }
}

void PaintBackground(HDC dc, const RECT& client, COLORREF fill, COLORREF outline, const CBgPicture* picture,
                     const RECT* panel, COLORREF panelFill) {
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return;
  fw::CMemoryBitmap memory;
  if (!memory.Create(w, h, dc)) return;
  // Composed at the origin of the memory bitmap, then copied in one step.
  HDC m = memory.Dc();
  // Shifts client coordinates to the bitmap's origin: with client.left at 10, x 10 lands on pixel
  // 0. The shift is undone before the copy.
  SetViewportOrgEx(m, -client.left, -client.top, nullptr);
  ComposeBackground(m, client, fill, outline, picture, panel, panelFill);
  SetViewportOrgEx(m, 0, 0, nullptr);
  memory.CopyTo(dc, client.left, client.top);
}
