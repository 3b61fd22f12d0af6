// include/kernel/KrMemory.h
//
// The support library's heap: every block the library allocates comes from
// here. A request that cannot be met gives null (nothing throws), and the
// caller goes on with a reduced result. Tests can make any one allocation
// fail, or every one from a given one on, to walk the paths where a block
// is not obtained and those that try again.
//
//   void* block = KrAllocate(64);            // null when no block
//   block = KrReallocate(block, 128);        // null: the old block is intact
//   KrFree(block);
//
//   KrFailAllocation(2);                     // tests only: the second
//   KrAllocate(8);                           //   allocation from now fails:
//   KrAllocate(8);                           //   this one gives null
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The bytes that a block asked for with size holds: size rounded up to 16
// bytes up to 128, and above that to steps of half the power of two below it
// (192, 256, 384, 512, 768, ...), so at most half as much again. The owner
// may grow into them without reallocating, so that a block growing in small
// steps moves at a few of them only.
//
//   KrRoom(100);                             // 112
//   KrRoom(1040);                            // 1536
constexpr size_t KrRoom(size_t size) {
  if (size <= 128) {
    return (size + 15) & ~size_t{15};
  }
  const size_t step = size_t{1} << (std::bit_width(size - 1) - 2);
  return size <= SIZE_MAX - step ? (size + step - 1) & ~(step - 1) : size;
}

// A block that holds size bytes (KrRoom (size)), or null when none is
// obtained. Size 0 gets a block of 1 byte, so that null always means failure.
void* KrAllocate(size_t size);

// The block resized to hold size bytes (KrRoom (size)), its first
// min(old, new) bytes kept; it may move. A block that already holds them,
// with no more than half of it to spare, stays as it is; one that shrinks
// further gives back what is beyond the room. Null when no block is
// obtained: the old block is then unchanged and still owned by the caller.
// A null block is allocated as by KrAllocate.
//
//   block = KrReallocate(block, 1040);       // holds 1536
//   KrReallocate(block, 1056);               // the same block
void* KrReallocate(void* block, size_t size);

// Releases a block of KrAllocate or KrReallocate; null does nothing.
void KrFree(void* block);

// Test hook: the nth allocation or reallocation from now (1: the next one)
// gives null, once; 0 disarms. KrAllocationFailurePending tells whether the
// armed failure is still to come.
//
//   KrFailAllocation(1);
//   s.Append("x");                           // its reallocation fails
//   KrAllocationFailurePending();            // false: the failure was used
void KrFailAllocation(uint32_t nth);
bool KrAllocationFailurePending();

// Test hook: the nth allocation or reallocation from now and every one
// after it give null, as memory that has run out, until disarmed by
// KrFailAllocation(0) or armed anew. KrAllocationFailurePending tells
// whether the first failure is still to come.
//
//   KrFailAllocationsFrom(1);
//   s.Append("x");                           // fails, and so does a retry
//   KrFailAllocation(0);                     // allocations succeed again
void KrFailAllocationsFrom(uint32_t nth);

// Test hook: the blocks obtained and not yet released, to find leaks.
//
//   uint32_t before = KrOutstandingBlocks();
//   void* block = KrAllocate(8);             // before + 1
//   KrFree(block);                           // before again
uint32_t KrOutstandingBlocks();
