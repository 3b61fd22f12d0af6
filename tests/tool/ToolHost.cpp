// tests/tool/ToolHost.cpp: the tool in a hostsim Host.
#include "ToolHost.h"

#include <cstring>
#include <utility>

// Runs the tool through a simulated host, from the making of its record to its release, and keeps
// what each event leaves behind. SetUp hooks the event loop before Send drives it; the hook stores
// traced calls, dialogs and problems for the accessors to hand out. TearDown reports what is left
// over.
RecordBytes BytesOf(const ToolRecord& record) {
  RecordBytes bytes;
  std::memcpy(bytes.data(), &record, bytes.size());
  return bytes;
}

void ToolHost::SetUp() {
  gResetBarPending = false;
  loop.SetTracing(true);
  // Set before the first event so that initialization is watched too. Calls and dialogs are
  // replaced by each event, while problems pile up until taken.
  loop.afterEvent = [this](const SentEvent& event) {
    fCalls = event.trace;
    fDialogs = event.dialogs;
    for (const HostNote& note : event.notes) {
      if (note.kind != HostNote::Kind::kMessage) {
        fProblems.push_back(note.text);
      }
    }
  };
  ASSERT_EQ(Send(kToolInitialize), 0);
}

void ToolHost::TearDown() {
  // The slot is empty if the test already disposed the record. The checks below come after this
  // event so that they cover it.
  if (slot != nullptr) {
    Send(kToolDispose);
  }
  EXPECT_EQ(host.Handles().Live().size(), 0u) << "the record was never released";
  for (const std::string& problem : TakeProblems()) {
    ADD_FAILURE() << "the host noticed: " << problem;
  }
  gResetBarPending = false;
}

int32_t ToolHost::Send(int32_t action, int32_t message1, int32_t message2) {
  return loop.Send(action, message1, message2);
}

void ToolHost::Place(double x, double y, double z) {
  MoveTo(x, y, z);
  host.Model().placed.push_back(WorldPoint3(x, y, z));
}

void ToolHost::MoveTo(double x, double y, double z) {
  host.Model().cursor = WorldPoint3(x, y, z);
}

ToolRecord& ToolHost::Record() {
  static ToolRecord none{};
  ToolRecord* record = RecordOf(&slot);
  if (record == nullptr) {
    ADD_FAILURE() << "the tool has no record";
    // ADD_FAILURE does not stop the test, so the caller still needs an object to use.
    return none;
  }
  return *record;
}

void ToolHost::SetRecord(uint8_t planar, int16_t pathMode, uint8_t metric, uint8_t perimeter,
                         uint8_t area) {
  ToolRecord& r = Record();
  r.fPlanar = planar;
  r.fPathMode = pathMode;
  r.fUseMetric = metric;
  r.fCalcPerimeter = perimeter;
  r.fCalcArea = area;
}

std::vector<std::string> ToolHost::Calls() const {
  std::vector<std::string> texts;
  for (const TraceCall& call : fCalls) {
    texts.push_back(call.text);
  }
  return texts;
}

int ToolHost::CallCount(std::string_view routine) const {
  int count = 0;
  for (const TraceCall& call : fCalls) {
    // The parenthesis must follow at once: "Bn_SetCheck" does not count "Bn_SetCheckBox(".
    if (call.text.size() > routine.size() && call.text.compare(0, routine.size(), routine) == 0 &&
        call.text[routine.size()] == '(') {
      ++count;
    }
  }
  return count;
}

std::vector<std::string> ToolHost::TakeProblems() {
  return std::exchange(fProblems, {});
}

std::vector<DialogRun> ToolHost::TakeDialogRuns() {
  return std::exchange(fDialogs, {});
}
