// tests/geometry/CloseTo.h
//
// Comparisons of computed doubles that allow the few ulps by which sin, cos,
// atan, asin and acos differ between the targets' C libraries.
//
//   EXPECT_PRED2(CloseTo, VectorAngle(WorldPoint(0, -1)), 4.71238898038469);
//   EXPECT_PRED2(SameCloseTo, point, WorldPoint(3, 0));
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kernel/KrCoordTypes.h"

// A few ulps of the larger magnitude, at least of 10 (the size of the test
// drawings), so that a result that should be 0 may carry the rounding of
// the values it came from, as 10 * cos(pi / 2) does.
inline bool CloseTo(double actual, double expected) {
  const double scale = std::max({std::fabs(actual), std::fabs(expected), 10.0});
  return std::fabs(actual - expected) <= 8 * DBL_EPSILON * scale;
}

inline bool SameCloseTo(const WorldPoint& actual, const WorldPoint& expected) {
  return CloseTo(actual.x, expected.x) && CloseTo(actual.y, expected.y);
}
