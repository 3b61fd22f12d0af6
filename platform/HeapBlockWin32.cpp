// platform/HeapBlockWin32.cpp
//
// The size of a heap block, from the C runtime's heap.
#include <malloc.h>

#include "platform/Platform.h"

namespace platform {

size_t HeapBlockSize(void* block) {
  return _msize(block);
}

} // namespace platform
