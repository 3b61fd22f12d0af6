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

#include <cstddef>
#include <cstdint>

// A block of size bytes, or null when none is obtained. Size 0 gets a block
// of 1 byte, so that null always means failure.
void* KrAllocate(size_t size);

// The block resized to hold size bytes, its first min(old, new) bytes kept;
// it may move. A reallocated block gets room for a little more than asked
// (up to a quarter), so that a block growing in small steps moves only at a
// few of them, and one that shrinks gives back what is beyond that room. Null
// when no block is obtained: the old block is then unchanged and still owned
// by the caller. A null block is allocated as by KrAllocate.
//
//   block = KrReallocate(block, 1040);       // room for 1280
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
