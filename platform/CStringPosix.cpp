// platform/CStringPosix.cpp
//
// lstrlenA and lstrcpyA for POSIX, with their null handling.
#include <cstring>

#include "platform/Platform.h"

namespace platform {

int32_t StringLength(const char* text) {
  return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

char* StringCopy(char* destination, const char* source) {
  if (destination == nullptr || source == nullptr) {
    return nullptr;
  }
  return std::strcpy(destination, source);
}

} // namespace platform
