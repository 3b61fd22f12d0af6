// Kernel/KrMemory.cpp: the library's heap, over the C library's malloc.
#include "kernel/KrMemory.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "platform/Platform.h"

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

// The sizes a reallocated block gets: 16-byte steps up to 128 bytes, four
// sizes to each doubling above (docs/decisions.md, strings: the heap's room).
constexpr size_t kFineStep = 16;
constexpr size_t kFineLimit = 128;

size_t RoomFor(size_t size) {
  if (size <= kFineLimit) {
    return (size + kFineStep - 1) & ~(kFineStep - 1);
  }
  const size_t step = size_t{1} << (std::bit_width(size - 1) - 3);
  return size <= SIZE_MAX - step ? (size + step - 1) & ~(step - 1) : size;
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
  if (block != nullptr) {
    const size_t held = platform::HeapBlockSize(block);
    if (size <= held && held - size <= held / 4 + kFineStep) {
      return block; // it holds size, with no more to spare than its room
    }
  }
  void* moved = std::realloc(block, RoomFor(size != 0 ? size : 1));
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
