// tool/TriangleArea.cpp: triangle areas and turn tests.
#include "tool/TriangleArea.h"

// Derives triangle areas from an edge length and a signed offset, with a turn test to remove the
// sign.
WorldPoint Normalized(WorldPoint v) {
  return v.Normalized();
}

WorldPoint LeftNormal(WorldPoint v) {
  const WorldPoint n = v.Normalized();
  return WorldPoint(-n.y, n.x);
}

double SignedOffset(WorldPoint a, WorldPoint b) {
  if (b.IsZero()) {
    return 0.0;
  }
  return Dot(a, LeftNormal(b));
}

double EdgePairArea(WorldPoint v, WorldPoint u) {
  const double t = SignedOffset(v, u) * 0.5;
  return u.Length() * t;
}

bool RightOf(WorldPoint a, WorldPoint b) {
  const WorldPoint left(-a.y, a.x);
  return !(Dot(left.Normalized(), b.Normalized()) > 0.0);
}

double TriangleArea(WorldPoint p0, WorldPoint p1, WorldPoint p2) {
  const WorldPoint u = p2 - p1;
  const WorldPoint v = p1 - p0;
  const double area = EdgePairArea(v, u);
  // For (0,0), (1,0), (1,1), u is (0,1) and v is (1,0): area is -0.5, RightOf holds, and 0.5 is
  // returned.
  return RightOf(u, v) ? -area : area;
}
