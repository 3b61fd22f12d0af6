// Tests of the tool's re-entry safety: a host may call the plug-in back from
// inside any host routine, and a nested action 2 releases the record while
// an event is using it. Each run of the events below releases the record at
// another host call; the outer event must end without touching the freed
// block (AddressSanitizer reports any read of it) and the host must see one
// release and no other misuse.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "hostsim/model/EventLoop.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/RoutineNames.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/ToolEntry.h"

namespace {

MemHandle* gSlot = nullptr;
int gCalls = 0;           // host calls so far in this run
int gReleaseAt = 0;       // the call that first releases the record (0: none)
uint32_t gReleasedIn = 0; // the selector of that call
HostRoutine gServed[kSelectorLimit];

// Routine S as hostsim serves it, after a nested action 2 at the chosen call.
template <uint32_t S, class Signature = typename BnRoutine<S>::Signature> struct Reentering;
template <uint32_t S, class R, class... A> struct Reentering<S, R(A...)> {
  static R Call(Host& host, typename BnArgument<A>::Host... args) {
    if (++gCalls == gReleaseAt) {
      gReleasedIn = S;
      ToolMain(kToolDispose, 0, 0, gSlot, host.Entry());
    }
    return reinterpret_cast<typename BnRoutine<S>::HostFn>(gServed[S])(args...);
  }
};

template <uint32_t... S> void ServeReentering(Host& host) {
  ((gServed[S] = BnLookUp(host.Entry(), S), ServeRoutine<S, &Reentering<S>::Call>(host)), ...);
}

// Every routine the tool calls.
void ServeAllReentering(Host& host) {
  ServeReentering<
      BnSelector::Bn_NewHandle, BnSelector::Bn_DisposeHandle, BnSelector::Bn_GetHostVersion,
      BnSelector::Bn_SetHostSetting, BnSelector::Bn_AddModeRadioGroup, BnSelector::Bn_AddModeButton,
      BnSelector::Bn_GetIndexedString, BnSelector::Bn_ShowToolMessage, BnSelector::Bn_ClearDataBar,
      BnSelector::Bn_DefineDataField, BnSelector::Bn_ShowDataBar, BnSelector::Bn_SetFieldLength,
      BnSelector::Bn_SetFieldNumber, BnSelector::Bn_ToolPointCount, BnSelector::Bn_GetToolPoint2D,
      BnSelector::Bn_GetToolPoint3D, BnSelector::Bn_GetCurrentPoint2D,
      BnSelector::Bn_GetCurrentPoint3D, BnSelector::Bn_SingleSegmentStyle,
      BnSelector::Bn_MultiSegmentStyle, BnSelector::Bn_GetInputState,
      BnSelector::Bn_DrawPathFeedback2D, BnSelector::Bn_DrawPathFeedback3D,
      BnSelector::Bn_DrawLine2D, BnSelector::Bn_LengthToPageInches, BnSelector::Bn_AreaUnitLength,
      BnSelector::Bn_CreateDialog, BnSelector::Bn_AddCheckBox, BnSelector::Bn_SetFirstLayoutItem,
      BnSelector::Bn_PlaceItemBelow, BnSelector::Bn_SetItemHelpText, BnSelector::Bn_PrepareDialog,
      BnSelector::Bn_RunDialog, BnSelector::Bn_SetCheckBox, BnSelector::Bn_FirstObject,
      BnSelector::Bn_NextObject, BnSelector::Bn_GetObjectType, BnSelector::Bn_GetObjectMatrix>(
      host);
}

struct Step {
  int32_t action;
  int32_t message1 = 0;
  int32_t message2 = 0;
};

// One event, and what changes on the host's side before it.
struct Scripted {
  Step step;
  void (*before)(HostModel&) = nullptr;
};

void PlaceOrigin(HostModel& m) {
  m.placed.push_back(WorldPoint3(0, 0, 0));
}
void PlaceCorner(HostModel& m) {
  m.placed.push_back(WorldPoint3(10, 0, 4));
  m.cursor = WorldPoint3(10, 10, 8);
}
void ViewOblique(HostModel& m) {
  m.SetView(ViewKind::kOblique);
}
void KeyDown(HostModel& m) {
  m.inputFlags[1] = 1;
}
void KeyUp(HostModel& m) {
  m.inputFlags[1] = 0;
}

// What a user does: both path modes, the area on, both dialogs, a finished
// path, a switch to 3D, the forced-2D key and a 3D path.
const Scripted kScript[] = {
    {{kToolInitialize}},
    {{kToolActivate}},
    {{kToolCursor}},
    {{kToolDrawFeedback}},
    {{kToolPreferences}}, // marks "Calculate Area" and closes with OK
    {{kToolPointPlaced}, PlaceOrigin},
    {{kToolDrawFeedback}},
    {{kToolPointPlaced}, PlaceCorner},
    {{kToolDrawFeedback}},
    {{kToolCursor}},
    {{kToolModeBarEvent, 1, 1}},
    {{kToolPointStyleQuery}},
    {{kToolDrawFeedback}},
    {{kToolModeBarEvent, 1, 2}},
    {{kToolPointStyleQuery}},
    {{kToolModeBarEvent, 2, 1}}, // closes with Cancel
    {{kToolPathFinished}},
    {{kToolCursor}},
    {{kToolCursor}, ViewOblique},
    {{kToolCursor}},
    {{kToolCursor}, KeyDown},
    {{kToolCursor}, KeyUp},
    {{kToolPointPlaced}, PlaceOrigin},
    {{kToolDrawFeedback}},
    {{kToolPointPlaced}, PlaceCorner},
    {{kToolDrawFeedback}},
    {{kToolAction102}},
    {{kToolPathFinished}},
    {{kToolDeactivate}},
    {{kToolDispose}},
};

struct Outcome {
  int calls = 0;
  std::vector<std::string> problems;
  bool released = false; // the slot was empty at the end
  int live = 0;          // handles never released
};

Outcome Play(int releaseAt) {
  Host host;
  EventLoop loop(host, &ToolMain);
  gSlot = &loop.Slot();
  gCalls = 0;
  gReleaseAt = releaseAt;
  gReleasedIn = 0;
  ServeAllReentering(host);
  host.QueueAnswers({{DialogAnswer::Kind::kCheck, 0, 6, true},
                     {DialogAnswer::Kind::kOk, 0},
                     {DialogAnswer::Kind::kCancel, 0}});
  Outcome run;
  loop.afterEvent = [&run](const SentEvent& event) {
    for (const HostNote& note : event.notes) {
      if (note.kind != HostNote::Kind::kMessage) {
        run.problems.push_back(note.text);
      }
    }
  };
  for (const Scripted& s : kScript) {
    if (s.before != nullptr) {
      s.before(host.Model());
    }
    loop.Send(s.step.action, s.step.message1, s.step.message2);
  }
  run.calls = gCalls;
  run.released = loop.Slot() == nullptr;
  run.live = static_cast<int>(host.Handles().Live().size());
  gSlot = nullptr;
  return run;
}

TEST(ToolReentry, ARecordReleasedDuringAnyHostCallIsNeverTouchedAgain) {
  const Outcome undisturbed = Play(0);
  ASSERT_TRUE(undisturbed.problems.empty()) << testing::PrintToString(undisturbed.problems);
  ASSERT_GT(undisturbed.calls, 100);
  for (int at = 1; at <= undisturbed.calls; ++at) {
    const Outcome run = Play(at);
    const char* routine = RoutineName(gReleasedIn);
    SCOPED_TRACE(testing::Message() << "released at host call " << at << ", in "
                                    << (routine != nullptr ? routine : "?"));
    EXPECT_TRUE(run.problems.empty()) << testing::PrintToString(run.problems);
    EXPECT_TRUE(run.released);
    EXPECT_EQ(run.live, 0);
    EXPECT_EQ(gCBP, nullptr);
  }
}

} // namespace
