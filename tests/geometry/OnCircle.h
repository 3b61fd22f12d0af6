// tests/geometry/OnCircle.h
//
// The point of the circle of radius r around the origin at an angle in
// degrees, computed as the arc code computes its end points.
//
//   OnCircle(10, 90);                        // (6.1e-16, 10)
#pragma once

#include <cmath>

#include "kernel/KrCoordTypes.h"

inline WorldPoint OnCircle(double r, double degrees) {
  const double t = degrees * kDegreesToRadians;
  return WorldPoint(r * std::cos(t), r * std::sin(t));
}
