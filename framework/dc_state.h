#pragma once
// Saves a device context's state (selected objects, colours, modes,
// clipping) and restores exactly that state when it goes out of scope.
#include <windows.h>

namespace fw {

class CDcState {
 public:
  explicit CDcState(HDC dc) : dc_(dc), saved_(dc ? SaveDC(dc) : 0) {}
  ~CDcState() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  CDcState(const CDcState&) = delete;
  CDcState& operator=(const CDcState&) = delete;

  bool Saved() const { return saved_ != 0; }

 private:
  HDC dc_;
  int saved_;
};

}  // namespace fw
