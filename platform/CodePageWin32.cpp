// platform/CodePageWin32.cpp
//
// The Windows process code page: the C runtime's multibyte code page (the
// system's ANSI code page unless the process sets another with _setmbcp).
#include <mbctype.h>

#include "platform/PlatformSystem.h"

namespace platform {

bool ProcessLeadByte(uint8_t byte) {
  return _ismbblead(byte) != 0;
}

bool ProcessTrailByte(uint8_t byte) {
  return _ismbbtrail(byte) != 0;
}

} // namespace platform
