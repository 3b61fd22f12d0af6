// geometry/IntersectionList.h
//
// The points where two objects of the drawing meet, as the host computes
// them (Bn_Intersections): a memory handle holding a packed array of
// WorldPoints, whose count is the handle's byte size divided by 16. The list
// is copied out while the handle is locked, then unlocked and released at
// once, so that no path of a caller can leave it behind.
//
//   std::optional<std::vector<WorldPoint>> hits = TakeIntersections(cbp, arc, line, false);
//   if (!hits) { /* the host returned no list */ }
//   for (const WorldPoint& q : *hits) { ... }   // possibly none
#pragma once

#include <optional>
#include <vector>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The host's intersection points of a and b (flag passed on to the host), in
// the host's order; nullopt when the host returned no list. A size the host
// does not report reads as 0, a negative one as 0, and a list that cannot be
// reached while locked as empty; the list is released in every case.
std::optional<std::vector<WorldPoint>> TakeIntersections(HostEntry cbp, ObjectHandle a,
                                                         ObjectHandle b, bool flag);
