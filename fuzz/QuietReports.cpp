// fuzz/QuietReports.cpp
//
// Keeps the library's reports out of a fuzz run: a fuzz target that links
// this file gets an LLVMFuzzerInitialize that sends the debugger output
// nowhere and gives every box its safe answer (Ignore, No, OK), so that a
// reported check is passed over as in an unattended host, quickly and without
// waiting at a terminal.
#include "platform/Platform.h"

namespace {

struct Silence : platform::DebugOutputSink, platform::BoxAnswerer {
  void Write(const char*) override {}
  platform::BoxAnswer Answer(const platform::Box& box) override {
    return platform::SafeAnswer(box.buttons);
  }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Silence silence;
  platform::SetDebugOutputSink(&silence);
  platform::SetBoxAnswerer(&silence);
  return 0;
}
