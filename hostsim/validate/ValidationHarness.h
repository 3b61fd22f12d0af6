// hostsim/validate/ValidationHarness.h
//
// What the validator's cases are made of. A CaseRun is one case being run:
// the plug-in's main, the case's random numbers (from the seed and the case
// name, so that a case run alone draws what it drew in the whole run), the
// strictness, the step in progress and the failures found. A ToolLife is
// one life of the tool in a fresh Host, from action 1 on: it sends events
// through the host's event loop and, after every event, fails the case for
// what the host noticed (problems, breaches), for a handle left locked, and for more
// host calls than the path justifies (CallBound); End fails it for every
// handle never disposed. Dialogs get random answers for their own check
// boxes; a nested main can be made to run inside chosen host calls, through
// the host's nested entry (Host::NestedEntry).
//
//   CaseRun run(main, seed, strictness, observer);
//   run.Step("a 2D path");
//   ToolLife life(run);
//   life.Send(kToolInitialize);
//   life.Send(kToolActivate);
//   life.Click(WorldPoint3(0, 0, 0));       // 5, 100 and 103
//   life.Send(kToolDispose);
//   life.End();                   // a record never released fails the case
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/model/EventLoop.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/validate/SeededRandom.h"

// The host calls one event may make: a fixed allowance for what any event
// does (bars, mode bar, a dialog) and a constant number per placed point
// and per object of the drawing. A linear plug-in stays far inside; one
// whose work grows with the square of the path fails from about a hundred
// points.
inline constexpr uint64_t kCallsPerEvent = 256;
inline constexpr uint64_t kCallsPerPoint = 16;
inline constexpr uint64_t kCallsPerObject = 16;
uint64_t CallBound(uint64_t points, uint64_t objects);

// Told about a case as it runs: each step before it starts, each failure.
struct CaseObserver {
  std::function<void(const std::string&)> onStep;
  std::function<void(const std::string&)> onFailure;
};

// Only this many failures of a case are told; the rest are counted.
inline constexpr int kToldFailures = 20;

class CaseRun {
public:
  CaseRun(PluginMainProc main, uint64_t seed, int strictness, CaseObserver observer);

  PluginMainProc Main() const { return fMain; }
  int Strictness() const { return fStrictness; }
  SeededRandom& Random() { return fRandom; }

  // Names what follows, for the failures and for a crash or hang report.
  void Step(std::string text);
  const std::string& CurrentStep() const { return fStep; }

  // A failure of the case, told with the step in progress.
  void Fail(const std::string& text);
  int Failures() const { return fFailures; }

  // Counted by ToolLife::Send: events sent and host calls they made.
  uint64_t events = 0;
  uint64_t calls = 0;

private:
  PluginMainProc fMain;
  SeededRandom fRandom;
  int fStrictness;
  CaseObserver fObserver;
  std::string fStep;
  int fFailures = 0;
};

// The case's own seed: the run's seed mixed with the case's name.
uint64_t CaseSeed(uint64_t seed, const std::string& name);

class ToolLife {
public:
  explicit ToolLife(CaseRun& run);
  ~ToolLife();
  ToolLife(const ToolLife&) = delete;
  ToolLife& operator=(const ToolLife&) = delete;

  Host& Sim() { return fHost; }
  HostModel& Model() { return fHost.Model(); }

  // Sends one event as a host does and checks what followed. Nothing is
  // sent once the plug-in broke the host contract.
  int32_t Send(int32_t action, int32_t message1 = 0, int32_t message2 = 0);
  bool Broken() const { return fLoop.Broken(); }

  // The user's gestures, as the event loop sends them.
  void Move(const WorldPoint3& point) { fLoop.Move(point); }
  void Click(const WorldPoint3& point) { fLoop.Click(point); }
  void PressModeBar(int32_t group, int32_t button) { fLoop.PressModeBar(group, button); }

  // The cursor moves, or a point is placed there, with no event.
  void MoveTo(const WorldPoint3& point);
  void Place(const WorldPoint3& point);

  // From now on a nested main(action) runs inside each host call for which
  // when(selector) is true (never inside a nested one); null stops it.
  void Reenter(std::function<bool(uint32_t selector)> when, int32_t action);

  // Withholds a routine for the rest of the life, and excuses what follows
  // from that alone: handles never disposed without Bn_DisposeHandle, and
  // the dialog routines' problems with a dialog, an item or a layout that a
  // withheld Bn_CreateDialog, Bn_AddCheckBox or Bn_SetFirstLayoutItem did
  // not make.
  void Withhold(uint32_t selector);
  bool LeaksExcused() const { return fLeaksExcused; }

  // Fails the case for every handle still live.
  void End();

private:
  void OnCall(uint32_t selector);
  void AnswerDialog();
  void Check(const SentEvent& event);

  CaseRun& fRun;
  Host fHost;
  EventLoop fLoop;
  bool fLeaksExcused = false;
  bool fDialogExcused = false;
  int fEvent = 0;
  int32_t fDialogsMade = 0;
  std::function<bool(uint32_t)> fReenterWhen;
  int32_t fNestedAction = 0;
  bool fInNested = false;
};

// An event as failures name it: "action 103 (kToolDrawFeedback)".
std::string ActionText(int32_t action, int32_t message1, int32_t message2);
