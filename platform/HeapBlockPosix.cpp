// platform/HeapBlockPosix.cpp
//
// The size of a heap block, from the C library's allocator.
#include <malloc.h>

#include "platform/Platform.h"

namespace platform {

size_t HeapBlockSize(void* block) {
  return malloc_usable_size(block);
}

} // namespace platform
