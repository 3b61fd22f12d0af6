// Kernel/KrMemory.cpp: the library's heap, over the C library's malloc.
#include "kernel/KrMemory.h"

#include <cstdlib>

namespace {

// Allocations still to pass before the armed failure; 0: none armed.
uint32_t gFailCountdown = 0;

// The blocks obtained and not yet released.
uint32_t gOutstanding = 0;

void* Counted(void* block) {
  gOutstanding += block != nullptr ? 1 : 0;
  return block;
}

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
  gFailCountdown = nth;
}

bool KrAllocationFailurePending() {
  return gFailCountdown != 0;
}

uint32_t KrOutstandingBlocks() {
  return gOutstanding;
}
