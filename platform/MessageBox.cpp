// platform/MessageBox.cpp
//
// Boxes through the installed answerer or the system's own, and the names and
// safe answers of the buttons.
#include <cstddef>
#include <iterator>

#include "platform/Platform.h"
#include "platform/PlatformSystem.h"

namespace platform {
namespace {

BoxAnswerer* gAnswerer = nullptr;

} // namespace

BoxAnswer ShowBox(const Box& box) {
  return gAnswerer != nullptr ? gAnswerer->Answer(box) : SystemBox(box);
}

BoxAnswerer* SetBoxAnswerer(BoxAnswerer* answerer) {
  BoxAnswerer* const previous = gAnswerer;
  gAnswerer = answerer;
  return previous;
}

BoxAnswer SafeAnswer(BoxButtons buttons) {
  switch (buttons) {
  case BoxButtons::kYesNoCancel:
    return BoxAnswer::kNo;
  case BoxButtons::kAbortRetryIgnore:
    return BoxAnswer::kIgnore;
  case BoxButtons::kOk:
    break;
  }
  return BoxAnswer::kOk;
}

const char* AnswerName(BoxAnswer answer) {
  // In the order of BoxAnswer.
  static constexpr const char* kNames[] = {"Yes", "No", "Cancel", "Abort", "Retry", "Ignore", "OK"};
  static_assert(std::size(kNames) == static_cast<size_t>(BoxAnswer::kOk) + 1);
  return kNames[static_cast<size_t>(answer)];
}

} // namespace platform
