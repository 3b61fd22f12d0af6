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

// Looked up again only when the runtime's code page has changed since.
bool ProcessHasLeadBytes() {
  static int page = 0;
  static bool known = false;
  static bool hasLeadBytes = false;
  const int current = _getmbcp();
  if (!known || current != page) {
    hasLeadBytes = false;
    for (unsigned byte = 0x80; byte <= 0xFF && !hasLeadBytes; ++byte) {
      hasLeadBytes = _ismbblead(byte) != 0;
    }
    page = current;
    known = true;
  }
  return hasLeadBytes;
}

} // namespace platform
