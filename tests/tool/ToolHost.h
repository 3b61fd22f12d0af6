// tests/tool/ToolHost.h
//
// The tool in a hostsim Host, in-process: a test fixture that holds the host
// and sends events to ToolMain through the host's event loop, as hostsim
// does for a loaded plug-in (so after each event every unlocked block moves,
// and a pointer into the record kept across events reads freed memory).
// Each event's host calls are traced. The record is made (action 1, host
// version 12, plan view) before each test and released (action 2) after
// it, and the test fails if the host noticed a problem it did not take.
//
//   TEST_F(ToolHost, Example) {
//     Place(0, 0);
//     Send(kToolPointPlaced);                // 0: the measuring layout
//     CallCount("Bn_DefineDataField");       // 7
//     Record().fCompletedPaths;              // 0
//   }
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/model/EventLoop.h"
#include "hostsim/model/Host.h"
#include "tool/ToolEntry.h"
#include "tool/ToolRecord.h"

// The record's 12 bytes, for comparing records whole.
using RecordBytes = std::array<uint8_t, sizeof(ToolRecord)>;
RecordBytes BytesOf(const ToolRecord& record);

class ToolHost : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one event through the event loop and returns its result.
  int32_t Send(int32_t action, int32_t message1 = 0, int32_t message2 = 0);

  // Places a point of the path (no event), and moves the cursor (no event).
  void Place(double x, double y, double z = 0);
  void MoveTo(double x, double y, double z = 0);

  // The record through the slot: valid until the next event. A test that
  // expects a record fails when there is none.
  ToolRecord& Record();

  // Sets fPlanar, fPathMode and the three preferences of the record.
  void SetRecord(uint8_t planar, int16_t pathMode, uint8_t metric, uint8_t perimeter, uint8_t area);

  // The host calls of the last event, as the trace writes them, and how
  // many of them called routine (by its name, "Bn_AreaUnitLength").
  std::vector<std::string> Calls() const;
  int CallCount(std::string_view routine) const;

  // The problems and breaches the host noticed since the last call.
  std::vector<std::string> TakeProblems();

  // The dialogs the last event ran.
  std::vector<DialogRun> TakeDialogRuns();

  Host host;
  EventLoop loop{host, &ToolMain};
  MemHandle& slot = loop.Slot(); // the tool's userData slot

private:
  std::vector<TraceCall> fCalls;
  std::vector<std::string> fProblems;
  std::vector<DialogRun> fDialogs;
};
