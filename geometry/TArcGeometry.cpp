// geometry/TArcGeometry.cpp: the arc's points, angles, angle changes and new
// arcs.
#include "geometry/TArcGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"

namespace {

// One full turn, in degrees.
constexpr double kFullTurn = 360.0;

// Pieces of an arc this short or shorter (degrees) are not made: they are
// cuts that fell onto each other.
constexpr double kMinPieceSweep = 0.1;

// The parametric angle, in [0, 360), of a point of the ellipse with centre
// c and vertical semi-axis rY. Only the vertical offset sets the angle; the
// horizontal one picks the quadrant. A point above or below the ellipse is
// taken as its top or bottom (asin has no value beyond +-1).
double ParamAngleOn(WorldPoint p, WorldPoint centre, double radiusY) {
  const double sine = std::clamp((p.y - centre.y) / radiusY, -1.0, 1.0);
  const double a = std::asin(sine) * kRadiansToDegrees;
  // asin yields only -90 to 90, the right half, so points left of the centre are mirrored and
  // negative angles on the right move up a turn. With radius 10 around the origin, (-5, 8.66)
  // gives 180 - 60 = 120 and (5, -8.66) gives -60 + 360 = 300.
  if (p.x < centre.x) {
    return 180.0 - a;
  }
  if (p.y < centre.y) {
    return a + kFullTurn;
  }
  return a;
}

// The bounding box of the ellipse (centre, rX, rY).
WorldRect EllipseBox(WorldPoint centre, double radiusX, double radiusY) {
  return WorldRect(centre.x - radiusX, centre.y + radiusY, centre.x + radiusX, centre.y - radiusY);
}

} // namespace

TArcGeometry::TArcGeometry(HostEntry cbp, ObjectHandle arc)
    : fHandle(arc), fStartAngle(0.0), fSweepAngle(0.0), fCenter(0, 0), fRadiusX(0.0), fRadiusY(0.0),
      fCallbacks(cbp) {
  Bn_BoundsOf(cbp, arc, &fHostBounds);
  Bn_ArcShape(cbp, arc, &fStartAngle, &fSweepAngle, &fCenter, &fRadiusX, &fRadiusY);
  fBounds = EllipseBox(fCenter, fRadiusX, fRadiusY);
  // The fields are turned round before the call because SetAngles returns early for handle 0 and
  // would leave the sweep negative. fBounds needs no update: it is the box of the whole ellipse,
  // which the angles do not affect.
  if (fSweepAngle < 0.0) {
    fStartAngle += fSweepAngle;
    fSweepAngle = -fSweepAngle;
    SetAngles(fStartAngle, fSweepAngle);
  }
}

// The angle is parametric, not the direction seen from the centre: with semi-axes 20 and 10, 45
// degrees gives the offset (14.14, 7.07), which is seen at about 26.6 degrees.
WorldPoint TArcGeometry::PointAt(double degrees) const {
  const double t = degrees * kDegreesToRadians;
  return WorldPoint(fCenter.x + fRadiusX * std::cos(t), fCenter.y + fRadiusY * std::sin(t));
}

WorldPoint TArcGeometry::StartPoint() const {
  return PointAt(fStartAngle);
}

WorldPoint TArcGeometry::EndPoint() const {
  return PointAt(fStartAngle + fSweepAngle);
}

double TArcGeometry::ParamAngle(WorldPoint p) const {
  return ParamAngleOn(p, fCenter, fRadiusY);
}

bool TArcGeometry::InEllipseBox(WorldPoint p) const {
  // A point with (dx/rX)^2 + (dy/rY)^2 below 1 + tolerance has neither
  // offset beyond its semi-axis times this.
  static const double grown = std::sqrt(1.0 + kArcEllipseTolerance);
  return std::fabs(p.x - fCenter.x) <= grown * fRadiusX &&
         std::fabs(p.y - fCenter.y) <= grown * fRadiusY;
}

