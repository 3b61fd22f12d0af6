// Tests of the validator's harness against small mains of the test's own,
// each with one fault: what the harness reports, and that a sound main
// passes.
#include "hostsim/validate/ValidationHarness.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "tests/hostsim/validate/SoundMain.h"

namespace {

// Never releases its record, and keeps it locked.
int32_t BN_CDECL LeakingMain(int32_t action, int32_t, int32_t, MemHandle* slot, HostEntry cbp) {
  if (action == kToolInitialize) {
    *slot = Bn_NewHandle(cbp, 12);
    Bn_LockHandle(cbp, *slot, 1);
  }
  return 0;
}

// Fetches every point for every point.
int32_t BN_CDECL QuadraticMain(int32_t action, int32_t, int32_t, MemHandle*, HostEntry cbp) {
  if (action == kToolDrawFeedback) {
    const int32_t n = Bn_ToolPointCount(cbp);
    for (int32_t i = 0; i < n * n; ++i) {
      WorldPoint p(0, 0);
      Bn_GetToolPoint2D(cbp, i % n, &p);
    }
  }
  return 0;
}

HostEntry gKeptEntry = nullptr;

// Keeps the entry of its first point-style query and uses it for ever
// after, calling Use with it in every event.
template <void (*Use)(HostEntry)>
int32_t BN_CDECL StaleEntryMain(int32_t action, int32_t, int32_t, MemHandle*, HostEntry cbp) {
  if (action == kToolPointStyleQuery && gKeptEntry == nullptr) {
    gKeptEntry = cbp;
  }
  Use(gKeptEntry != nullptr ? gKeptEntry : cbp);
  return 0;
}

void CountPoints(HostEntry cbp) {
  Bn_ToolPointCount(cbp);
}

// A dialog routine's call on a dialog that no routine made.
void CheckABox(HostEntry cbp) {
  Bn_SetCheckBox(cbp, 0, 4, 1);
}

std::vector<std::string> Failures(PluginMainProc main, int points,
                                  void (*arrange)(ToolLife&) = nullptr) {
  std::vector<std::string> failures;
  CaseRun run(main, 1, 5, {nullptr, [&](const std::string& f) { failures.push_back(f); }});
  run.Step("the test");
  ToolLife life(run);
  if (arrange != nullptr) {
    arrange(life);
  }
  life.Send(kToolInitialize);
  for (int i = 0; i < points; ++i) {
    life.Place(WorldPoint3(i, 0, 0));
  }
  life.Send(kToolDrawFeedback);
  life.Send(kToolDispose);
  life.End();
  return failures;
}

TEST(ValidationHarness, ASoundMainPassesOnALongPath) {
  EXPECT_TRUE(Failures(&SoundMain, 5000).empty());
}

TEST(ValidationHarness, ReportsALeakAndALockHeldAcrossEvents) {
  const std::vector<std::string> failures = Failures(&LeakingMain, 0);
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0], "the test: action 1 kToolInitialize: handle h1 is still locked after it "
                         "(1 locks)");
  EXPECT_EQ(failures[3], "the test: handle h1 (12 bytes, made by event 1 of the tool's life) "
                         "was never disposed");
}

TEST(ValidationHarness, ALeakWithoutBnDisposeHandleIsExcused) {
  const auto withhold = [](ToolLife& life) { life.Withhold(BnSelector::Bn_DisposeHandle); };
  EXPECT_TRUE(Failures(&SoundMain, 0, withhold).empty());
}

TEST(ValidationHarness, HostCallsBeyondTheLinearBoundFail) {
  EXPECT_TRUE(Failures(&QuadraticMain, 10).empty())
      << "100 calls are within the bound of 10 points";
  const std::vector<std::string> failures = Failures(&QuadraticMain, 200);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "the test: action 103 kToolDrawFeedback made 40001 host calls with 200 "
                         "points placed; the path justifies at most " +
                             std::to_string(CallBound(200, 0)));
}

// The failures of two cursor events: in the first, a point-style query
// comes nested inside each call of routine nestedIn; the second uses the
// nested event's entry, which main kept.
std::vector<std::string> StaleEntryFailures(PluginMainProc main, uint32_t nestedIn,
                                            void (*arrange)(ToolLife&) = nullptr) {
  gKeptEntry = nullptr;
  std::vector<std::string> failures;
  CaseRun run(main, 1, 5, {nullptr, [&](const std::string& f) { failures.push_back(f); }});
  ToolLife life(run);
  if (arrange != nullptr) {
    arrange(life);
  }
  life.Reenter([nestedIn](uint32_t selector) { return selector == nestedIn; },
               kToolPointStyleQuery);
  life.Send(kToolCursor);
  life.Reenter(nullptr, 0);
  life.Send(kToolCursor);
  return failures;
}

TEST(ValidationHarness, ANestedEventsEntryKeptAfterItReturnedIsReported) {
  const std::vector<std::string> failures =
      StaleEntryFailures(&StaleEntryMain<CountPoints>, BnSelector::Bn_ToolPointCount);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "action 5 kToolCursor: problem: Bn_ToolPointCount was looked up through "
                         "the entry of a nested event that had returned");
}

// Withholding Bn_CreateDialog excuses what the dialog routines say of the
// dialog it never made, not the entry of another event.
TEST(ValidationHarness, AStaleEntryIsReportedForADialogRoutineWhoseComplaintsAreExcused) {
  const auto withhold = [](ToolLife& life) { life.Withhold(BnSelector::Bn_CreateDialog); };
  const std::vector<std::string> failures =
      StaleEntryFailures(&StaleEntryMain<CheckABox>, BnSelector::Bn_SetCheckBox, withhold);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "action 5 kToolCursor: problem: Bn_SetCheckBox was looked up through "
                         "the entry of a nested event that had returned");
}

} // namespace
