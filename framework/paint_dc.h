/*
 * Holds a window's paint session open for the object's lifetime.
 */
#pragma once
// BeginPaint/EndPaint for one WM_PAINT.
#include <windows.h>

namespace fw {

class CPaintDC {
 public:
  explicit CPaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~CPaintDC() { EndPaint(hwnd_, &ps_); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  HDC Dc() const { return dc_; }
  operator HDC() const { return dc_; }
  const RECT& PaintRect() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  // Must stay declared before dc_: members initialize in this order, and BeginPaint fills ps_
  // while dc_ is initialized.
  PAINTSTRUCT ps_{};
  HDC dc_;
};

}  // namespace fw