double TArcGeometry::SweepBetween(WorldPoint p1, WorldPoint p2, bool ccw) const {
  if (!InEllipseBox(p1) || !InEllipseBox(p2)) {
    return 0.0;
  }
  // The same point is a whole turn away in the direction asked, so that it
  // is never the nearest point either way round.
  if (NearlySamePoint(p1, p2)) {
    return ccw ? kFullTurn : -kFullTurn;
  }
  const double a1 = ParamAngle(p1);
  const double a2 = ParamAngle(p2);
  // The two directions differ by one turn. From 300 to 30 degrees, counter-clockwise gives 360 -
  // 270 = 90 and clockwise 30 - 300 = -270.
  if (ccw) {
    return a2 >= a1 ? a2 - a1 : kFullTurn - (a1 - a2);
  }
  return a2 >= a1 ? (a2 - a1) - kFullTurn : a2 - a1;
}

bool TArcGeometry::AnglesOfPoint(WorldPoint p, double* ccw, double* cw) const {
  const WorldPoint start = StartPoint();
  *ccw = SweepBetween(start, p, true);
  *cw = SweepBetween(start, p, false);
  return true;
}

double TArcGeometry::AngleOfPoint(WorldPoint p) const {
  double ccw = 0.0;
  double cw = 0.0;
  AnglesOfPoint(p, &ccw, &cw);
  return ccw;
}

// The start point counts as 360 here, not 0, so from the start to a point 90 degrees on this gives
// 90 - 360 = -270. AngleBetweenCCW brings that back to 90, while AngleBetweenCW leaves it.
double TArcGeometry::AngleBetween(WorldPoint p1, WorldPoint p2) const {
  return AngleOfPoint(p2) - AngleOfPoint(p1);
}

double TArcGeometry::AngleBetweenCCW(WorldPoint p1, WorldPoint p2) const {
  const double angle = AngleBetween(p1, p2);
  return angle >= 0.0 ? angle : angle + kFullTurn;
}

double TArcGeometry::AngleBetweenCW(WorldPoint p1, WorldPoint p2) const {
  const double angle = AngleBetween(p1, p2);
  return angle <= 0.0 ? angle : angle - kFullTurn;
}

// The half sweep is compared with the reading of the same sign. For sweep 90, a point at 60 is
// past 45; for sweep -90, a point at -30 is past -45, being nearer the start.
bool TArcGeometry::IsPastMiddle(WorldPoint p, bool* pastMiddle) const {
  double ccw = 0.0;
  double cw = 0.0;
  AnglesOfPoint(p, &ccw, &cw);
  *pastMiddle = fSweepAngle / 2.0 < (fSweepAngle >= 0.0 ? ccw : cw);
  return true;
}

WorldPoint TArcGeometry::EndToward(bool ccw) const {
  if (fHandle == 0) {
    return EndPoint();
  }
  // The end point leads when the sweep's sign agrees with the direction asked; otherwise the arc
  // grows from its start.
  const bool towardEnd = (fSweepAngle >= 0.0) == ccw;
  return towardEnd ? EndPoint() : StartPoint();
}

// Negative inside the circle: with rX 10, a point 7 from the centre gives -3. rY plays no part.
double TArcGeometry::DistanceToCircle(WorldPoint p) const {
  return (p - fCenter).Length() - fRadiusX;
}

void TArcGeometry::SetAngles(double start, double sweep) {
  if (fHandle == 0) {
    return;
  }
  // The host is changed before its bounds are read again, since those depend on the angles; this
  // keeps fHostBounds in step with the fields.
  Bn_SetArcAngles(fCallbacks, fHandle, start, sweep);
  fStartAngle = start;
  fSweepAngle = sweep;
  Bn_BoundsOf(fCallbacks, fHandle, &fHostBounds);
}

void TArcGeometry::SetFromPoints(WorldPoint p1, WorldPoint p2, bool ccw) {
  if (!InEllipseBox(p1) || !InEllipseBox(p2)) {
    return;
  }
  const double a1 = ParamAngle(p1);
  const double a2 = ParamAngle(p2);
  const double d = a2 - a1;
  double sweep = d;
  // The raw difference has the wrong sign for one of the two directions, and a whole turn corrects
  // it. From 300 to 90, d is -210: counter-clockwise sweeps 150, clockwise stays -210. A clockwise
  // call thus leaves a negative sweep, which the constructor's turning round does not undo, so the
  // other methods must handle both signs.
  if (a2 >= a1) {
    sweep = ccw ? d : d - kFullTurn;
  } else {
    sweep = ccw ? d + kFullTurn : d;
  }
  SetAngles(a1, sweep);
}

