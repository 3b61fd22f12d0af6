// tests/kernel/DebugHarness.h
//
// What a test of the debug facility watches: the pieces written to the
// debugger output, the boxes (answered from a script) and the requests the
// host's debug hook receives (a fake host answering Bn_Kludge, with a verdict
// the test chooses). While it lives, gCBP is the fake host's entry.
//
//   DebugHarness harness{platform::BoxAnswer::kNo};
//   DebugStop(owner, "bad");
//   harness.Output().Pieces();        // {"DEBUGSTOP DSTOP", ..., "bad\n"}
//   harness.Boxes().Shown()[0].title; // "DSTOP from Dev"
//   harness.Requests()[0].text;       // "bad"
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CapturedDebugOutput.h"
#include "FakeHost.h"
#include "ScriptedBoxes.h"
#include "host/BnKludgeRecords.h"

class DebugHarness {
public:
  // One request to the host's debug hook, with the texts its record points at.
  struct Request {
    int16_t code = 0;
    std::string owner;
    std::string text; // 2001 text, 2002 text, 2005 owner name
    std::string file;
    int32_t line = 0;
    std::string expression;
    const void* pointer = nullptr;
    int32_t size = 0; // check record: size or further value; string check: value a
    int32_t valueB = 0;
    bool wantVerdict = false;
    bool hadOutput = false;
  };

  explicit DebugHarness(std::initializer_list<platform::BoxAnswer> answers = {}) : fBoxes(answers) {
    gCurrent = this;
    fHost.Serve<326>(&Kludge);
    gCBP = fHost.Entry();
  }
  ~DebugHarness() {
    gCBP = nullptr;
    gCurrent = nullptr;
  }
  DebugHarness(const DebugHarness&) = delete;
  DebugHarness& operator=(const DebugHarness&) = delete;

  // The verdict the host writes for the check requests.
  void SetVerdict(int32_t verdict) { fVerdict = verdict; }

  const CapturedDebugOutput& Output() const { return fOutput; }
  const ScriptedBoxes& Boxes() const { return fBoxes; }
  const std::vector<Request>& Requests() const { return fRequests; }

private:
  static std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

  static int8_t BN_CDECL Kludge(int16_t code, void* input, void* output) {
    Request request;
    request.code = code;
    request.hadOutput = output != nullptr;
    switch (code) {
    case kKludgeDebugMessage: {
      const auto* record = static_cast<const TDebugMessageRecord*>(input);
      request.owner = Text(record->ownerName);
      request.text = Text(record->text);
      break;
    }
    case kKludgeDebugPrint:
    case kKludgeDebugOwner:
      request.text = Text(static_cast<const char*>(input));
      break;
    case kKludgeDebugCheckPointer:
    case kKludgeDebugCheckHandle: {
      const auto* record = static_cast<const TDebugCheckRecord*>(input);
      request.owner = Text(record->ownerName);
      request.file = Text(record->fileName);
      request.line = record->line;
      request.expression = Text(record->expression);
      request.pointer = record->pointer;
      request.size = record->size;
      break;
    }
    case kKludgeDebugCheckCString:
    case kKludgeDebugCheckPString: {
      const auto* record = static_cast<const TDebugStringCheckRecord*>(input);
      request.owner = Text(record->ownerName);
      request.file = Text(record->fileName);
      request.line = record->line;
      request.expression = Text(record->expression);
      request.pointer = record->string;
      request.size = record->valueA;
      request.valueB = record->valueB;
      request.wantVerdict = record->wantVerdict != 0;
      break;
    }
    default:
      return 0;
    }
    if (output != nullptr) {
      *static_cast<int32_t*>(output) = gCurrent->fVerdict;
    }
    gCurrent->fRequests.push_back(request);
    return 1;
  }

  static inline DebugHarness* gCurrent = nullptr;
  CapturedDebugOutput fOutput;
  ScriptedBoxes fBoxes;
  FakeHost fHost;
  int32_t fVerdict = 0;
  std::vector<Request> fRequests;
};
