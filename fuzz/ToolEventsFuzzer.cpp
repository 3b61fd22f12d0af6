// fuzz/ToolEventsFuzzer.cpp
//
// The tool's events against a hostile host, in-process: hostsim's Host
// serves the routines, and between events the input takes routines away and
// gives them back, sets the host version, the area unit, the view and its
// matrix, places points and moves the cursor (NaN, infinite and huge values
// among them), claims point counts it does not hold, queues dialog answers
// and sends any action code with any messages, through the host's event
// loop (which moves every unlocked block after each event, as a real host
// may). The tool must not crash, must never breach the host
// contract, and, when the handle routines stayed offered, must release every handle once it is
// disposed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "host/BnGlue.h"
#include "hostsim/model/EventLoop.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/ToolEntry.h"

namespace {

// The hostile numbers, and any double.
double Number(FuzzedDataProvider& in) {
  static constexpr double kHostile[] = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        1e308,
                                        -1e308,
                                        1e-308,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::denorm_min(),
                                        1e15};
  if (in.ConsumeBool()) {
    return in.PickValueInArray(kHostile);
  }
  return in.ConsumeFloatingPoint<double>();
}

// The action codes the tool knows, and any other.
int32_t Action(FuzzedDataProvider& in) {
  static constexpr int32_t kActions[] = {kToolActivate,        kToolDeactivate,   kToolCursor,
                                         kToolModeBarEvent,    kToolPreferences,  kToolPointPlaced,
                                         kToolAction102,       kToolDrawFeedback, kToolPathFinished,
                                         kToolPointStyleQuery, kToolInitialize,   kToolDispose};
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0:
    return in.PickValueInArray(kActions);
  case 1:
    return in.ConsumeIntegralInRange<int32_t>(-1, 1000);
  default:
    return in.ConsumeIntegral<int32_t>();
  }
}

int32_t Message(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1, 3)
                          : in.ConsumeIntegral<int32_t>();
}

// Whether the host noticed a routine used wrongly: a handle disposed twice
// or unlocked without a lock, a negative size, at any time; with every
// routine offered, any misuse (a missing routine leaves the tool building a
// dialog on items the host never made).
bool Misused(const HostNote& note, bool honest) {
  static constexpr uint32_t kHandleRoutines[] = {
      BnSelector::Bn_NewHandle, BnSelector::Bn_DisposeHandle, BnSelector::Bn_LockHandle,
      BnSelector::Bn_HandleSize};
  if (note.kind != HostNote::Kind::kProblem || !note.selector) {
    return false; // the answers the input queued may not fit a dialog
  }
  return honest || std::find(std::begin(kHandleRoutines), std::end(kHandleRoutines),
                             *note.selector) != std::end(kHandleRoutines);
}

// One input's host and its event loop, and what the end may check.
struct Run {
  Host host;
  EventLoop loop{host, &ToolMain};
  bool honest = true;      // no routine went missing, no count was false
  bool leakChecked = true; // the handles must all be released at the end

  Run() {
    loop.afterEvent = [this](const SentEvent& event) {
      for (const HostNote& note : event.notes) {
        if (Misused(note, honest)) {
          std::fprintf(stderr, "the host noticed: %s\n", note.text.c_str());
          FUZZ_REQUIRE(!Misused(note, honest));
        }
      }
      host.TakePendingAnswers();
    };
  }

  // Sends one event; the loop checks what the host noticed during it.
  void Send(int32_t action, int32_t message1, int32_t message2) {
    loop.Send(action, message1, message2);
    FUZZ_REQUIRE(gCBP == nullptr);
    FUZZ_REQUIRE(!host.Breached());
  }
};

// The point count the lying Bn_ToolPointCount reports.
int32_t gClaimedPointCount = 0;

int32_t ClaimedPointCount(Host&) {
  return gClaimedPointCount;
}

