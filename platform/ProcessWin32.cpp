// platform/ProcessWin32.cpp
//
// Windows process control: ExitProcess, and DebugBreak only while a debugger
// is attached (without one the breakpoint exception would end the process).
#include <windows.h>

#include "platform/Platform.h"

namespace platform {

void EndProcess(uint32_t exitCode) {
  ExitProcess(exitCode);
}

bool BreakIntoDebugger() {
  if (!IsDebuggerPresent()) {
    return false;
  }
  DebugBreak();
  return true;
}

} // namespace platform
