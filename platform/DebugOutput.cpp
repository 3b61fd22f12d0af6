// platform/DebugOutput.cpp
//
// Debugger output through the installed sink or the system's own.
#include "platform/Platform.h"
#include "platform/PlatformSystem.h"

namespace platform {
namespace {

DebugOutputSink* gSink = nullptr;

} // namespace

void WriteDebugOutput(const char* text) {
  if (text == nullptr) {
    return;
  }
  if (gSink != nullptr) {
    gSink->Write(text);
  } else {
    SystemDebugOutput(text);
  }
}

DebugOutputSink* SetDebugOutputSink(DebugOutputSink* sink) {
  DebugOutputSink* const previous = gSink;
  gSink = sink;
  return previous;
}

} // namespace platform
