// tool/TriangleArea.h
//
// Small 2D vector routines on WorldPoint values: the unsigned area of a
// triangle, the area spanned by two consecutive edges, the signed offset of
// a vector from a direction, the unit left normal and a turn test. The
// measuring tool sums triangle areas with them; the geometry library uses
// them for polygon areas, centroids and offsets.
//
//   TriangleArea({0, 0}, {1, 0}, {1, 1});        // 0.5, whatever the order
//   EdgePairArea({1, 0}, {0, 1});                // -0.5: half of cross(u, v)
//   LeftNormal({2, 0});                          // (0, 1)
//   SignedOffset({0, 5}, {2, 0});                // 5: to the left of (2, 0)
//   RightOf({1, 0}, {0, -1});                    // true: a clockwise turn
#pragma once

#include "kernel/KrCoordTypes.h"

// A copy of v divided by its length; v itself when it IsZero.
WorldPoint Normalized(WorldPoint v);

// Normalized(v) turned by +90 degrees: (-n.y, n.x).
//
//   LeftNormal({0, -3});                         // (1, 0)
WorldPoint LeftNormal(WorldPoint v);

// The component of a along the left normal of b; 0 when b IsZero.
double SignedOffset(WorldPoint a, WorldPoint b);

// Half of cross(u, v) (u.x*v.y - u.y*v.x), computed as Length(u) times half
// the offset of v from u; 0 when u IsZero.
double EdgePairArea(WorldPoint v, WorldPoint u);

// True unless b turns to the left of a: clockwise, parallel, or either zero.
bool RightOf(WorldPoint a, WorldPoint b);

// The area of the triangle p0 p1 p2, without sign; 0 when p1 equals p2.
double TriangleArea(WorldPoint p0, WorldPoint p1, WorldPoint p2);