void TArcGeometry::MoveEndTo(WorldPoint p, bool ccw) {
  if (ccw) {
    SetFromPoints(StartPoint(), p, true);
  } else {
    // The old end becomes the new start, so the former start is given up.
    SetFromPoints(EndPoint(), p, false);
  }
  Bn_RefreshObject(fCallbacks, fHandle, 0);
}

ObjectHandle TArcGeometry::MakeOffsetArc(double distance) const {
  const double radiusX = fRadiusX + distance;
  const double radiusY = fRadiusY + distance;
  // Written as a negated test so that a NaN radius is refused too. A distance of -5 on semi-axes
  // 10 and 5 makes rY 0, and no arc is made.
  if (!(radiusX > 0.0 && radiusY > 0.0)) {
    return 0;
  }
  const WorldRect box = EllipseBox(fCenter, radiusX, radiusY);
  return Bn_NewArc(fCallbacks, &box, fStartAngle, fSweepAngle);
}

bool TArcGeometry::SplitAt(WorldPoint a, WorldPoint b, ObjectHandle* first, ObjectHandle* second,
                           ObjectHandle* third) const {
  // Outputs already holding a handle are refused, so none is overwritten, and a 0 afterwards means
  // that piece was not made.
  if (fHandle == 0 || *first != 0 || *second != 0 || *third != 0) {
    return false;
  }
  const auto piece = [this](WorldPoint from, WorldPoint to) {
    return MakeArcThrough(fCallbacks, from, to, fCenter, fRadiusX, fRadiusY);
  };
  const WorldPoint s = StartPoint();
  const WorldPoint e = EndPoint();
  // In each case below, second receives the piece between the cuts. A full circle has no ends to
  // cut at, so first takes the rest of the way round, from b back to a.
  if (fSweepAngle == kFullTurn) {
    *second = piece(a, b);
    *first = piece(b, a);
  } else if (fSweepAngle >= 0.0) {
    // Pieces are always built counter-clockwise, so a positive sweep is covered from s to e and a
    // negative one from e to s.
    if (NearlySamePoint(a, s)) {
      *second = piece(a, b);
      *first = piece(b, e);
    } else if (NearlySamePoint(b, e)) {
      *first = piece(s, a);
      *second = piece(a, b);
    } else {
      *first = piece(s, a);
      *second = piece(a, b);
      *third = piece(b, e);
    }
  } else if (NearlySamePoint(b, s)) {
    *first = piece(e, a);
    *second = piece(a, b);
  } else if (NearlySamePoint(a, e)) {
    *first = piece(b, s);
    *second = piece(a, b);
  } else {
    *first = piece(e, a);
    *second = piece(a, b);
    *third = piece(b, s);
  }
  return (*first != 0 && *second != 0) || *third != 0;
}

ObjectHandle MakeArcThrough(HostEntry cbp, WorldPoint p1, WorldPoint p2, WorldPoint centre,
                            double radiusX, double radiusY) {
  const WorldRect box = EllipseBox(centre, radiusX, radiusY);
  const double a1 = ParamAngleOn(p1, centre, radiusY);
  double a2 = ParamAngleOn(p2, centre, radiusY);
  // Lifting the second angle a turn keeps the sweep counter-clockwise across angle 0: from 300 to
  // 90 becomes 300 to 450, a sweep of 150.
  if (a2 < a1) {
    a2 += kFullTurn;
  }
  const double sweep = a2 - a1;
  // Coinciding points give sweep 0 and so no arc, never a full circle.
  if (!(std::fabs(sweep) > kMinPieceSweep)) {
    return 0;
  }
  return Bn_NewArc(cbp, &box, a1, sweep);
}
