// hostsim/model/ServiceRequests.cpp: Bn_Kludge, the service requests of the
// support library: debug messages and checks, and character-set conversion.
#include <cstdint>
#include <string>

#include "host/BnKludgeRecords.h"
#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/HostRoutines.h"
#include "hostsim/model/ServedRoutines.h"
#include "hostsim/model/TraceText.h"

namespace {

using Kind = HostNote::Kind;

// Answers one numbered request per call: Bn_Kludge picks the branch by code, the branch checks its
// input pointer, reads the record behind it and reports through host notes or text appended to the
// call. The return value says whether the request was carried out, not whether a check passed;
// that verdict goes to output. The owner stored by the owner request labels later plain prints, so
// the order of those calls shows in the messages.
std::string Text(const char* text) {
  return text == nullptr ? "(null)" : AnsiToUtf8(text);
}

// An empty owner reads as [no owner], while a null name in a record has already become (null) in
// Text, so the two cases stay distinct.
void Message(Host& host, const std::string& owner, const std::string& text) {
  host.Note(Kind::kMessage, "[" + (owner.empty() ? std::string("no owner") : owner) + "] " + text);
}

// Writes the verdict, and a message when it finds a problem.
void Verdict(Host& host, void* output, bool problem, const char* owner, const char* file,
             int32_t line, const char* expression, const char* finding) {
  // The verdict is optional: without an output the problem is still noted below.
  if (output != nullptr) {
    *static_cast<int32_t*>(output) = problem ? 1 : 0;
  }
  if (problem) {
    Message(host, Text(owner),
            "check of " + Text(expression) + " at " + Text(file) + ":" + std::to_string(line) +
                ": " + finding);
  }
}

int8_t CheckPointerOrHandle(Host& host, int16_t code, const void* input, void* output) {
  if (!RequirePointer(host, input, "check record")) {
    return 0;
  }
  // Both check codes share this record type. The cast verifies nothing, so the caller must pass
  // the record that matches the code.
  const auto& check = *static_cast<const TDebugCheckRecord*>(input);
  if (code == kKludgeDebugCheckPointer) {
    Verdict(host, output, check.pointer == nullptr, check.ownerName, check.fileName, check.line,
            check.expression, "null pointer");
  } else {
    // A handle is judged by its address alone: it is fine while this host
    // handed it out and it is not disposed.
    const auto handle = static_cast<MemHandle>(const_cast<void*>(check.pointer));
    Verdict(host, output, !host.Handles().IsLive(handle), check.ownerName, check.fileName,
            check.line, check.expression, "not a live handle of this host");
  }
  return 1;
}

// Serves the C string and the Pascal string check alike, because only the pointer is tested and
// the characters are never read.
int8_t CheckString(Host& host, const void* input, void* output) {
  if (!RequirePointer(host, input, "string check record")) {
    return 0;
  }
  const auto& check = *static_cast<const TDebugStringCheckRecord*>(input);
  Verdict(host, output, check.string == nullptr, check.ownerName, check.fileName, check.line,
          check.expression, "null string");
  return 1;
}

// One chunk of a conversion: the record's source bytes through the table of
// its kind into its destination, copySize the number written.
int8_t ConvertCharacters(Host& host, const void* input, void* output) {
  if (!RequirePointer(host, input, "conversion record")) {
    return 0;
  }
  const auto& record = *static_cast<const CharConvRecord*>(input);
  host.NameRequest(kKludgeAlturaBufFunctionAccess);
  if (record.kind != 0 && record.kind != 1) {
    host.Note(Kind::kProblem, "conversion kind " + std::to_string(record.kind) + " (0 or 1)");
    return 0;
  }
  // Kind 0 uses the ansiToMac pair of pointers and kind 1 the macToAnsi pair; the pair not chosen
  // is never looked at.
  const bool toMac = record.kind == 0;
  const unsigned char* source = toMac ? record.ansiToMacSource : record.macToAnsiSource;
  unsigned char* destination = toMac ? record.ansiToMacDestination : record.macToAnsiDestination;
  const int count = record.sourceCount;
  // Tested before any byte moves, so a refused count leaves destination and output untouched: 32
  // is converted, 33 is refused.
  if (count < 1 || count > 32) {
    host.Note(Kind::kProblem, std::to_string(count) + " source bytes (1 to 32)");
    return 0;
  }
  if (!RequirePointer(host, source, "source") ||
      !RequirePointer(host, destination, "destination")) {
    return 0;
  }
  // One byte in gives one byte out at the same index, so the count written equals the count read,
  // and source and destination may be the same buffer.
  for (int i = 0; i < count; ++i) {
    destination[i] = toMac ? AnsiToMac(source[i]) : MacToAnsi(source[i]);
  }
  // The result here is 16 bits wide, while the checks write 32 bits through the same parameter;
  // the request code decides what output must point to.
  if (output != nullptr) {
    *static_cast<int16_t*>(output) = static_cast<int16_t>(count);
  }
  host.AppendToCall(std::string(toMac ? "ANSI to Mac, " : "Mac to ANSI, ") + std::to_string(count) +
                    " bytes");
  return 1;
}

} // namespace

int8_t served::Bn_Kludge(Host& host, int16_t code, void* input, void* output) {
  switch (code) {
  case kKludgeDebugMessage: {
    if (!RequirePointer(host, input, "message record")) {
      return 0;
    }
    const auto& record = *static_cast<const TDebugMessageRecord*>(input);
    Message(host, Text(record.ownerName), Text(record.text));
    return 1;
  }
  case kKludgeDebugPrint:
    if (!RequirePointer(host, input, "text")) {
      return 0;
    }
    Message(host, host.DebugOwner(), Text(static_cast<const char*>(input)));
    return 1;
  case kKludgeDebugOwner:
    if (!RequirePointer(host, input, "owner name")) {
      return 0;
    }
    // Stored before the message is made, so the announcement already carries the new name.
    host.DebugOwner() = Text(static_cast<const char*>(input));
    Message(host, host.DebugOwner(), "owner announced");
    return 1;
  case kKludgeDebugCheckPointer:
  case kKludgeDebugCheckHandle:
    return CheckPointerOrHandle(host, code, input, output);
  case kKludgeDebugCheckCString:
  case kKludgeDebugCheckPString:
    return CheckString(host, input, output);
  case kKludgeAlturaBufFunctionAccess:
    return ConvertCharacters(host, input, output);
  default:
    // An unknown code leaves output unwritten and shows up in the call's own text instead of a
    // problem note.
    host.AppendToCall("request " + std::to_string(code) + " refused");
    return 0;
  }
}
