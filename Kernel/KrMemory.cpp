// Kernel/KrMemory.cpp: the library's heap, over the C library's malloc.
#include "kernel/KrMemory.h"

#include <cstdlib>

namespace {

// Allocations still to pass before the armed failure; 0: none armed.
uint32_t gFailCountdown = 0;

// Whether the armed failure lasts: every allocation from it on fails.
bool gFailureLasts = false;

// A lasting failure reached: every allocation fails until disarmed.
bool gFailing = false;

// The blocks obtained and not yet released.
uint32_t gOutstanding = 0;

void* Counted(void* block) {
  gOutstanding += block != nullptr ? 1 : 0;
  return block;
}

// Whether the test hook fails this allocation.
bool FailsNow() {
  if (gFailing) {
    return true;
  }
  if (gFailCountdown == 0 || --gFailCountdown != 0) {
    return false;
  }
  gFailing = gFailureLasts;
  return true;
}

void Arm(uint32_t nth, bool lasting) {
  gFailCountdown = nth;
  gFailureLasts = lasting;
  gFailing = false;
}

} // namespace

void* KrAllocate(size_t size) {
  if (FailsNow()) {
    return nullptr;
  }
  return Counted(std::malloc(size != 0 ? size : 1));
}

void* KrReallocate(void* block, size_t size) {
  if (FailsNow()) {
    return nullptr;
  }
  void* moved = std::realloc(block, size != 0 ? size : 1);
  return block == nullptr ? Counted(moved) : moved;
}

void KrFree(void* block) {
  gOutstanding -= block != nullptr ? 1 : 0;
  std::free(block);
}

void KrFailAllocation(uint32_t nth) {
  Arm(nth, false);
}

void KrFailAllocationsFrom(uint32_t nth) {
  Arm(nth, true);
}

bool KrAllocationFailurePending() {
  return gFailCountdown != 0;
}

uint32_t KrOutstandingBlocks() {
  return gOutstanding;
}