// One change of the host between events.
void ChangeHost(FuzzedDataProvider& in, Run& run) {
  Host& host = run.host;
  HostModel& model = host.Model();
  switch (in.ConsumeIntegralInRange(0, 10)) {
  case 0: {
    const std::vector<uint32_t>& selectors = AllSelectors();
    const uint32_t selector = selectors[in.ConsumeIntegralInRange<size_t>(0, selectors.size() - 1)];
    const bool offered = in.ConsumeBool();
    host.Offer(selector, offered);
    run.honest = run.honest && offered;
    if (!offered && (selector == 375 || selector == 376)) {
      run.leakChecked = false; // Bn_NewHandle or Bn_DisposeHandle missing
    }
    break;
  }
  case 1: {
    const bool offered = in.ConsumeBool();
    for (const uint32_t selector : AllSelectors()) {
      host.Offer(selector, offered);
    }
    run.honest = run.honest && offered;
    run.leakChecked = run.leakChecked && offered;
    break;
  }
  case 2:
    model.version = in.ConsumeIntegral<uint8_t>();
    break;
  case 3:
    model.areaUnit.unit = nullptr;
    model.areaUnit.number = Number(in);
    break;
  case 4:
    model.SetView(in.PickValueInArray({ViewKind::kPlan, ViewKind::kOblique, ViewKind::kNone}));
    break;
  case 5: {
    double rows[9];
    for (double& value : rows) {
      value = Number(in);
    }
    model.SetViewMatrix(rows);
    break;
  }
  case 6:
    if (model.placed.size() < 64) {
      model.placed.push_back(WorldPoint3(Number(in), Number(in), Number(in)));
    }
    break;
  case 7:
    model.cursor = WorldPoint3(Number(in), Number(in), Number(in));
    break;
  case 8:
    model.placed.clear();
    break;
  case 9: {
    const int flag = in.ConsumeIntegralInRange(0, 2);
    model.inputFlags[flag] = in.ConsumeBool();
    break;
  }
  case 10:
    // A point count that is not the number of points the host holds (not
    // past a few thousand: the tool fetches every point the host claims).
    gClaimedPointCount = in.PickValueInArray<int32_t>({-1, 0, 1, 2, 3, 1000, 5000, INT32_MIN});
    ServeRoutine<621, ClaimedPointCount>(host);
    run.honest = false;
    break;
  default:
    break;
  }
}

// Check box answers (items that may not exist), then ok or cancel.
void QueueDialogAnswers(FuzzedDataProvider& in, Host& host) {
  std::vector<DialogAnswer> answers;
  const int count = in.ConsumeIntegralInRange(0, 4);
  answers.reserve(count + 1);
  for (int i = 0; i < count; ++i) {
    answers.push_back({.kind = DialogAnswer::Kind::kCheck,
                       .line = 0,
                       .item = in.ConsumeIntegralInRange<int32_t>(0, 10),
                       .on = in.ConsumeBool()});
  }
  answers.push_back(
      {.kind = in.ConsumeBool() ? DialogAnswer::Kind::kOk : DialogAnswer::Kind::kCancel,
       .line = 0});
  host.QueueAnswers(std::move(answers));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Run run;
  gResetBarPending = false;
  for (int changes = in.ConsumeIntegralInRange(0, 3); changes > 0; --changes) {
    ChangeHost(in, run);
  }
  run.Send(kToolInitialize, 0, 0);
  int events = 0;
  while (in.remaining_bytes() > 0 && events < 64) {
    if (in.ConsumeBool()) {
      ChangeHost(in, run);
      continue;
    }
    const int32_t action = Action(in);
    if (action == kToolInitialize && run.loop.Slot() != nullptr) {
      run.leakChecked = false; // a second record: the host's misuse leaks the first
    }
    if (action == kToolPreferences || in.ConsumeIntegralInRange(0, 7) == 0) {
      QueueDialogAnswers(in, run.host);
    }
    const int32_t message1 = Message(in);
    run.Send(action, message1, Message(in));
    ++events;
  }
  for (const uint32_t selector : AllSelectors()) {
    run.host.Offer(selector, true);
  }
  run.Send(kToolDispose, 0, 0);
  FUZZ_REQUIRE(run.loop.Slot() == nullptr);
  if (run.leakChecked) {
    FUZZ_REQUIRE(run.host.Handles().Live().empty());
  }
  gResetBarPending = false;
  return 0;
}
