// platform/PerformanceCounterWin32.cpp
//
// The Windows performance counter: QueryPerformanceCounter and
// QueryPerformanceFrequency.
#include <windows.h>

#include "platform/PlatformSystem.h"

namespace platform {

bool SystemPerformanceCounter(int64_t& count) {
  LARGE_INTEGER value{};
  // On failure count keeps the caller's value.
  if (!QueryPerformanceCounter(&value)) {
    return false;
  }
  count = value.QuadPart;
  return true;
}

// Gives ticks per second, the divisor for a difference of two counts: at 10,000,000, a difference
// of 5,000,000 is half a second.
bool SystemPerformanceFrequency(int64_t& frequency) {
  LARGE_INTEGER value{};
  if (!QueryPerformanceFrequency(&value)) {
    return false;
  }
  frequency = value.QuadPart;
  return true;
}

} // namespace platform
