// geometry/PointOnObject.h
//
// Whether a point, typically one of the host's intersection points, really
// lies on an object of the drawing, by the object's type: a line (2) is
// tested against the box of its ends alone, an arc (6) against its ellipse
// equation (within 0.001) and its angular range, a polygon (5) against each
// edge within one world unit; rectangles, rounded rectangles and ovals (3,
// 13, 21) are tested as the polygon the host converts them to, type 4 is hit
// everywhere, and every other type nowhere. Also: nearness to an ellipse and
// to a line, and a straightness test at a polygon's vertex.
//
//   PointOnObject(cbp, line, WorldPoint(5, 1));     // line (0,0)-(10,2): true, in its box
//   PointOnObject(cbp, line, WorldPoint(12, 2.4));  // false: beyond its end
//   PointOnObject(cbp, arc, WorldPoint(1, 0));      // unit arc from 0 sweeping 90: false,
//                                                   // the ends themselves are not on it
//   PointInSegmentBox(WorldPoint(1, 1), WorldPoint(2, 0), WorldPoint(0, 3));  // true
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// Whether p lies on the object, by its type (see above).
bool PointOnObject(HostEntry cbp, ObjectHandle object, WorldPoint p);

// Whether p lies in the box of a and b, borders included.
bool PointInSegmentBox(WorldPoint p, WorldPoint a, WorldPoint b);

// Whether p lies inside the ellipse inscribed in box, or outside by at most
// tolerance in its equation (x/a)^2 + (y/b)^2 - 1.
bool PointNearEllipse(WorldPoint p, const WorldRect& box, double tolerance);

// Whether object is a line (type 2) and p lies in the box of its ends, less
// than 1 radian off the line's direction as seen from its first end.
bool PointNearLineObject(HostEntry cbp, WorldPoint p, ObjectHandle object);

// Whether the path of the vertex-list object runs on at vertex i (wrapped)
// turning by less than limitDegrees; straight on is 0 degrees.
bool IsNearlyStraightAt(HostEntry cbp, ObjectHandle object, int16_t i, double limitDegrees);
