#pragma once
// The navigation bar at the top of the day, week, month and year pages: the
// window text is split into segments at "|" (see link_bar_layout.h). With a
// "<center>" segment it is a back/forward bar around a title; without one a
// row of tabs whose last pressed segment stays bold. The parent gets the
// button's click notification and reads PressedSegment().
#include <windows.h>

#include <string>
#include <vector>

#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/owner_draw_button.h"
#include "toolkit/link_bar_layout.h"

class CLinkButtonCtrl : public fw::COwnerDrawButton {
 public:
  CLinkButtonCtrl();

  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);
  // Sets the window text; the segments are laid out again at the next paint.
  void SetText(const std::string& utf8);
  // Cursor resource shown over the segments (0: none).
  void SetCursorId(UINT id) { cursorId_ = id; }

  // Segment hit by the last left button press; -1 for none or the title.
  int PressedSegment() const { return pressed_; }
  int HoverSegment() const { return hover_; }
  int CentreSegment() const { return centre_; }
  bool LayoutValid() const { return layoutValid_; }
  // As laid out at the last paint.
  int SegmentCount() const { return static_cast<int>(texts_.size()); }
  std::string SegmentText(int index) const;
  RECT SegmentRect(int index) const;
  // The first segment containing the point; -1 while the layout is not valid.
  int HitSegment(POINT pt) const;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;
  void OnLButtonDown(UINT flags, POINT pt) override;

 private:
  LRESULT OnSetText(WPARAM, LPARAM);
  void Layout(HDC dc);
  void MakeTools(HDC dc);
  void RepaintSegment(int index);
  void SetHover(int segment);
  // The segment drawn as the title: the centre, else the pressed one.
  int RestingSegment() const { return centre_ >= 0 ? centre_ : pressed_; }

  std::vector<std::string> texts_;
  std::vector<RECT> rects_;
  bool layoutValid_ = false;
  int pressed_ = -1;
  int hover_ = -1;
  int centre_ = -1;
  bool captured_ = false;

  COLORREF frameColor_ = RGB(0, 0, 0);
  COLORREF normalFill_ = RGB(10, 89, 180);
  COLORREF normalText_ = RGB(255, 255, 255);
  COLORREF hoverFill_ = RGB(255, 0, 0);
  COLORREF hoverText_ = RGB(255, 255, 255);
  COLORREF centreFill_ = RGB(10, 89, 180);
  COLORREF centreText_ = RGB(255, 255, 255);

  UINT cursorId_ = 0;
  HCURSOR cursor_ = nullptr;
  fw::CPen framePen_;
  fw::CBrush normalBrush_;
  fw::CBrush hoverBrush_;
  fw::CBrush centreBrush_;
  fw::CFont font_;
  fw::CFont boldFont_;
};
