// geometry/MarkerCircle.cpp: circles that mark points of the drawing.
#include "geometry/MarkerCircle.h"

#include <cmath>

#include "geometry/PointOnObject.h"
#include "host/BnGlue.h"
#include "host/TSegmentBoxHits.h"

namespace {

// A marker circle is a full turn from angle 0, in degrees.
constexpr double kMarkerStartDegrees = 0.0;
constexpr double kMarkerSweepDegrees = 360.0;

// The fill that a marker circle gets (attribute 9): none, so that it does
// not hide what it marks.
constexpr int32_t kNoFill = 0;

// The radii of the circles marking the host's first and second hit.
constexpr double kFirstHitMarkerRadius = 200.0;
constexpr double kSecondHitMarkerRadius = 500.0;

constexpr BnBool kNoRedrawNow = 0;

} // namespace

void MakeMarkerCircle(HostEntry cbp, WorldPoint centre, double radius) {
  if (!(radius > 0.0 && std::isfinite(radius))) {
    return;
  }
  const WorldRect box(centre.x - radius, centre.y + radius, centre.x + radius, centre.y - radius);
  const ObjectHandle circle = Bn_NewArc(cbp, &box, kMarkerStartDegrees, kMarkerSweepDegrees);
  if (circle == 0) {
    return;
  }
  Bn_SetAttribute9(cbp, circle, kNoFill);
  Bn_RefreshObject(cbp, circle, kNoRedrawNow);
}

bool MarkSegmentBoxHit(HostEntry cbp, WorldPoint p, double halfSize, WorldPoint a, WorldPoint b,
                       WorldPoint* out) {
  WorldRect box;
  box.SetAround(p, halfSize);
  // Zeroed, so that a host that writes nothing (or lacks the routine)
  // reports no hit.
  TSegmentBoxHits hits{};
  Bn_SegmentBoxHits(cbp, &a, &b, &box, &hits);
  // Copied out of the packed record: the second point is not aligned.
  const WorldPoint first = hits.first;
  const WorldPoint second = hits.second;
  const bool firstValid = hits.firstValid != 0 && PointInSegmentBox(first, a, b);
  const bool secondValid = hits.secondValid != 0 && PointInSegmentBox(second, a, b);
  if (!firstValid && !secondValid) {
    return false;
  }
  const bool firstWins =
      !secondValid || (firstValid && (a - second).Length() > (a - first).Length());
  const WorldPoint winner = firstWins ? first : second;
  if (out != nullptr) {
    *out = winner;
  }
  MakeMarkerCircle(cbp, winner, firstWins ? kFirstHitMarkerRadius : kSecondHitMarkerRadius);
  return true;
}
