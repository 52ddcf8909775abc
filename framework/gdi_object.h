/*
 * Gives a GDI handle a single owner that can be moved but not copied, since two owners would
 * delete the same object twice.
 */
#pragma once
// Owns one GDI object (pen, brush, bitmap, region) and deletes it.
#include <windows.h>

#include <utility>

namespace fw {

template <class H>
class CGdiObject {
 public:
  CGdiObject() = default;
  // Takes ownership: the handle must not be deleted elsewhere.
  explicit CGdiObject(H handle) : handle_(handle) {}
  ~CGdiObject() { Reset(); }
  CGdiObject(CGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  CGdiObject& operator=(CGdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  H Handle() const { return handle_; }
  // Lets the object be passed straight to GDI calls; the handle is only lent and ends with this
  // object.
  operator H() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Deletes the current object before storing the new handle. With no argument it just empties the
  // owner.
  void Reset(H handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }
  // Gives the handle up without deleting it, so the caller must do so.
  H Release() { return std::exchange(handle_, nullptr); }

 private:
  H handle_ = nullptr;
};

using CPen = CGdiObject<HPEN>;
using CBrush = CGdiObject<HBRUSH>;
using CBitmap = CGdiObject<HBITMAP>;
using CRgn = CGdiObject<HRGN>;

// If GDI cannot create the pen, the result is an empty object that tests false.
inline CPen MakePen(int style, int width, COLORREF colour) { return CPen(CreatePen(style, width, colour)); }
inline CBrush MakeSolidBrush(COLORREF colour) { return CBrush(CreateSolidBrush(colour)); }

}  // namespace fw
