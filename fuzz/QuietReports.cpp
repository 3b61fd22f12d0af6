// fuzz/QuietReports.cpp: the silent debugger output and the safe answers.
#include "QuietReports.h"

#include "platform/Platform.h"

namespace {

struct Silence : platform::DebugOutputSink, platform::BoxAnswerer {
  void Write(const char*) override {}
  platform::BoxAnswer Answer(const platform::Box& box) override {
    return platform::SafeAnswer(box.buttons);
  }
};

} // namespace

void QuietReports() {
  static Silence silence;
  platform::SetDebugOutputSink(&silence);
  platform::SetBoxAnswerer(&silence);
}
