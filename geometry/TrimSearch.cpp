// geometry/TrimSearch.cpp: the search for the piece of an arc around a pick
// point, bounded by the other objects that cut it.
#include "geometry/TrimSearch.h"

#include <cmath>

#include "geometry/IntersectionList.h"
#include "geometry/TArcGeometry.h"
#include "host/BnGlue.h"

namespace {

// One full turn, in degrees.
constexpr double kFullTurn = 360.0;

// Cuts closer than this (world units) to an end of the arc do not bound the
// piece: they are the arc's own ends, or objects that merely touch them.
constexpr double kTrimEndClearance = 2.0;

// The host's object iteration: every object of the drawing.
constexpr int16_t kEveryObject = 32;

} // namespace

void TArcGeometry::InitTrimSearch(WorldPoint pick, TrimSearch* record) const {
  record->arc = fHandle;
  record->pick = pick;
  record->found = 0;
  double c = 0.0;
  double w = 0.0;
  AnglesOfPoint(pick, &c, &w);
  const bool forward = fSweepAngle >= 0.0;
  record->pickAngle = forward ? c : w;
  if (std::fmod(fSweepAngle, kFullTurn) == 0.0) {
    record->cwLimit = -kFullTurn;
    record->ccwLimit = kFullTurn;
    record->cwPoint = StartPoint();
    record->ccwPoint = EndPoint();
  } else if (forward) {
    record->cwLimit = AngleBetweenCW(pick, StartPoint());
    record->ccwLimit = AngleBetweenCCW(pick, EndPoint());
    record->cwPoint = StartPoint();
    record->ccwPoint = EndPoint();
  } else {
    record->cwLimit = AngleBetweenCW(pick, EndPoint());
    record->ccwLimit = AngleBetweenCCW(pick, StartPoint());
    record->cwPoint = EndPoint();
    record->ccwPoint = StartPoint();
  }
}

bool TArcGeometry::FindTrimPoints(WorldPoint pick, WorldPoint* cwPoint,
                                  WorldPoint* ccwPoint) const {
  TrimSearch record{};
  InitTrimSearch(pick, &record);
  Bn_ForEachObject(fCallbacks, kEveryObject, TrimSearchVisit, &record, fCallbacks);
  *cwPoint = record.cwPoint;
  *ccwPoint = record.ccwPoint;
  return record.found != 0;
}

void BN_CDECL TrimSearchVisit(ObjectHandle object, HostEntry cbp, void* record) {
  auto& search = *static_cast<TrimSearch*>(record);
  // The arc meets itself everywhere; it is not asked about itself at all.
  if (object == search.arc) {
    return;
  }
  const auto hits = TakeIntersections(cbp, search.arc, object, true);
  if (!hits) {
    return;
  }
  const TArcGeometry arc(cbp, search.arc);
  const WorldPoint start = arc.StartPoint();
  const WorldPoint end = arc.EndPoint();
  for (const WorldPoint& q : *hits) {
    if ((q - start).Length() > kTrimEndClearance && (q - end).Length() > kTrimEndClearance) {
      const double c = arc.AngleBetweenCCW(search.pick, q);
      const double w = arc.AngleBetweenCW(search.pick, q);
      if (c < search.ccwLimit) {
        search.ccwLimit = c;
        search.ccwPoint = q;
      }
      if (w > search.cwLimit) {
        search.cwLimit = w;
        search.cwPoint = q;
      }
    }
  }
  search.found = 1;
}
