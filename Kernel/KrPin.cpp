// Kernel/KrPin.cpp
//
// The explanations of the pinning cast's misuses, and its float instance.
#include "kernel/KrPin.h"

#include <string>
#include <string_view>

namespace {

// The explanation of a misuse, built line by line, every line ending in a
// newline.
std::string Explanation(PinMisuse misuse) {
  std::string text;
  // Captures text by reference, so calls append in order and an empty argument leaves a blank
  // line.
  const auto line = [&text](std::string_view content) {
    text.append(content);
    text.push_back('\n');
  };
  // A value matching no case adds nothing here, so the result would hold just the closing request
  // below.
  switch (misuse) {
  case PinMisuse::kLargerThanSupported:
    line("PINNING WITH LARGER THAN SUPPORTED TYPE. PLEASE STOP AND EVALUATE.");
    line("");
    line("Pinning has occured where the size of one or both ");
    line("of the source and pin types is greater ");
    line("than the pinning function's maximum supported size ");
    // The joined string is a temporary, which is enough because line copies the characters before
    // the call ends.
    line("of " + std::to_string(kMaxPinSize) + " bytes.");
    break;
  case PinMisuse::kIdenticalTypes:
    line("PINNING BETWEEN IDENTICAL TYPES. PLEASE STOP AND EVALUATE.");
    line("");
    line("Pinning has occurred where no pin should be required.");
    break;
  case PinMisuse::kToLargerType:
    line("PINNING TO LARGER TYPE. PLEASE STOP AND EVALUATE.");
    line("");
    line("Pinning has occured where no pin should be required.");
    break;
  }
  line("");
  line("Please remove the use of this pinning function,");
  line("or submit a bug that includes steps on how to reproduce this assert.");
  line("");
  return text;
}

} // namespace

// The explanation is passed as the argument of "%s", not as the format, so a percent sign in its
// wording would print as itself.
void ReportPinMisuse(const TDebugObject& owner, PinMisuse misuse) {
  BN_STOP(owner, "%s", Explanation(misuse).c_str());
}

// Explicit instantiation for a double source and float target, the pair that PinToFloat calls.
template double Pin<float, double>(const TDebugObject& owner, double value);
