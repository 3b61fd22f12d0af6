// platform/PerformanceCounter.cpp
//
// The performance counter through the installed source or the system's own.
#include "platform/Platform.h"
#include "platform/PlatformSystem.h"

namespace platform {
namespace {

PerformanceCounterSource* gSource = nullptr;

} // namespace

bool ReadPerformanceCounter(int64_t& count) {
  return gSource != nullptr ? gSource->ReadCount(count) : SystemPerformanceCounter(count);
}

bool ReadPerformanceFrequency(int64_t& frequency) {
  return gSource != nullptr ? gSource->ReadFrequency(frequency)
                            : SystemPerformanceFrequency(frequency);
}

PerformanceCounterSource* SetPerformanceCounterSource(PerformanceCounterSource* source) {
  PerformanceCounterSource* const previous = gSource;
  gSource = source;
  return previous;
}

} // namespace platform
