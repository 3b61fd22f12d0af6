// tests/kernel/FailingAllocation.h
//
// Makes allocations of the library's heap fail while it lives: the nth from
// its construction (1: the next one), once, or, lasting, that one and every
// one after it, as memory that has run out. Disarms on destruction, so that
// no later test inherits the failure.
//
//   FailingAllocation failing(1);
//   s.Append("long text");                   // its reallocation gives null
//   failing.Used();                          // true
//   FailingAllocation lasting(1, FailingAllocation::kLasting);
//   s.Append("long text");                   // every try gives null
#pragma once

#include <cstdint>

#include "kernel/KrMemory.h"

class FailingAllocation {
public:
  enum Duration { kOnce, kLasting };

  explicit FailingAllocation(uint32_t nth, Duration duration = kOnce) {
    if (duration == kLasting) {
      KrFailAllocationsFrom(nth);
    } else {
      KrFailAllocation(nth);
    }
  }
  ~FailingAllocation() { KrFailAllocation(0); }
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the (first) failing allocation has happened.
  bool Used() const { return !KrAllocationFailurePending(); }
};
