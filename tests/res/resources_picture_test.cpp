// The program's pictures as linked into this executable: bitmaps with their
// sizes and transparent colours, toolbar images, icon, cursor and the
// manifest.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/resource.h"
#include "tests/res/resource_support.h"

namespace {

// ---------------------------------------------------------------------------
// Pictures

// Pixels of a bitmap resource as 0x00RRGGBB, rows top-down.
struct Pixels {
  int w = 0, h = 0, bpp = 0;
  std::vector<COLORREF> px;
  COLORREF at(int x, int y) const { return px[y * w + x]; }
};

bool ReadBitmap(int id, Pixels& out) {
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bmp) return false;
  DIBSECTION ds = {};
  GetObjectW(bmp, sizeof(ds), &ds);
  out.w = ds.dsBm.bmWidth;
  out.h = ds.dsBm.bmHeight;
  out.bpp = ds.dsBm.bmBitsPixel;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = out.w;
  bi.bmiHeader.biHeight = -out.h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> raw(static_cast<size_t>(out.w) * out.h);
  HDC dc = GetDC(nullptr);
  int lines = GetDIBits(dc, bmp, 0, out.h, raw.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(bmp);
  out.px.clear();
  for (DWORD v : raw) out.px.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
  return lines == out.h;
}

struct PictureRow {
  int id;
  int width, height, bpp;  // bpp 0: any
  int image_width;         // 0: one picture
  int transparent;         // colour of the clear pixels, -1: none
  std::vector<int> used;   // images that must show something
};

const PictureRow kPictures[] = {
    // List symbols: 16 x 16, 4-bit; done, important, reminder and birthday
    {129, 16 * 128, 16, 4, 16, RGB(128, 0, 128), {59, 81, 125, 126}},
    // Check boxes: unchecked, checked, a third one never drawn
    {130, 39, 13, 0, 13, RGB(255, 0, 255), {0, 1, 2}},
    {134, 24, 22, 0, 0, -1, {}},
    {135, 24, 22, 0, 0, -1, {}},
    // Navigation: 32 x 32, 24-bit; image 2 is not used by the list
    {145, 32 * 7, 32, 24, 32, RGB(128, 0, 128), {0, 1, 3, 4, 5, 6}},
    {150, 16, 16, 0, 16, RGB(128, 0, 128), {0}},
    {158, 116, 28, 0, 0, -1, {}},
    {162, 32, 32, 0, 0, -1, {}},
};

TEST(ResPictureTest, BitmapsHaveTheirSizesAndTransparentColours) {
  for (const PictureRow& row : kPictures) {
    SCOPED_TRACE("bitmap " + std::to_string(row.id));
    Pixels p;
    ASSERT_TRUE(ReadBitmap(row.id, p));
    EXPECT_EQ(row.width, p.w);
    EXPECT_EQ(row.height, p.h);
    if (row.bpp) {
      EXPECT_EQ(row.bpp, p.bpp);
    }
    if (row.transparent < 0) continue;
    COLORREF key = static_cast<COLORREF>(row.transparent);
    for (int i = 0; i * row.image_width < p.w; ++i) {
      // The top-left pixel is what an image list takes as clear.
      EXPECT_EQ(key, p.at(i * row.image_width, 0)) << "image " << i;
    }
    for (int i : row.used) {
      int shown = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = i * row.image_width; x < (i + 1) * row.image_width; ++x) shown += p.at(x, y) != key;
      EXPECT_GT(shown, row.image_width * p.h / 10) << "image " << i << " is (nearly) empty";
    }
  }
}

TEST(ResPictureTest, ToolbarImagesSitOnTheButtonFace) {
  for (const ToolbarRow& row : kToolbars) {
    SCOPED_TRACE("toolbar " + std::to_string(row.id));
    Pixels p;
    ASSERT_TRUE(ReadBitmap(row.id, p));
    for (int i = 0; i * 22 < p.w; ++i) {
      // Grey 192 becomes the button face when the toolbar maps the colours.
      EXPECT_EQ(RGB(192, 192, 192), p.at(i * 22, 0)) << "image " << i;
      int shown = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = i * 22; x < (i + 1) * 22; ++x) shown += p.at(x, y) != RGB(192, 192, 192);
      EXPECT_GT(shown, 40) << "image " << i;
    }
  }
}

TEST(ResPictureTest, IconInBothSizesAndHandCursorWithItsHotSpotOnTheFinger) {
  for (int size : {16, 32}) {
    HICON icon = static_cast<HICON>(LoadImageW(Module(), MAKEINTRESOURCEW(128), IMAGE_ICON, size, size, 0));
    ASSERT_NE(nullptr, icon) << size;
    ICONINFO ii = {};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    BITMAP bm = {};
    GetObjectW(ii.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(size, bm.bmWidth);
    EXPECT_EQ(size, bm.bmHeight);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(icon);
  }
  HCURSOR hand = LoadCursorW(Module(), MAKEINTRESOURCEW(131));
  ASSERT_NE(nullptr, hand);
  ICONINFO ii = {};
  ASSERT_TRUE(GetIconInfo(hand, &ii));
  EXPECT_FALSE(ii.fIcon);
  BITMAP bm = {};
  GetObjectW(ii.hbmMask, sizeof(bm), &bm);
  EXPECT_EQ(32, bm.bmWidth);
  ASSERT_LT(static_cast<int>(ii.yHotspot), 32);
  // The hot spot is a drawn pixel: its AND-mask bit is clear.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[2];
  } bi = {};
  bi.h.biSize = sizeof(bi.h);
  bi.h.biWidth = bm.bmWidth;
  bi.h.biHeight = -bm.bmHeight;
  bi.h.biPlanes = 1;
  bi.h.biBitCount = 32;
  std::vector<DWORD> mask(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  HDC dc = GetDC(nullptr);
  ASSERT_EQ(bm.bmHeight, GetDIBits(dc, ii.hbmMask, 0, bm.bmHeight, mask.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS));
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(0u, mask[ii.yHotspot * bm.bmWidth + ii.xHotspot] & 0xFFFFFF);
  // and the corner is clear
  EXPECT_NE(0u, mask[31 * bm.bmWidth + 31] & 0xFFFFFF);
  DeleteObject(ii.hbmMask);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
}

TEST(ResManifestTest, AsksForCommonControlsSix) {
  HRSRC res = FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(nullptr, res);
  const char* data = static_cast<const char*>(LockResource(LoadResource(Module(), res)));
  std::string text(data, SizeofResource(Module(), res));
  EXPECT_NE(std::string::npos, text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
}

}  // namespace
