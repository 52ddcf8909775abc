#pragma once
// A scrollable view of one markup text with clickable web links, mail links
// and markup buttons. The text is laid out into a page bitmap when it, the
// size or the background changes; painting and scrolling only copy from it.
#include <windows.h>

#include <string>

#include "framework/image_list.h"
#include "framework/memory_bitmap.h"
#include "framework/owner_draw_button.h"
#include "toolkit/draw_html.h"

class CHtmlCtrl : public fw::COwnerDrawButton {
 public:
  CHtmlCtrl();
  ~CHtmlCtrl() override;

  // Takes over a template's button and deletes itself with the window.
  // False: not bound, the caller still owns the object.
  bool BindToTemplateControl(HWND control);
  // The markup; shown from the next paint on.
  void SetText(const std::string& utf8);
  // Takes effect at the next layout; no repaint of its own.
  void SetBackgroundColor(COLORREF colour);
  COLORREF BackgroundColor() const { return background_; }

  // The cursor resource shown over links (the application's hand cursor).
  static void SetHandCursorId(UINT id);

  // Slot of the markup button hit by the last left click, -1 if none.
  int ClickedButton() const { return clickedButton_; }
  // The hot-area slot under a client point (scrolling applied), -1 if none.
  // Only the first ten slots are clickable.
  int HitTest(POINT client) const;
  const HtmlHotAreas& HotAreas() const { return hotAreas_; }

  int ScrollPos() const { return scrollPos_; }
  int ScrollMax() const { return scrollMax_; }
  int PageStep() const { return hotAreas_.pageStep; }
  // Height of the laid-out text (at least the client height); 0 before the
  // first layout.
  int ContentHeight() const { return content_.bottom - content_.top; }
  bool LayoutValid() const { return layoutValid_; }

  // Images for "<img"N">" and the bitmap for "<hbmp>" (not owned).
  fw::CImageList& ImageList() { return images_; }
  void SetImageWidth(int width) { imageWidth_ = width; }
  void SetHeaderBitmap(HBITMAP bitmap) { headerBitmap_ = bitmap; }

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  bool OnSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnDestroy() override;

  // What a click on a link does; tests replace them.
  virtual void OnWebLink(const std::string& link);
  virtual void OnMailLink(const std::string& addresses);

 private:
  void Layout(HDC reference, int width, int height);
  void ShowHandCursor() const;

  int imageWidth_ = 16;
  fw::CImageList images_;
  fw::CMemoryBitmap page_;
  bool layoutValid_ = false;
  std::string cachedText_;
  int scrollPos_ = 0;
  RECT content_{};
  int scrollMax_ = 0;
  COLORREF background_ = RGB(255, 255, 255);
  HtmlHotAreas hotAreas_;
  HBITMAP headerBitmap_ = nullptr;
  int clickedButton_ = -1;
};
