// geometry/TArcGeometry.h
//
// TArcGeometry wraps one arc object of the host drawing: an arc of an
// axis-aligned ellipse with centre, semi-axes rX and rY, a start angle and a
// signed sweep in degrees (positive runs counter-clockwise). It reads the
// shape from the host once, computes end points, angles of points on the
// ellipse and sweeps between them, rewrites the arc's angles (at once in the
// host too), makes new host arcs (offset copies, pieces of a split) and
// relates the arc to the other objects of the drawing: how far it must grow
// to meet one, which hit it meets first, and which hits bound the piece
// around a pick point. It never creates or deletes the object it wraps and
// is dropped without any host call.
//
//   TArcGeometry arc(cbp, handle);     // host arc: centre (0, 0), r 10, start 30, sweep -90
//   arc.GetStartAngle();               // -60: a negative sweep is turned round,
//   arc.GetSweepAngle();               // 90   and written back to the host
//   arc.StartPoint();                  // (5, -8.66)
//   arc.AngleOfPoint(WorldPoint(10, 0));   // 60: counter-clockwise from the start
//   arc.MoveEndTo(WorldPoint(0, 10), true);  // now start 300, sweep 150
//   ObjectHandle first = 0, second = 0, third = 0;
//   arc.SplitAt(WorldPoint(10, 0), WorldPoint(0, 10), &first, &second, &third);
//   // true: (0, 10) is the end, so two new arcs: 300 sweeping 60, 0 sweeping 90
#pragma once

#include "geometry/TrimSearch.h"
#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// A point lies on an arc's ellipse when its equation value
// (dx/a)^2 + (dy/b)^2 - 1 is smaller than this in magnitude: the host's
// intersection points are not exact.
inline constexpr double kArcEllipseTolerance = 0.001;

class TArcGeometry {
public:
  // Reads the arc's bounds and shape from the host. A negative sweep is
  // turned into the same arc with a positive one (the start moves to the old
  // end), which is written back to the host. Handle 0 is accepted: the
  // queries are still made, and the operations that change the arc do
  // nothing. Without the host's shape routine the shape stays zero.
  TArcGeometry(HostEntry cbp, ObjectHandle arc);

  // Plain reads of what the constructor read (the angles follow SetAngles).
  ObjectHandle GetHandle() const { return fHandle; }
  WorldRect GetBounds() const { return fBounds; }
  double GetStartAngle() const { return fStartAngle; }
  double GetSweepAngle() const { return fSweepAngle; }
  WorldPoint GetCenter() const { return fCenter; }
  double GetRadiusX() const { return fRadiusX; }
  double GetRadiusY() const { return fRadiusY; }
  HostEntry GetCallbacks() const { return fCallbacks; }
  // The host's bounds of the arc itself, as of the last angle change.
  WorldRect GetHostBounds() const { return fHostBounds; }

  // The points of the ellipse at the start angle and at start + sweep.
  WorldPoint StartPoint() const;
  WorldPoint EndPoint() const;

  // The signed sweep from p1 to p2 along the ellipse, counter-clockwise in
  // [0, 360) or clockwise in [-360, 0). Nearly equal points are a whole turn
  // apart in that direction (360 or -360); a point outside the ellipse's box
  // gives 0. The box takes in every point near enough to the ellipse to be
  // on the arc (kArcEllipseTolerance); one above or below the ellipse is at
  // the angle of its top or bottom.
  double SweepBetween(WorldPoint p1, WorldPoint p2, bool ccw) const;

  // The sweeps from the start point to p, both ways round; always true. The
  // start point itself is a whole turn away: (360, -360).
  bool AnglesOfPoint(WorldPoint p, double* ccw, double* cw) const;

  // The counter-clockwise sweep from the start point to p.
  double AngleOfPoint(WorldPoint p) const;

  // AngleOfPoint(p2) - AngleOfPoint(p1), as it is, made non-negative (CCW)
  // or non-positive (CW) by a whole turn.
  double AngleBetween(WorldPoint p1, WorldPoint p2) const;
  double AngleBetweenCCW(WorldPoint p1, WorldPoint p2) const;
  double AngleBetweenCW(WorldPoint p1, WorldPoint p2) const;

  // Sets *pastMiddle to whether p lies past the arc's middle counted
  // counter-clockwise along it: from the start for a non-negative sweep,
  // from the end for a negative one. Always true.
  bool IsPastMiddle(WorldPoint p, bool* pastMiddle) const;

