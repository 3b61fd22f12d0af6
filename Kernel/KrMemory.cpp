// Kernel/KrMemory.cpp: the library's heap, over the C library's malloc.
#include "kernel/KrMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// The C library's own rounding beyond a room: a block that holds that much
// more still stays as it is.
constexpr size_t kSpareSlack = 16;

// Up to this size a block that must move gets a new block of malloc, its
// bytes copied: the C library keeps small free blocks in a per-thread cache
// that its realloc passes over, searching the heap's bins instead, at a cost
// that grows with the heap's fragmentation (docs/decisions.md, strings).
constexpr size_t kCachedLimit = 1024;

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
  return Counted(std::malloc(KrRoom(size != 0 ? size : 1)));
}

void* KrReallocate(void* block, size_t size) {
  if (FailsNow()) {
    return nullptr;
  }
  const size_t room = KrRoom(size != 0 ? size : 1);
  if (block == nullptr) {
    return Counted(std::malloc(room));
  }
  const size_t held = platform::HeapBlockSize(block);
  if (room <= held && held - size <= held / 2 + kSpareSlack) {
    return block; // it holds the room, and no more than half of it is spare
  }
  if (held > kCachedLimit) {
    return std::realloc(block, room);
  }
  void* moved = std::malloc(room);
  if (moved != nullptr) {
    std::memcpy(moved, block, std::min(size, held));
    std::free(block);
  }
  return moved;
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
