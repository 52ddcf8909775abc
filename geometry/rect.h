#pragma once
// The one pixel rectangle of the portable layers (layouts, markup, page
// maths): right and bottom exclusive, as PtInRect, and free of any window
// header. The window layer converts it with fw::ToRect / fw::FromRect.

namespace geo {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  // Moved in by dx on the left and right and by dy at the top and bottom
  // (out for negative values).
  Rect Inset(int dx, int dy) const { return Rect{left + dx, top + dy, right - dx, bottom - dy}; }

  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace geo
