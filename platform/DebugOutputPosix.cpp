// platform/DebugOutputPosix.cpp
//
// POSIX debugger output: standard error, unbuffered, each piece as it is.
#include <cstdio>

#include "platform/PlatformSystem.h"

namespace platform {

void SystemDebugOutput(const char* text) {
  std::fputs(text, stderr);
}

} // namespace platform
