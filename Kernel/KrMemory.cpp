// Kernel/KrMemory.cpp: the library's heap, over the C library's malloc.
#include "kernel/KrMemory.h"

#include <cstdlib>

namespace {

// Allocations still to pass before the armed failure; 0: none armed.
uint32_t gFailCountdown = 0;

// Whether this allocation is the one the test hook fails.
bool FailsNow() {
  if (gFailCountdown == 0) {
    return false;
  }
  return --gFailCountdown == 0;
}

} // namespace

void* KrAllocate(size_t size) {
  if (FailsNow()) {
    return nullptr;
  }
  return std::malloc(size != 0 ? size : 1);
}

void* KrReallocate(void* block, size_t size) {
  if (FailsNow()) {
    return nullptr;
  }
  return std::realloc(block, size != 0 ? size : 1);
}

void KrFree(void* block) {
  std::free(block);
}

void KrFailAllocation(uint32_t nth) {
  gFailCountdown = nth;
}

bool KrAllocationFailurePending() {
  return gFailCountdown != 0;
}
