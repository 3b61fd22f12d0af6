// geometry/VectorHelpers.h
//
// Free functions on WorldPoint values used as points or vectors: directions
// from angles and angles from directions, projections onto a direction and
// onto its normal, midpoints, weighted points, triangle centroids and a few
// measures. The point arithmetic itself (sums, Dot, Length, Normalized) is
// kernel/KrCoordTypes.h's; the left normal and signed offset are
// tool/TriangleArea.h's. Angles are radians unless a name says degrees.
//
//   VectorAngle(WorldPoint(0, -1));                       // 3*pi/2
//   VectorDirectionCode(WorldPoint(-1, 2));               // 2 (second quadrant)
//   FoldDegrees(-90);                                     // 270
//   WeightedPoint(1, WorldPoint(0, 0), 3, WorldPoint(4, 0));   // (3, 0)
//   ScalarProjection(WorldPoint(3, 4), WorldPoint(2, 0));  // 3
//   AngleBetweenVectorsDegrees(WorldPoint(1, 0), WorldPoint(0, 5));  // 90
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// x * x.
inline double Square(double x) {
  return x * x;
}

// Whether a and b are NearlyEqual in both coordinates.
//
//   NearlySamePoint(WorldPoint(1, 2), WorldPoint(1 + 1e-15, 2));   // true
inline bool NearlySamePoint(WorldPoint a, WorldPoint b) {
  return NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y);
}

// The point halfway between a and b.
WorldPoint Midpoint(WorldPoint a, WorldPoint b);

// s times v.
WorldPoint ScaledVector(double s, WorldPoint v);

// Normalized(v) times s: the vector of length |s| along v (v itself scaled
// by s when v is nearly zero).
WorldPoint ScaledAlong(WorldPoint v, double s);

// The unit vector at angle a from the x axis, counter-clockwise.
//
//   UnitFromDegrees(90);                                  // (6.1e-17, 1)
WorldPoint UnitFromDegrees(double degrees);
WorldPoint UnitFromRadians(double radians);

// atan(v.y / v.x), in (-pi/2, pi/2]: +-pi/2 for a vertical v (x exactly 0)
// and 0 for a nearly zero v.
//
//   VectorAngleRaw(WorldPoint(0, -2));                    // -pi/2
double VectorAngleRaw(WorldPoint v);

// The direction class of v: -1 when nearly zero; 90 or -90 on the y axis
// (x exactly 0), 0 or 180 on the x axis (y exactly 0); else the quadrant
// 1 to 4, with x <= 0 counted left and y <= 0 counted below.
int16_t VectorDirectionCode(WorldPoint v);

// The direction of v in [0, 2*pi), 0 for a nearly zero v.
//
//   VectorAngle(WorldPoint(-1, -1));                      // 5*pi/4
double VectorAngle(WorldPoint v);

// An angle in degrees folded into [0, 360]: a positive angle up to 360 stays,
// any other one up to 360 in magnitude gains 360; larger magnitudes are first
// reduced by whole turns (keeping their sign). 0 becomes 360, and so does
// an infinity, as whole turns do; NaN stays NaN.
//
//   FoldDegrees(360);                                     // 360
//   FoldDegrees(-450);                                    // 270
double FoldDegrees(double degrees);

// The angle between u and v, in [0, pi] (degrees: [0, 180]). A nearly zero
// vector is taken as it is, so it gives about a right angle.
double AngleBetweenVectors(WorldPoint u, WorldPoint v);
double AngleBetweenVectorsDegrees(WorldPoint u, WorldPoint v);

// The angle in [0, 180] between the directions a and b, both in degrees.
//
//   AngleBetweenDirections(350, 10);                      // 20
double AngleBetweenDirections(double a, double b);

// The length of a's component along b (ScalarProjection) and that component
// as a vector (VectorProjection); 0 and (0, 0) when b is nearly zero.
double ScalarProjection(WorldPoint a, WorldPoint b);
WorldPoint VectorProjection(WorldPoint a, WorldPoint b);

// a's component along the unit left normal of b, as a vector; (0, 0) when b
// is nearly zero.
//
//   NormalProjection(WorldPoint(3, 4), WorldPoint(2, 0));  // (0, 4)
WorldPoint NormalProjection(WorldPoint a, WorldPoint b);

// The centre of mass of p1 with weight w1 and p2 with weight w2, measured
// along the segment from p1. Equal weights, and weights that sum to 0 (which
// have no centre of mass), give the midpoint; coincident points give p1.
WorldPoint WeightedPoint(double w1, WorldPoint p1, double w2, WorldPoint p2);

// The centroid of triangle a b c: where the medians from a and b cross, as
// the host's Bn_SegmentIntersection finds it; (0, 0) when the host does not
// answer.
WorldPoint TriangleCentroid(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c);

// The greatest distance from a to b, c or d.
double MaxDistance(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d);
