// geometry/TriangleSubdivision.cpp: midpoint subdivisions of a triangle.
#include "geometry/TriangleSubdivision.h"

#include <algorithm>

#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"
#include "tool/TriangleArea.h"

namespace {

// SubdivideAndDrawMidlines draws down to this depth, SubdivideIntoLines
// creates lines down to that one.
constexpr int32_t kMidlineLeafDepth = 3;
constexpr int32_t kLineLeafDepth = 5;

// The redraw flag passed with every refresh of a new line.
constexpr BnBool kNoRedrawNow = 0;

// A new line object from 'from' to 'to', refreshed at once.
void MakeLine(HostEntry cbp, WorldPoint from, WorldPoint to) {
  const ObjectHandle line = Bn_NewLine(cbp, &from, &to);
  if (line != 0) {
    Bn_RefreshObject(cbp, line, kNoRedrawNow);
  }
}

// The leaf depth of a recursion started at depth: limit, but at most
// `levels` below the start (computed in 64 bits, so extreme arguments do not
// overflow).
int32_t BoundedLimit(int32_t depth, int32_t limit, int32_t levels = kMaxSplitLevels) {
  // The smaller value is never above limit, so it fits 32 bits again. A start at 0 with limit 40
  // ends at 16; a start at 10 with limit 3 keeps 3, and the recursion then stops at its first
  // call.
  return static_cast<int32_t>(std::min<int64_t>(limit, int64_t{depth} + levels));
}

// The points at which the Split routines cut: m1 = mid AB, m2 = mid BC,
// m3 = mid m1 m2.
struct SplitPoints {
  // These are the de Casteljau steps at one half for the quadratic Bézier curve with control
  // points A, B and C: m3 lies on the curve, and m1-m2 touches it there.
  SplitPoints(WorldPoint a, WorldPoint b, WorldPoint c)
      : m1(Midpoint(a, b)), m2(Midpoint(b, c)), m3(Midpoint(m1, m2)) {}
  // Members are initialised in the order of their declaration, so m3, which is computed from m1
  // and m2, must stay below them.
  WorldPoint m1;
  WorldPoint m2;
  WorldPoint m3;
};

// The line is drawn before the leaf test, so inner levels draw too, while the area counts only at
// the leaves. Both children list their corners in the parent's turning sense, so the leaf areas
// share one sign and do not cancel. For (0,0), (1,0), (0,1) the first child is (0,0), (0.5,0),
// (0.5,0.25), an eighth of the parent.
double DrawMidlines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                    int32_t leaf) {
  const WorldPoint m1 = Midpoint(a, b);
  const WorldPoint m2 = Midpoint(b, c);
  const WorldPoint e = Midpoint(m1, m2);
  const double area = EdgePairArea(b - a, c - b);
  Bn_DrawLine2D(cbp, &m1, &m2);
  if (depth >= leaf) {
    return area;
  }
  return DrawMidlines(cbp, a, m1, e, depth + 1, leaf) +
         DrawMidlines(cbp, e, m2, c, depth + 1, leaf);
}

// A triangle creates its own three sides before the leaf test, without regard to its neighbours: a
// side of the middle child is created once more by the corner child beyond it. L levels below the
// start this gives 4^(L+1) - 1 lines, 15 for L = 1.
double IntoLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d, double x,
                 int32_t depth, int32_t leaf) {
  const WorldPoint mAB = Midpoint(a, b);
  const WorldPoint mBC = Midpoint(b, c);
  const WorldPoint mAC = Midpoint(a, c);
  MakeLine(cbp, a, b);
  MakeLine(cbp, c, b);
  MakeLine(cbp, a, c);
  if (depth >= leaf) {
    return 1.0;
  }
  return IntoLines(cbp, mAB, a, mAC, d, x, depth + 1, leaf) +
         IntoLines(cbp, mAB, b, mBC, d, x, depth + 1, leaf) +
         IntoLines(cbp, mBC, c, mAC, d, x, depth + 1, leaf) +
         IntoLines(cbp, mAB, mBC, mAC, d, x, depth + 1, leaf);
}

// The three lines come before the depth test, so even a limit at or below the start depth creates
// them once.
void SplitLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                int32_t limit) {
  const SplitPoints m(a, b, c);
  MakeLine(cbp, m.m1, m.m2);
  MakeLine(cbp, a, m.m3);
  MakeLine(cbp, m.m3, c);
  if (depth < limit) {
    SplitLines(cbp, a, m.m1, m.m3, depth + 1, limit);
    SplitLines(cbp, m.m3, m.m2, c, depth + 1, limit);
  }
}

void DrawLeaves(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                int32_t limit) {
  // The leaf needs m1 and m2 as well, so the points are computed ahead of the test.
  const SplitPoints m(a, b, c);
  if (limit <= depth) {
    Bn_DrawLine2D(cbp, &m.m1, &m.m2);
    return;
  }
  DrawLeaves(cbp, a, m.m1, m.m3, depth + 1, limit);
  DrawLeaves(cbp, m.m3, m.m2, c, depth + 1, limit);
}

bool TestPoint(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint p, int32_t depth,
               int32_t limit) {
  if (limit <= depth) {
    return SideProductTest(p, a, b, c);
  }
  const SplitPoints m(a, b, c);
  // Both halves are searched whatever the first one finds, so the work is 2^(limit - depth) leaf
  // tests for any p.
  const bool first = TestPoint(a, m.m1, m.m3, p, depth + 1, limit);
  const bool second = TestPoint(m.m3, m.m2, c, p, depth + 1, limit);
  return first || second;
}

} // namespace

double SubdivideAndDrawMidlines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c,
                                int32_t depth) {
  // A start at -20 ends at depth -4 instead of 3; a start beyond 3 is itself the leaf.
  return DrawMidlines(cbp, a, b, c, depth, BoundedLimit(depth, kMidlineLeafDepth));
}

double SubdivideIntoLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d,
                          double x, int32_t depth) {
  // Each level multiplies the triangles by four, hence the smaller level bound: a start at -5
  // stops at depth 3 and returns 65536.
  return IntoLines(cbp, a, b, c, d, x, depth,
                   BoundedLimit(depth, kLineLeafDepth, kMaxQuarterLevels));
}

void SplitIntoLines(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                    int32_t limit) {
  SplitLines(cbp, a, b, c, depth, BoundedLimit(depth, limit));
}

void SplitAndDrawLeaves(HostEntry cbp, WorldPoint a, WorldPoint b, WorldPoint c, int32_t depth,
                        int32_t limit) {
  DrawLeaves(cbp, a, b, c, depth, BoundedLimit(depth, limit));
}

bool SplitAndTestPoint(HostEntry, WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint p,
                       int32_t depth, int32_t limit) {
  return TestPoint(a, b, c, p, depth, BoundedLimit(depth, limit));
}

bool SideProductTest(WorldPoint p, WorldPoint a, WorldPoint b, WorldPoint c) {
  const double s1 = SignedOffset(b - a, p - a);
  const double s2 = SignedOffset(c - b, p - b);
  const double s3 = SignedOffset(a - c, p - c);
  // Only signs are compared, so either turning sense of A, B, C works. With s2 not 0, both
  // products hold only if s1 and s3 do not oppose its sign, so s1 * s3 needs no test of its own.
  // For (1,1) against (0,0), (1,0), (0,1), s2 has the opposite sign to s1 and the result is false.
  return s1 * s2 >= 0.0 && s2 * s3 >= 0.0;
}
