// tests/kernel/FailingAllocation.h
//
// Makes one allocation of the library's heap fail while it lives: the nth
// from its construction (1: the next one). Disarms on destruction, so that
// no later test inherits the failure.
//
//   FailingAllocation failing(1);
//   s.Append("long text");                   // its reallocation gives null
//   failing.Used();                          // true
#pragma once

#include <cstdint>

#include "kernel/KrMemory.h"

class FailingAllocation {
public:
  explicit FailingAllocation(uint32_t nth) { KrFailAllocation(nth); }
  ~FailingAllocation() { KrFailAllocation(0); }
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the failing allocation has happened.
  bool Used() const { return !KrAllocationFailurePending(); }
};
