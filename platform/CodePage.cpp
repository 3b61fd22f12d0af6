// platform/CodePage.cpp
//
// The selected code page's lead and trail bytes: the process's own, or the
// built-in Shift-JIS table.
#include "platform/Platform.h"
#include "platform/PlatformSystem.h"

namespace platform {
namespace {

CodePage gCodePage = CodePage::kProcess;

bool InRange(uint8_t byte, uint8_t first, uint8_t last) {
  return first <= byte && byte <= last;
}

bool ShiftJisLeadByte(uint8_t byte) {
  return InRange(byte, 0x81, 0x9F) || InRange(byte, 0xE0, 0xFC);
}

bool ShiftJisTrailByte(uint8_t byte) {
  return InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xFC);
}

} // namespace

CodePage SelectCodePage(CodePage page) {
  const CodePage previous = gCodePage;
  gCodePage = page;
  return previous;
}

bool IsLeadByte(uint8_t byte) {
  return gCodePage == CodePage::kShiftJis ? ShiftJisLeadByte(byte) : ProcessLeadByte(byte);
}

bool IsTrailByte(uint8_t byte) {
  return gCodePage == CodePage::kShiftJis ? ShiftJisTrailByte(byte) : ProcessTrailByte(byte);
}

bool HasLeadBytes() {
  return gCodePage == CodePage::kShiftJis || ProcessHasLeadBytes();
}

} // namespace platform
