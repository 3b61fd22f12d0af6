// tests/support/CapturedDebugOutput.cpp
#include "tests/support/CapturedDebugOutput.h"

CapturedDebugOutput::CapturedDebugOutput() : fPrevious(platform::SetDebugOutputSink(this)) {}

CapturedDebugOutput::~CapturedDebugOutput() {
  // Captures must end in the reverse order of their creation, since each one puts back the sink it
  // found.
  platform::SetDebugOutputSink(fPrevious);
}

std::string CapturedDebugOutput::Text() const {
  std::string text;
  for (const std::string& piece : fPieces) {
    text += piece;
  }
  return text;
}
