// geometry/TrimSearch.h
//
// The record that carries the search for the piece of an arc around a pick
// point through the host's object iteration (TArcGeometry::FindTrimPoints):
// the host calls TrimSearchVisit once per object of the drawing, and each
// object that cuts the arc between the pick point and the limits found so
// far narrows them. The record lives on the searcher's stack for one search.
//
//   TrimSearch record;
//   arc.InitTrimSearch(pick, &record);   // limits: the arc's two ends
//   Bn_ForEachObject(cbp, 32, TrimSearchVisit, &record, cbp);
//   record.cwPoint, record.ccwPoint;     // the nearest cuts either way round
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The state of one trim search; angles in degrees.
struct TrimSearch {
  ObjectHandle arc;    // the arc being trimmed
  WorldPoint pick;     // the pick point on the arc
  double pickAngle;    // its angle from the start, in the arc's direction
  double cwLimit;      // best clockwise angle from pick so far, <= 0
  double ccwLimit;     // best counter-clockwise angle from pick so far, >= 0
  WorldPoint cwPoint;  // the point bounding the piece clockwise
  WorldPoint ccwPoint; // the point bounding the piece counter-clockwise
  uint8_t found;       // whether another object returned an intersection list
};

// The object visitor of the search (an ObjectVisitProc; record is the
// TrimSearch): narrows the limits to the points where object cuts the arc,
// ignoring points within 2 units of the arc's ends. The arc itself is
// skipped.
void BN_CDECL TrimSearchVisit(ObjectHandle object, HostEntry cbp, void* record);
