// geometry/ArcExtension.cpp: growing an arc to meet another object, and the
// first hit met along it.
#include "geometry/TArcGeometry.h"

#include <algorithm>

#include "geometry/IntersectionList.h"
#include "geometry/PointOnObject.h"
#include "host/BnGlue.h"

namespace {

// One full turn, in degrees.
constexpr double kFullTurn = 360.0;

} // namespace

// Candidates are signed angles from the start, so counter-clockwise growth must pass the larger of
// 0 and the sweep, and clockwise growth the smaller. The comparisons are strict, so 0 never
// qualifies and can stand for no candidate. Clockwise with sweep 90 the limit is 0: of -300 and
// -160, the second is returned.
double TArcGeometry::PickExtension(double a, double b, bool ccw) const {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const double s = fSweepAngle;
  if (ccw) {
    const double beyond = s > 0.0 ? s : 0.0;
    return lo > beyond ? lo : (hi > beyond ? hi : 0.0);
  }
  const double before = s > 0.0 ? 0.0 : s;
  return hi < before ? hi : (lo < before ? lo : 0.0);
}

double TArcGeometry::ExtensionAngleTo(HostEntry cbp, ObjectHandle other, bool ccw) const {
  if (other == 0) {
    return 0.0;
  }
  const auto hits = TakeIntersections(fCallbacks, fHandle, other, false);
  if (!hits) {
    return 0.0;
  }
  double result = 0.0;
  for (const WorldPoint& q : *hits) {
    if (PointOnObject(cbp, other, q)) {
      double c = 0.0;
      double w = 0.0;
      AnglesOfPoint(q, &c, &w);
      // The inner call picks between the hit's two readings, the outer one keeps the lesser
      // extension so far. Counter-clockwise with sweep 90, a hit at 200 gives 200, and a later one
      // at 120 replaces it.
      result = PickExtension(PickExtension(c, w, ccw), result, ccw);
    }
  }
  return result;
}

// An arc grown at its start never sweeps more than one turn: s - e passes
// 360 degrees when the extension point already lies on the arc.
void TArcGeometry::ExtendBy(double e) {
  const double s0 = fStartAngle;
  const double s = fSweepAngle;
  if (s > 0.0) {
    if (s < e) {
      SetAngles(s0, e);
    } else if (e < 0.0) {
      // Moving the start by e and widening the sweep by as much keeps the end in place: start 30,
      // sweep 90 and e = -30 become start 0, sweep 120.
      SetAngles(s0 + e, std::min(s - e, kFullTurn));
    }
  } else if (s > e) {
    SetAngles(s0, e);
  } else if (e > 0.0) {
    SetAngles(s0 + e, std::max(s - e, -kFullTurn));
  }
  Bn_RefreshObject(fCallbacks, fHandle, 0);
}

WorldPoint TArcGeometry::NearestHitToward(HostEntry cbp, ObjectHandle other, bool ccw) const {
  WorldPoint result = EndPoint();
  if (other == 0) {
    return result;
  }
  const WorldPoint ref = EndToward(ccw);
  const auto hits = TakeIntersections(fCallbacks, fHandle, other, false);
  if (!hits) {
    return result;
  }
  // A hit on the reference end measures a whole turn, so the strict comparison below passes over
  // it.
  double best = ccw ? kFullTurn : -kFullTurn;
  for (const WorldPoint& q : *hits) {
    if (PointOnObject(cbp, other, q)) {
      const double a = SweepBetween(ref, q, ccw);
      if (ccw ? a < best : a > best) {
        best = a;
        result = q;
      }
    }
  }
  return result;
}

WorldPoint TArcGeometry::NearerOfTwo(WorldPoint p1, WorldPoint p2, bool ccw) const {
  const bool in1 = InEllipseBox(p1);
  const bool in2 = InEllipseBox(p2);
  if (in1 && in2) {
    const WorldPoint ref = EndToward(ccw);
    const double a1 = SweepBetween(ref, p1, ccw);
    const double a2 = SweepBetween(ref, p2, ccw);
    // On equal sweeps p2 is returned.
    return (ccw ? a1 < a2 : a1 > a2) ? p1 : p2;
  }
  if (in1) {
    return p1;
  }
  return in2 ? p2 : EndPoint();
}
