// geometry/MarkerCircle.h
//
// Marks points of the drawing with circles: a new unfilled full-circle arc
// object around a point, and the mark of the place where a segment first
// meets the outline of a square around a point, as the host finds it
// (Bn_SegmentBoxHits). The first of the host's two hits is marked with a
// circle of radius 200, the second with one of radius 500, so that a person
// tells them apart.
//
//   MakeMarkerCircle(cbp, WorldPoint(10, 5), 2);   // arc: box 8..12 by 3..7, 0 sweeping 360
//   WorldPoint hit(0, 0);
//   MarkSegmentBoxHit(cbp, WorldPoint(0, 0), 10, WorldPoint(-20, 0), WorldPoint(20, 0), &hit);
//   // true, hit = (-10, 0): the nearer of the two hits to (-20, 0), marked
#pragma once

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// Makes a circle of the given radius around centre (Bn_NewArc from 0
// sweeping 360), without fill, and refreshes it. Nothing is made for a
// radius that is not a positive finite number; nothing more is done when
// the host makes no arc.
void MakeMarkerCircle(HostEntry cbp, WorldPoint centre, double radius);

// Where segment a-b meets the outline of the square of half side |halfSize|
// around p: of the host's hits that lie in the segment's box, the one nearer
// to a (the second on a tie). Stores it in *out (when out is not null),
// marks it with MakeMarkerCircle and returns true; false, with nothing
// stored or made, when there is no such hit (or the host does not answer).
bool MarkSegmentBoxHit(HostEntry cbp, WorldPoint p, double halfSize, WorldPoint a, WorldPoint b,
                       WorldPoint* out);
