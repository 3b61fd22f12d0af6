// hostsim/model/Intersections.h
//
// Where outlines meet, for Bn_Intersections, Bn_SegmentIntersection and
// Bn_SegmentBoxHits. Segments and ellipse pieces meet where they cross or
// touch (a tangent gives one point); where two pieces run along each other
// (collinear segments, arcs of one ellipse) the ends of the shared stretch
// are the points. Two pieces closer than kMeetingTolerance times their size
// (their largest coordinate or radius) touch, and a point that close to an
// end of either piece is that end exactly, so that objects drawn end to end
// meet at the very point they share.
//
//   Outline circle = OutlineOf(ArcObject(WorldPoint(0, 0), 5, 5, 0, 360));
//   Outline line = OutlineOf(LineObject(WorldPoint(-10, 3), WorldPoint(10, 3)));
//   OutlineMeetings(line, circle);           // (-4, 3), (4, 3): in order along the line
//   CrossSegments(WorldPoint(0, 0), WorldPoint(2, 2), WorldPoint(0, 2), WorldPoint(2, 0));
//                                            // not parallel, meet at (1, 1)
//   SegmentBoxHits(WorldPoint(-5, 5), WorldPoint(5, 5), RectValues{10, 0, 0, 10});
//                                            // (0, 5): the segment ends inside
#pragma once

#include <optional>
#include <vector>

#include "hostsim/model/HostRect.h"
#include "hostsim/model/Outline.h"

// How close, relative to their size, two pieces touch.
inline constexpr double kMeetingTolerance = 1e-11;

// The points where two outlines meet, each once, in order along the first.
std::vector<WorldPoint> OutlineMeetings(const Outline& a, const Outline& b);

// What Bn_SegmentIntersection answers for segments a1-a2 and b1-b2.
// parallel: both have a length and run in the same or opposite direction.
// meet: they share a point; at is that point (for collinear segments the
// end of the shared stretch nearest a1). Segments that are not parallel and
// do not meet still give where their lines cross; parallel ones that do not
// meet give no point.
struct SegmentCrossing {
  bool parallel = false;
  bool meet = false;
  std::optional<WorldPoint> at;
};
SegmentCrossing CrossSegments(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                              const WorldPoint& b2);

// Where the segment meets the outline of the box, nearest `from` first: at
// most two points (a segment along a side meets it at the ends of the
// stretch they share). None for an empty box.
std::vector<WorldPoint> SegmentBoxHits(const WorldPoint& from, const WorldPoint& to,
                                       const RectValues& box);
