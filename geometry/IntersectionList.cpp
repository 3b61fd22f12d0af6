// geometry/IntersectionList.cpp: reading and releasing the host's
// intersection lists.
#include "geometry/IntersectionList.h"

#include <cstdint>
#include <cstring>

#include "host/BnGlue.h"

// Turns a host memory handle into a vector: the byte size is asked for first, the block is read
// only between lock and unlock, and the handle is disposed last, once the vector holds its own
// copy.
std::optional<std::vector<WorldPoint>> TakeIntersections(HostEntry cbp, ObjectHandle a,
                                                         ObjectHandle b, bool flag) {
  MemHandle list = Bn_Intersections(cbp, a, b, flag ? 1 : 0);
  if (list == nullptr) {
    return std::nullopt;
  }
  int32_t size = 0;
  Bn_HandleSize(cbp, list, &size);
  // Only whole points count: 40 bytes give 2, and the last 8 are ignored.
  const size_t count = size > 0 ? static_cast<size_t>(size) / sizeof(WorldPoint) : 0;
  std::vector<WorldPoint> points;
  LockHandle(cbp, list);
  if (count > 0 && *list != nullptr) {
    points.resize(count);
    std::memcpy(points.data(), *list, count * sizeof(WorldPoint));
  }
  UnlockHandle(cbp, list);
  Bn_DisposeHandle(cbp, list);
  return points;
}
