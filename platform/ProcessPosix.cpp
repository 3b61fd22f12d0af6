// platform/ProcessPosix.cpp
//
// POSIX process control: ending at once, and a debugger break that happens
// only under a tracer (a SIGTRAP without one would end the process).
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"

namespace platform {
namespace {

// Whether /proc/self/status names a tracer (TracerPid other than 0). Without
// /proc nothing is attached, as far as anyone can tell.
bool DebuggerAttached() {
  std::FILE* const status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return false;
  }
  long tracer = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "TracerPid: %ld", &tracer) == 1) {
      break;
    }
  }
  std::fclose(status);
  return tracer != 0;
}

} // namespace

void EndProcess(uint32_t exitCode) {
  std::_Exit(static_cast<int>(exitCode));
}

bool BreakIntoDebugger() {
  if (!DebuggerAttached()) {
    return false;
  }
  std::raise(SIGTRAP);
  return true;
}

} // namespace platform
