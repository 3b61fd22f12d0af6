// tests/platform/CapturedDebugOutput.cpp
#include "tests/platform/CapturedDebugOutput.h"

// Swaps the capture in as the sink, so nested captures must end in reverse order for each saved
// sink to return.
CapturedDebugOutput::CapturedDebugOutput() : fPrevious(platform::SetDebugOutputSink(this)) {}

CapturedDebugOutput::~CapturedDebugOutput() {
  platform::SetDebugOutputSink(fPrevious);
}

std::string CapturedDebugOutput::Text() const {
  std::string text;
  for (const std::string& piece : fPieces) {
    text += piece;
  }
  return text;
}
