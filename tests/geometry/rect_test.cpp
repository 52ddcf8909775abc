// The one rectangle of the portable layers: size, emptiness, the point test
// with right and bottom exclusive (as PtInRect), moving the edges in and out,
// and comparison field by field.
#include "geometry/rect.h"

#include <gtest/gtest.h>

namespace geo {
namespace {

TEST(GeoRectTest, SizeAndEmptiness) {
  struct Case {
    Rect r;
    int width, height;
    bool empty;
  };
  const Case cases[] = {
      {Rect{10, 20, 40, 70}, 30, 50, false},
      {Rect{}, 0, 0, true},
      {Rect{5, 5, 5, 9}, 0, 4, true},    // no width
      {Rect{5, 5, 9, 5}, 4, 0, true},    // no height
      {Rect{9, 5, 5, 9}, -4, 4, true},   // right before left
      {Rect{5, 9, 9, 5}, 4, -4, true},   // bottom above top
      {Rect{-3, -2, -1, 0}, 2, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.r.Width(), c.width) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    EXPECT_EQ(c.r.Height(), c.height) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    EXPECT_EQ(c.r.Empty(), c.empty) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
  }
}

TEST(GeoRectTest, ContainsTakesTheLeftAndTopEdgesButNotTheRightAndBottom) {
  const Rect r{10, 20, 13, 22};
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {10, 20, true},  {12, 21, true},  {11, 20, true},  // corners and an edge inside
      {13, 20, false}, {12, 22, false}, {13, 22, false},  // right and bottom edges
      {9, 20, false},  {10, 19, false}, {-10, -20, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  // An empty rectangle holds no point, not even its own corner.
  EXPECT_FALSE((Rect{4, 4, 4, 8}).Contains(4, 5));
  EXPECT_FALSE((Rect{4, 4, 8, 4}).Contains(5, 4));
}

TEST(GeoRectTest, InsetMovesEachPairOfEdgesByItsOwnAmount) {
  const Rect r{10, 20, 50, 80};
  EXPECT_EQ(r.Inset(1, 1), (Rect{11, 21, 49, 79}));
  EXPECT_EQ(r.Inset(3, 0), (Rect{13, 20, 47, 80}));
  EXPECT_EQ(r.Inset(0, 5), (Rect{10, 25, 50, 75}));
  EXPECT_EQ(r.Inset(-2, -4), (Rect{8, 16, 52, 84}));  // outwards
  EXPECT_EQ(r.Inset(0, 0), r);
  // Past the middle the edges cross and the rectangle is empty.
  EXPECT_TRUE(r.Inset(21, 0).Empty());
  EXPECT_EQ(r, (Rect{10, 20, 50, 80}));  // the original stays as it was
}

TEST(GeoRectTest, EqualOnlyWhenAllFourEdgesAre) {
  const Rect r{1, 2, 3, 4};
  EXPECT_TRUE(r == (Rect{1, 2, 3, 4}));
  EXPECT_FALSE(r != (Rect{1, 2, 3, 4}));
  const Rect others[] = {Rect{0, 2, 3, 4}, Rect{1, 0, 3, 4}, Rect{1, 2, 0, 4}, Rect{1, 2, 3, 0}};
  for (const Rect& o : others) {
    EXPECT_FALSE(r == o) << o.left << "," << o.top << "," << o.right << "," << o.bottom;
    EXPECT_TRUE(r != o) << o.left << "," << o.top << "," << o.right << "," << o.bottom;
  }
}

}  // namespace
}  // namespace geo
