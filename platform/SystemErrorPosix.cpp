// platform/SystemErrorPosix.cpp
//
// POSIX system errors: errno, and a copy of strerror's text that the caller
// owns.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Platform.h"

namespace platform {

uint32_t LastSystemError() {
  return static_cast<uint32_t>(errno);
}

char* NewSystemErrorText(uint32_t code) {
  const char* const text = std::strerror(static_cast<int>(code));
  if (text == nullptr) {
    return nullptr;
  }
  const size_t size = std::strlen(text) + 1;
  char* const copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) {
    std::memcpy(copy, text, size);
  }
  return copy;
}

void ReleaseSystemErrorText(char* text) {
  std::free(text);
}

} // namespace platform
