// platform/CodePagePosix.cpp
//
// The POSIX process code page: single bytes only, so no byte leads or trails
// a double-byte character.
#include "platform/PlatformSystem.h"

namespace platform {

bool ProcessLeadByte(uint8_t) {
  return false;
}

bool ProcessTrailByte(uint8_t) {
  return false;
}

bool ProcessHasLeadBytes() {
  return false;
}

} // namespace platform
