#pragma once
// The background picture of the toolkit's dialogs: decoded with GDI+ into
// a 32-bit DIB of the picture's own size. GDI+ runs while at least one
// picture object holds it (from its first load until it is freed).
#include <windows.h>

#include <string>

class CBgPicture {
 public:
  CBgPicture() = default;
  ~CBgPicture();
  CBgPicture(const CBgPicture&) = delete;
  CBgPicture& operator=(const CBgPicture&) = delete;

  // Decodes the file (UTF-8 path). A missing or undecodable file leaves the
  // picture unloaded and returns false.
  bool Load(const std::string& path);
  // Deletes the bitmap and lets go of GDI+.
  void Free();

  bool IsLoaded() const { return bitmap_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HBITMAP Bitmap() const { return bitmap_; }

  // Draws the picture over a client area: at its own size, centred, when it
  // fits, otherwise stretched over the whole area (see PictureRect).
  void Draw(HDC dc, const RECT& client) const;

  // How many picture objects hold GDI+ now (0: it is shut down).
  static int GdiplusUsers();

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool holdsGdiplus_ = false;
};

// Where a picture of the size lands in a client area of the size: its own
// size, centred (never above or left of 0), when sx > sy and sy >= 1 or when
// sx <= sy and sx > 1 (sx, sy = client / picture); otherwise the whole area.
RECT PictureRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);

// The background of a toolkit window, composed off screen and copied in one
// step: client filled with `fill` and outlined with `outline` (one pixel),
// the picture if loaded, then the panel (if not null and not empty) filled
// with `panelFill` and framed in black.
void PaintBackground(HDC dc, const RECT& client, COLORREF fill, COLORREF outline, const CBgPicture* picture,
                     const RECT* panel, COLORREF panelFill);
// The same drawn straight into dc (for callers that compose more on top in
// their own memory bitmap).
void ComposeBackground(HDC dc, const RECT& client, COLORREF fill, COLORREF outline, const CBgPicture* picture,
                       const RECT* panel, COLORREF panelFill);
