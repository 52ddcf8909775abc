#pragma once
// An image list owned by the object (unless detached, e.g. handed to a
// control that deletes it).
#include <windows.h>
#include <commctrl.h>

namespace fw {

class CImageList {
 public:
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // flags: ILC_COLOR24 | ILC_MASK and the like.
  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  // A strip of cx-wide images from a bitmap resource; pixels of the mask
  // colour are transparent. The height is the bitmap's.
  bool CreateFromBitmap(UINT bitmapId, int cx, COLORREF mask, UINT flags = ILC_COLOR24 | ILC_MASK, int initial = 4,
                        int grow = 4);
  // Adds the images of a strip; returns the index of the first, -1 on failure.
  int AddMasked(HBITMAP bitmap, COLORREF mask);
  int GetImageCount() const;
  bool GetImageSize(int& cx, int& cy) const;
  // ILD_TRANSPARENT, ILD_BLEND50, ...
  bool Draw(HDC dc, int index, int x, int y, UINT style = ILD_TRANSPARENT) const;

  HIMAGELIST Handle() const { return list_; }
  operator HIMAGELIST() const { return list_; }
  // Takes ownership (the previous list is destroyed).
  void Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  void Destroy();

 private:
  HIMAGELIST list_ = nullptr;
};

}  // namespace fw
