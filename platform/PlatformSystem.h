// platform/PlatformSystem.h
//
// What each system's implementation (the *Posix.cpp and *Win32.cpp files)
// gives the common code of the platform layer: the defaults that a test's
// sink, answerer, counter source or code page selection stand in for. Internal to the layer.
//
//   SystemDebugOutput("x=5");  // OutputDebugStringA; POSIX: standard error
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform {

// Writes one non-null piece of text to the system's debugger output.
void SystemDebugOutput(const char* text);

// Shows a box the system's way and returns one of its buttons' answers.
BoxAnswer SystemBox(const Box& box);

// The system's performance counter and frequency.
bool SystemPerformanceCounter(int64_t& count);
bool SystemPerformanceFrequency(int64_t& frequency);

// The process code page's lead and trail byte tests.
bool ProcessLeadByte(uint8_t byte);
bool ProcessTrailByte(uint8_t byte);
bool ProcessHasLeadBytes();

} // namespace platform
