// geometry/TriangleSubdivision.h
//
// Recursive subdivisions of a triangle by the midpoints of its sides. At each
// level they create line objects in the host drawing (Bn_NewLine, each
// refreshed at once) or draw feedback lines (Bn_DrawLine2D); at the leaves
// they measure an area, count triangles or test a point. Depths count from 0
// downwards: SubdivideAndDrawMidlines stops at depth 3 and SubdivideIntoLines
// at depth 5, the Split routines at the caller's limit; but none goes more
// than 65,536 leaves deep: kMaxSplitLevels levels below its start depth for
// the routines that halve their triangles, kMaxQuarterLevels for
// SubdivideIntoLines, which quarters them. A line the host does not make
// (handle 0) is not refreshed.
//
//   const WorldPoint a(0, 0), b(1, 0), c(0, 1);
//   SubdivideAndDrawMidlines(cbp, a, b, c, 3);     // -0.5, one line drawn
//   SubdivideAndDrawMidlines(cbp, a, b, c, 0);     // -0.5 / 64, 15 lines drawn
//   SubdivideIntoLines(cbp, a, b, c, a, 0, 4);     // 4 leaves, 15 new lines
//   SplitAndDrawLeaves(cbp, a, b, c, 0, 2);        // 4 lines drawn
//   SideProductTest(WorldPoint(0.2, 0.2), a, b, c);  // true: inside
//   SideProductTest(WorldPoint(-1, 2), a, b, c);   // true: on line BC, beyond C
//   SideProductTest(WorldPoint(1, 1), a, b, c);    // false: beyond BC
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The most levels the Split routines and SubdivideAndDrawMidlines go below
// their start depth (65,536 leaves): deeper, the leaves of a drawing-sized
// triangle are far below anything the host shows, and SplitIntoLines would
// fill the drawing with millions of lines.
inline constexpr int32_t kMaxSplitLevels = 16;

// The most levels SubdivideIntoLines goes below its start depth: as many
// leaves, four to a triangle.
inline constexpr int32_t kMaxQuarterLevels = kMaxSplitLevels / 2;

// Draws the line between the midpoints of AB and BC, then, above depth 3,
// recurses on (A, mid AB, e) and (e, mid BC, C), e the midpoint of that
// line. Returns the sum over the leaves (depth 3) of EdgePairArea(B - A,
// C - B), negative for a counter-clockwise triangle; each level keeps a
// quarter of the area.
//
//   SubdivideAndDrawMidlines(cbp, a, b, c, -1);    // -0.5 / 256, 31 lines drawn
double SubdivideAndDrawMidlines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c,
                                int32_t depth);

// Creates the lines A-B, C-B and A-C, then, above depth 5, recurses on the
// four triangles cut off by the side midpoints. Returns the number of leaf
// triangles (4 to the power 5 - depth). d and x are passed down unchanged
// and not otherwise used.
//
//   SubdivideIntoLines(cbp, a, b, c, a, 0, -1);    // 4096 leaves, 16383 new lines
double SubdivideIntoLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d,
                          double x, int32_t depth);

// With m1 = mid AB, m2 = mid BC and m3 = mid m1 m2: creates the lines m1-m2,
// A-m3 and m3-C, then, while depth < limit, recurses on (A, m1, m3) and
// (m3, m2, C).
//
//   SplitIntoLines(cbp, a, b, c, 0, 1);            // 9 new lines
void SplitIntoLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                    int32_t limit);

// Recurses as SplitIntoLines but creates nothing; at each leaf (limit <=
// depth) draws m1-m2.
void SplitAndDrawLeaves(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                        int32_t limit);

// Recurses as SplitIntoLines but calls no host routine; true when p passes
// SideProductTest against some leaf triangle. The leaves do not cover the
// whole triangle: each level keeps a quarter of its area.
//
//   SplitAndTestPoint(cbp, WorldPoint(0, 0), WorldPoint(2, 0), WorldPoint(0, 2),
//                     WorldPoint(0.1, 1), 0, 1);   // false: between the leaves
bool SplitAndTestPoint(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint p,
                       int32_t depth, int32_t limit);

// Whether the offsets s1, s2, s3 of p from the sides AB, BC and CA
// (SignedOffset) give s1 * s2 >= 0 and s2 * s3 >= 0: true inside the
// triangle and on its outline, and also everywhere on the line through B
// and C, where s2 is 0.
bool SideProductTest(WorldPoint p, WorldPoint a, WorldPoint b, WorldPoint c);
