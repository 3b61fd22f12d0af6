// tests/support/ScriptedCounter.h
//
// A performance counter that tests move by hand, or make fail, while it
// lives.
//
//   ScriptedCounter counter(1000);     // 1000 ticks per second
//   ... start a timer ...
//   counter.Advance(1500);             // 1.5 seconds later
//   counter.FailCount();               // ReadPerformanceCounter now fails
#pragma once

#include <cstdint>

#include "platform/Platform.h"

class ScriptedCounter final : public platform::PerformanceCounterSource {
public:
  explicit ScriptedCounter(int64_t frequency)
      : fFrequency(frequency), fPrevious(platform::SetPerformanceCounterSource(this)) {}
  ~ScriptedCounter() { platform::SetPerformanceCounterSource(fPrevious); }
  ScriptedCounter(const ScriptedCounter&) = delete;
  ScriptedCounter& operator=(const ScriptedCounter&) = delete;

  void Advance(int64_t ticks) { fCount += ticks; }
  void FailCount() { fCountWorks = false; }
  void FailFrequency() { fFrequencyWorks = false; }

  bool ReadCount(int64_t& count) override {
    if (fCountWorks) {
      count = fCount;
    }
    return fCountWorks;
  }
  bool ReadFrequency(int64_t& frequency) override {
    if (fFrequencyWorks) {
      frequency = fFrequency;
    }
    return fFrequencyWorks;
  }

private:
  int64_t fCount = 0;
  int64_t fFrequency;
  bool fCountWorks = true;
  bool fFrequencyWorks = true;
  platform::PerformanceCounterSource* fPrevious;
};
