// Uses one piece of each installed library.
#include <cstdio>

#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "platform/Platform.h"

// The exit code carries the verdict: 3 and 4 must give length 5, the x midpoint of 0 and 3 is 1.5,
// and a null entry counts -1.
int main() {
  const WorldPoint p(3, 4);
  const int32_t count = Bn_ToolPointCount(nullptr);
  const int32_t length = platform::StringLength("abc");
  const WorldPoint mid = Midpoint(WorldPoint(0, 0), p);
  std::printf("%g %d %d %g\n", p.Length(), count, length, mid.x);
  return p.Length() == 5 && count == -1 && length == 3 && mid.x == 1.5 ? 0 : 1;
}
