// tests/support/CapturedDebugOutput.h
//
// Collects the debugger output while it lives, piece by piece, instead of
// writing it anywhere.
//
//   CapturedDebugOutput output;
//   platform::WriteDebugOutput("DEBUGSTOP DSTOP");
//   platform::WriteDebugOutput(": ");
//   output.Pieces();  // {"DEBUGSTOP DSTOP", ": "}
//   output.Text();    // "DEBUGSTOP DSTOP: "
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

class CapturedDebugOutput final : public platform::DebugOutputSink {
public:
  // Installs itself as the sink.
  CapturedDebugOutput();
  // Puts back the sink installed before.
  ~CapturedDebugOutput();
  CapturedDebugOutput(const CapturedDebugOutput&) = delete;
  CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

  // Every piece written so far, in order, and all of them joined.
  const std::vector<std::string>& Pieces() const { return fPieces; }
  std::string Text() const;

  void Write(const char* text) override { fPieces.emplace_back(text); }

private:
  std::vector<std::string> fPieces;
  platform::DebugOutputSink* fPrevious;
};
