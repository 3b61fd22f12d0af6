// Uses one piece of each installed library.
#include <cstdio>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "platform/Platform.h"

int main() {
  const WorldPoint p(3, 4);
  const int32_t count = Bn_ToolPointCount(nullptr);
  const int32_t length = platform::StringLength("abc");
  std::printf("%g %d %d\n", p.Length(), count, length);
  return p.Length() == 5 && count == -1 && length == 3 ? 0 : 1;
}
