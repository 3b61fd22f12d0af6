// geometry/VectorHelpers.cpp: directions, angles and projections of vectors.
#include "geometry/VectorHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/BnGlue.h"
#include "tool/TriangleArea.h"

namespace {

// One full turn, in degrees.
constexpr double kFullTurnDegrees = 360.0;

} // namespace

WorldPoint Midpoint(WorldPoint a, WorldPoint b) {
  return WorldPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

WorldPoint ScaledVector(double s, WorldPoint v) {
  return v * s;
}

WorldPoint ScaledAlong(WorldPoint v, double s) {
  return v.Normalized() * s;
}

WorldPoint UnitFromDegrees(double degrees) {
  return UnitFromRadians(degrees * kDegreesToRadians);
}

WorldPoint UnitFromRadians(double radians) {
  return WorldPoint(std::cos(radians), std::sin(radians));
}

// The arc tangent of y / x cannot tell a vector from its opposite: (1,1) and (-1,-1) both give a
// quarter of pi. VectorAngle adds the missing half or full turn.
double VectorAngleRaw(WorldPoint v) {
  if (v.IsZero()) {
    return 0.0;
  }
  if (v.x == 0.0) {
    return v.y > 0.0 ? kHalfPi : -kHalfPi;
  }
  return std::atan(v.y / v.x);
}

// Axis directions give their degrees (0, 90, 180, -90), the open quadrants 1 to 4
// counter-clockwise. The zero test has to come first, or (0,0) would fall into the vertical case
// and give -90.
int16_t VectorDirectionCode(WorldPoint v) {
  if (v.IsZero()) {
    return -1;
  }
  if (v.x == 0.0) {
    return v.y > 0.0 ? 90 : -90;
  }
  if (v.y == 0.0) {
    return v.x > 0.0 ? 0 : 180;
  }
  if (v.y > 0.0) {
    return v.x > 0.0 ? 1 : 2;
  }
  return v.x > 0.0 ? 4 : 3;
}

// (-1,-1) has code 3, so pi is added to its raw quarter of pi, giving 5/4 pi; (1,-1) has code 4
// and goes from -1/4 pi to 7/4 pi.
double VectorAngle(WorldPoint v) {
  switch (VectorDirectionCode(v)) {
  case 90:
    return kHalfPi;
  case 180:
    return std::numbers::pi;
  case -90:
    return kThreeHalfPi;
  case 4:
    return VectorAngleRaw(v) + kTwoPi;
  case 2:
  case 3:
    return VectorAngleRaw(v) + std::numbers::pi;
  // Codes 0, 1 and -1 land here: the raw angle is already right for them, and 0 for the zero
  // vector.
  default:
    return VectorAngleRaw(v);
  }
}

double FoldDegrees(double degrees) {
  // The remainder of an infinite value is not a number, so infinity is answered before std::fmod.
  if (std::isinf(degrees)) {
    return kFullTurnDegrees;
  }
  const double turned =
      std::fabs(degrees) <= kFullTurnDegrees ? degrees : std::fmod(degrees, kFullTurnDegrees);
  // Examples: 370 gives 10, -90 gives 270, and both 0 and 720 give 360, not 0.
  return turned > 0.0 ? turned : turned + kFullTurnDegrees;
}

double AngleBetweenVectors(WorldPoint u, WorldPoint v) {
  // Two unit vectors can have a dot product a rounding beyond +-1, where
  // acos has no value.
  const double cosine = std::clamp(Dot(u.Normalized(), v.Normalized()), -1.0, 1.0);
  return std::acos(cosine);
}

double AngleBetweenVectorsDegrees(WorldPoint u, WorldPoint v) {
  return AngleBetweenVectors(u, v) * kRadiansToDegrees;
}

// Going through unit vectors takes care of the wrap at a full turn: 350 and 10 are 20 degrees
// apart, not 340.
double AngleBetweenDirections(double a, double b) {
  return AngleBetweenVectorsDegrees(UnitFromDegrees(a), UnitFromDegrees(b));
}

double ScalarProjection(WorldPoint a, WorldPoint b) {
  if (b.IsZero()) {
    return 0.0;
  }
  // Only the direction of b counts, not its length: (3,4) on (2,0) gives 3, and on (-2,0) gives
  // -3.
  return Dot(a, b.Normalized());
}

WorldPoint VectorProjection(WorldPoint a, WorldPoint b) {
  if (b.IsZero()) {
    return WorldPoint(0, 0);
  }
  const WorldPoint unit = b.Normalized();
  return unit * Dot(a, unit);
}

WorldPoint NormalProjection(WorldPoint a, WorldPoint b) {
  if (b.IsZero()) {
    return WorldPoint(0, 0);
  }
  return LeftNormal(b) * SignedOffset(a, b);
}

WorldPoint WeightedPoint(double w1, WorldPoint p1, double w2, WorldPoint p2) {
  const WorldPoint along = p2 - p1;
  const WorldPoint unit = along.Normalized();
  const double length = along.Length();
  // Weights that sum to 0 would put the point at infinity.
  if (w2 - w1 == 0.0 || w2 + w1 == 0.0) {
    return p1 + unit * (length / 2.0);
  }
  // This is the weighted mean of the two points: weights 1 and 3 on (0,0) and (8,0) give 8 * 3 /
  // 4, the point (6,0), nearer the heavier end. Weights of opposite sign put it outside the
  // segment.
  return p1 + unit * (length * w2) / (w2 + w1);
}

WorldPoint TriangleCentroid(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c) {
  const WorldPoint midBC = Midpoint(b, c);
  const WorldPoint midAC = Midpoint(a, c);
  BnBool parallel = 0;
  BnBool meet = 0;
  WorldPoint result(0, 0);
  // The centroid is where the medians from A and B meet. Neither flag is read afterwards, so
  // result keeps its initial (0,0) if the host writes no point.
  Bn_SegmentIntersection(cbp, &a, &midBC, &b, &midAC, &parallel, &meet, &result);
  return result;
}

// Distances are taken from a only; how far b, c and d lie from one another does not count.
double MaxDistance(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d) {
  return std::max({(a - b).Length(), (a - c).Length(), (a - d).Length()});
}
