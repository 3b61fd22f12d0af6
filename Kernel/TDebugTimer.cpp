// Kernel/TDebugTimer.cpp: a stopwatch over the performance counter.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/BnDebug.h"

namespace {

constexpr size_t kTimerTextSize = 260;

} // namespace

TDebugTimer::TDebugTimer() {
  platform::ReadPerformanceCounter(fStartCount);
}

void TDebugTimer::Report(const TDebugObject& owner, const char* name, bool showBox) const {
  int64_t now = 0;
  int64_t frequency = 0;
  if (!platform::ReadPerformanceCounter(now) || !platform::ReadPerformanceFrequency(frequency) ||
      frequency <= 0) {
    DebugMessage(owner, "%s", "Performance counters not supported by hardware.\n");
    return;
  }
  const double seconds = static_cast<double>(now - fStartCount) / static_cast<double>(frequency);

  // The text is "Timer 'NAME' took S seconds.\n"; a name too long for the
  // buffer is cut so that the rest still fits (and the rest is cut last).
  char tail[kTimerTextSize];
  std::snprintf(tail, sizeof tail, "' took %.3f seconds.\n", seconds);
  char text[kTimerTextSize] = "Timer '";
  size_t used = std::strlen(text);
  const auto append = [&](const char* piece, size_t most) {
    const size_t length = strnlen(piece, std::min(most, kTimerTextSize - 1 - used));
    std::memcpy(text + used, piece, length);
    used += length;
    text[used] = '\0';
  };
  const size_t tailLength = std::strlen(tail);
  append(name != nullptr ? name : "",
         used + tailLength < kTimerTextSize - 1 ? kTimerTextSize - 1 - used - tailLength : 0);
  append(tail, tailLength);

  DebugMessage(owner, "%s", text);
  if (showBox) {
    platform::ShowBox({.text = text,
                       .title = "Timer Results",
                       .owner = GetDebugWindow(),
                       .buttons = platform::BoxButtons::kOk,
                       .icon = platform::BoxIcon::kInformation});
  }
}