  // The end from which the arc grows when it is lengthened counter-clockwise
  // (ccw) or clockwise; EndPoint() for handle 0.
  WorldPoint EndToward(bool ccw) const;

  // |p - centre| - rX: the distance from the circle of radius rX.
  double DistanceToCircle(WorldPoint p) const;

  // Gives the arc (here and in the host) these angles; nothing for handle 0.
  void SetAngles(double start, double sweep);

  // Makes the arc run from p1 to p2 in the given direction; nothing when a
  // point lies outside the ellipse's box (as SweepBetween takes it).
  void SetFromPoints(WorldPoint p1, WorldPoint p2, bool ccw);

  // Moves one end to p and redraws: counter-clockwise keeps the start and
  // runs to p; clockwise starts at the old end and runs clockwise to p.
  void MoveEndTo(WorldPoint p, bool ccw);

  // A new host arc with the same angles and both semi-axes grown by
  // distance; 0 (nothing made) when either would not stay positive.
  ObjectHandle MakeOffsetArc(double distance) const;

  // New host arcs covering this arc cut at a and b (points on the arc in the
  // order it meets them), counter-clockwise each: two pieces for a full
  // circle or when a cut lies at an end, three otherwise; pieces of 0.1
  // degrees or less are not made. All three outputs must be 0 on entry.
  // True when the first two pieces, or the third, were made.
  bool SplitAt(WorldPoint a, WorldPoint b, ObjectHandle* first, ObjectHandle* second,
               ObjectHandle* third) const;

  // Of the candidate angles a and b from the start (0: none), the one that
  // lengthens the arc least in the given direction; 0 when neither does.
  //
  //   // sweep 90:
  //   arc.PickExtension(120, 200, true);    // 120
  //   arc.PickExtension(30, 60, true);      // 0: both lie on the arc
  double PickExtension(double a, double b, bool ccw) const;

  // The angle from the start to which the arc must run, in the given
  // direction, to meet other (as ExtendBy takes it); 0 when it never does.
  double ExtensionAngleTo(HostEntry cbp, ObjectHandle other, bool ccw) const;

  // Grows the arc to the angle e from ExtensionAngleTo: at the end when e
  // lies beyond the sweep, at the start when it lies before it; then
  // redraws. e = 0 changes nothing.
  void ExtendBy(double e);

  // Of the points where the arc meets other, the first one met from the end
  // EndToward(ccw) in that direction; EndPoint() when there is none.
  WorldPoint NearestHitToward(HostEntry cbp, ObjectHandle other, bool ccw) const;

  // Of p1 and p2, the one met first from EndToward(ccw) in that direction;
  // a point outside the ellipse's box loses; EndPoint() when both are.
  WorldPoint NearerOfTwo(WorldPoint p1, WorldPoint p2, bool ccw) const;

  // Starts a search for the piece of the arc around pick: the whole arc.
  void InitTrimSearch(WorldPoint pick, TrimSearch* record) const;

  // The points, met clockwise and counter-clockwise from pick, where other
  // objects of the drawing cut the arc (the arc's ends when none does).
  // True when some other object met the arc.
  bool FindTrimPoints(WorldPoint pick, WorldPoint* cwPoint, WorldPoint* ccwPoint) const;

private:
  // The parametric angle of p in [0, 360); p must lie in the ellipse's box.
  double ParamAngle(WorldPoint p) const;

  // |p.x - cx| <= g rX and |p.y - cy| <= g rY, g = sqrt(1 + the ellipse
  // tolerance): the box of every point that the ellipse test accepts.
  bool InEllipseBox(WorldPoint p) const;

  // The point of the ellipse at the parametric angle t, in degrees.
  WorldPoint PointAt(double degrees) const;

  ObjectHandle fHandle;
  WorldRect fBounds;
  double fStartAngle;
  double fSweepAngle;
  WorldRect fHostBounds;
  WorldPoint fCenter;
  double fRadiusX;
  double fRadiusY;
  HostEntry fCallbacks;
};

// A new counter-clockwise host arc of the ellipse (centre, rX, rY) from p1 to
// p2, points on that ellipse; 0 (nothing made) when it would sweep 0.1
// degrees or less.
ObjectHandle MakeArcThrough(HostEntry cbp, WorldPoint p1, WorldPoint p2, WorldPoint centre,
                            double radiusX, double radiusY);
