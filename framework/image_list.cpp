/*
 * Wraps a common controls image list handle with single ownership, where each replacement destroys
 * the list held before. Queries and drawing on an empty object report failure or zero.
 */
#include "framework/image_list.h"

#include "framework/resources.h"

namespace fw {

CImageList::~CImageList() { Destroy(); }

void CImageList::Destroy() {
  if (list_) ImageList_Destroy(list_);
  list_ = nullptr;
}

void CImageList::Attach(HIMAGELIST list) {
  // Attaching the list already held must do nothing, or it would be destroyed and then stored.
  if (list == list_) return;
  Destroy();
  list_ = list;
}

// The caller becomes responsible for destroying the list.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = list_;
  list_ = nullptr;
  return list;
}

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
  if (!list) return false;
  Destroy();
  list_ = list;
  return true;
}

bool CImageList::CreateFromBitmap(UINT bitmapId, int cx, COLORREF mask, UINT flags, int initial, int grow) {
  auto bitmap = static_cast<HBITMAP>(
      LoadImageW(ResourceInstance(), MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) return false;
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  // The image height comes from the bitmap: a 64 by 16 strip with cx 16 gives four 16 by 16
  // images.
  bool ok = Create(cx, info.bmHeight, flags, initial, grow) && AddMasked(bitmap, mask) >= 0;
  // The list keeps its own copy of the pixels, so the bitmap can go.
  DeleteObject(bitmap);
  if (!ok) Destroy();
  return ok;
}

int CImageList::AddMasked(HBITMAP bitmap, COLORREF mask) { return list_ ? ImageList_AddMasked(list_, bitmap, mask) : -1; }

int CImageList::GetImageCount() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

bool CImageList::GetImageSize(int& cx, int& cy) const { return list_ && ImageList_GetIconSize(list_, &cx, &cy); }

bool CImageList::Draw(HDC dc, int index, int x, int y, UINT style) const {
  return list_ && ImageList_Draw(list_, index, dc, x, y, style);
}

}  // namespace fw
