// platform/PerformanceCounterPosix.cpp
//
// The POSIX performance counter: the monotonic clock, counted in nanoseconds.
#include <ctime>

#include "platform/PlatformSystem.h"

namespace platform {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

} // namespace

bool SystemPerformanceCounter(int64_t& count) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    return false;
  }
  count = static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
  return true;
}

bool SystemPerformanceFrequency(int64_t& frequency) {
  frequency = kNanosecondsPerSecond;
  return true;
}

} // namespace platform
