#pragma once
// The portable layers' rectangle at the Win32 boundary.
#include <windows.h>

#include "geometry/rect.h"

namespace fw {

inline RECT ToRect(const geo::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline geo::Rect FromRect(const RECT& r) { return geo::Rect{r.left, r.top, r.right, r.bottom}; }

}  // namespace fw
