// Tests of the triangle area and turn helpers.
#include "tool/TriangleArea.h"

#include <gtest/gtest.h>

namespace {

// Checks the geometry helpers on small inputs whose results can be worked out by hand. The area
// cases pin magnitude and degenerate triangles; the later tests pin the sign conventions and the
// handling of zero vectors.
TEST(TriangleArea, HasNoSignAndNoOrder) {
  struct Case {
    WorldPoint p0, p1, p2;
    double area;
  } const cases[] = {
      {{0, 0}, {1, 0}, {1, 1}, 0.5}, {{0, 0}, {1, 1}, {1, 0}, 0.5},
      {{0, 0}, {4, 0}, {4, 3}, 6.0}, {{1, 1}, {1, 1}, {5, 2}, 0.0}, // the first edge is zero
      {{0, 0}, {3, 3}, {3, 3}, 0.0},                                // the second edge is zero
      {{0, 0}, {1, 1}, {2, 2}, 0.0},                                // collinear
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TriangleArea(c.p0, c.p1, c.p2), c.area)
        << "(" << c.p1.x << "," << c.p1.y << ") (" << c.p2.x << "," << c.p2.y << ")";
  }
}

TEST(TriangleArea, EdgePairAreaIsHalfTheCrossProduct) {
  // The sign follows (a.y * b.x - a.x * b.y) / 2: here (0 * 0 - 1 * 1) / 2 = -0.5, so a left turn
  // is negative.
  EXPECT_EQ(EdgePairArea({1, 0}, {0, 1}), -0.5);
  EXPECT_EQ(EdgePairArea({0, 1}, {1, 0}), 0.5);
  EXPECT_EQ(EdgePairArea({3, 4}, {0, 0}), 0.0);
}

TEST(TriangleArea, NormalsOffsetsAndTurns) {
  const WorldPoint up = LeftNormal({2, 0});
  EXPECT_EQ(up.x, 0.0);
  EXPECT_EQ(up.y, 1.0);
  const WorldPoint right = LeftNormal({0, -3});
  EXPECT_EQ(right.x, 1.0);
  EXPECT_EQ(right.y, 0.0);
  const WorldPoint tiny = LeftNormal({1e-14, 0});
  EXPECT_EQ(tiny.y, 1e-14) << "a zero vector is turned, not normalized";

  // Positive means left of the direction, in units of distance: the direction's length 2 does not
  // scale the 5.
  EXPECT_EQ(SignedOffset({0, 5}, {2, 0}), 5.0);
  EXPECT_EQ(SignedOffset({0, -5}, {2, 0}), -5.0);
  EXPECT_EQ(SignedOffset({0, 5}, {0, 0}), 0.0);

  EXPECT_FALSE(RightOf({1, 0}, {0, 1}));
  EXPECT_TRUE(RightOf({1, 0}, {0, -1}));
  // Parallel vectors and a zero first vector both count as right; only a strict left turn gives
  // false.
  EXPECT_TRUE(RightOf({1, 0}, {2, 0}));
  EXPECT_TRUE(RightOf({0, 0}, {0, 1}));

  const WorldPoint n = Normalized({3, 4});
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
}

} // namespace
