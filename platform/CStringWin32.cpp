// platform/CStringWin32.cpp
//
// lstrlenA and lstrcpyA themselves. Both treat a null argument as the
// interface says: length 0; no copy and a null result.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {

int32_t StringLength(const char* text) {
  return lstrlenA(text);
}

char* StringCopy(char* destination, const char* source) {
  return lstrcpyA(destination, source);
}

} // namespace platform
