// geometry/PointOnObject.cpp: point-on-object tests by object type.
#include "geometry/PointOnObject.h"

#include <cmath>

#include "geometry/ObjectTypes.h"
#include "geometry/TArcGeometry.h"
#include "geometry/TPolyGeometry.h"
#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"

namespace {

// A point lies near a line when it is seen from the line's first end less
// than this many radians off the line's direction.
constexpr double kLineNearAngle = 1.0;

// The flag that the host's conversion to a polygon and its deletion take;
// the temporary outline is always made and removed with it set.
constexpr BnBool kTemporary = 1;

// The ellipse test has to come before the angle test: AnglesOfPoint gives 0 both ways for a point
// outside the ellipse's box, and 0 would pass as lying within the sweep.
bool PointOnArc(HostEntry cbp, ObjectHandle object, WorldPoint p) {
  const TArcGeometry arc(cbp, object);
  const WorldRect box = arc.GetBounds();
  const double a = (box.Right() - box.Left()) / 2.0;
  const double b = (box.Top() - box.Bottom()) / 2.0;
  if (b == 0.0) {
    return false;
  }
  const WorldPoint d = p - arc.GetCenter();
  // The tolerance is relative to size: on a circle of radius 100, a limit of 0.001 on e lets p
  // stray about 0.05 units from the curve.
  const double e = Square(d.x) / Square(a) + Square(d.y) / Square(b) - 1.0;
  // Negated so that a NaN, as 0 / 0 gives for a box of no width, is turned away too.
  if (!(std::fabs(e) < kArcEllipseTolerance)) {
    return false;
  }
  double ccw = 0.0;
  double cw = 0.0;
  arc.AnglesOfPoint(p, &ccw, &cw);
  const double sweep = arc.GetSweepAngle();
  // The start measures 360 rather than 0, so it fails here even on a full circle.
  return sweep > 0.0 ? ccw < sweep : cw > sweep;
}

} // namespace

bool PointOnObject(HostEntry cbp, ObjectHandle object, WorldPoint p) {
  switch (Bn_GetObjectType(cbp, object)) {
  case ObjectType::kLine: {
    WorldPoint a(0, 0);
    WorldPoint b(0, 0);
    Bn_LineEnds(cbp, object, &a, &b);
    return PointInSegmentBox(p, a, b);
  }
  case ObjectType::kRectangle:
  case ObjectType::kRoundedRectangle:
  case ObjectType::kOval: {
    const ObjectHandle outline = Bn_ConvertToPolygon(cbp, object, kTemporary);
    if (outline == 0) {
      return false;
    }
    // The outline is this function's own to remove; the temporary TPolyGeometry is gone by the end
    // of this statement, before the outline is deleted.
    const bool hit = TPolyGeometry(cbp, outline).PointOnPolygon(p);
    Bn_DeleteObject(cbp, outline, kTemporary);
    return hit;
  }
  case ObjectType::kLocus:
    return true;
  case ObjectType::kPolygon:
    return TPolyGeometry(cbp, object).PointOnPolygon(p);
  case ObjectType::kArc:
    return PointOnArc(cbp, object, p);
  default:
    return false;
  }
}

// The ends may come in either order. A horizontal segment's box has no height, so p.y must then
// equal the ends' y exactly.
bool PointInSegmentBox(WorldPoint p, WorldPoint a, WorldPoint b) {
  const auto between = [](double v, double end1, double end2) {
    return (end1 <= v && v <= end2) || (end2 <= v && v <= end1);
  };
  return between(p.x, a.x, b.x) && between(p.y, a.y, b.y);
}

bool PointNearEllipse(WorldPoint p, const WorldRect& box, double tolerance) {
  const double a = (box.Right() - box.Left()) / 2.0;
  const double b = (box.Top() - box.Bottom()) / 2.0;
  const WorldPoint d = p - box.Center();
  // No absolute value here, unlike PointOnArc: interior points give a negative result and pass. In
  // a box 20 by 10, an offset of (10, 1) gives 1 + 0.04 - 1 = 0.04.
  return Square(d.x) / Square(a) + Square(d.y) / Square(b) - 1.0 <= tolerance;
}

bool PointNearLineObject(HostEntry cbp, WorldPoint p, ObjectHandle object) {
  if (Bn_GetObjectType(cbp, object) != ObjectType::kLine) {
    return false;
  }
  WorldPoint a(0, 0);
  WorldPoint b(0, 0);
  Bn_LineEnds(cbp, object, &a, &b);
  // The angle drops box corners far off a flat line: for (0,0)-(10,2), the point (0,2) is about
  // 1.37 radians off.
  return PointInSegmentBox(p, a, b) && AngleBetweenVectors(p - a, b - a) < kLineNearAngle;
}

bool IsNearlyStraightAt(HostEntry cbp, ObjectHandle object, int16_t i, double limitDegrees) {
  const TPolyGeometry poly(cbp, object);
  const WorldPoint vertex = poly.GetVertex(i);
  // Both vectors point backwards along the path, so going straight on gives 0: vertices (0,0),
  // (10,0), (20,0) make u and w both (-10,0).
  const WorldPoint u = poly.GetVertex(static_cast<int16_t>(i - 1)) - vertex;
  const WorldPoint w = vertex - poly.GetVertex(static_cast<int16_t>(i + 1));
  return AngleBetweenVectorsDegrees(u, w) < limitDegrees;
}
