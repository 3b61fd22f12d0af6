// platform/DebugOutputWin32.cpp
//
// Windows debugger output: OutputDebugStringA.
#include <windows.h>

#include "platform/PlatformSystem.h"

namespace platform {

void SystemDebugOutput(const char* text) {
  OutputDebugStringA(text);
}

} // namespace platform
