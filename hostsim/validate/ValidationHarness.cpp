// hostsim/validate/ValidationHarness.cpp: cases' runs and the tool's lives in them.
#include "hostsim/validate/ValidationHarness.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "host/BnRoutine.h"
#include "host/BnToolProtocol.h"
#include "hostsim/model/ToolActions.h"

// Drives a plug-in's main through events in a simulated host and turns what the host recorded into
// failures of the running case. A ToolLife ties its host and event loop together with three
// callbacks: one numbers each event, one sees the host calls made during it, and one checks the
// result afterwards. Both random draws and failures go through the shared CaseRun, which must
// therefore outlive the ToolLife. Withhold and Reenter only set state that later calls consult, so
// they come before the events they should affect.
uint64_t CallBound(uint64_t points, uint64_t objects) {
  return kCallsPerEvent + kCallsPerPoint * points + kCallsPerObject * objects;
}

uint64_t CaseSeed(uint64_t seed, const std::string& name) {
  // FNV-1a of the name, folded into the seed.
  uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : name) {
    // The cast keeps a negative char from sign-extending into the upper bits, which would make the
    // hash depend on whether char is signed.
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  }
  return seed ^ hash;
}

std::string ActionText(int32_t action, int32_t message1, int32_t message2) {
  const char* name = ActionName(action);
  std::string text = "action " + std::to_string(action);
  // One non-zero message prints both, so 0 and 7 give "(0, 7)" and each value keeps its position.
  if (message1 != 0 || message2 != 0) {
    text += " (" + std::to_string(message1) + ", " + std::to_string(message2) + ")";
  }
  return name != nullptr ? text + " " + name : text;
}

CaseRun::CaseRun(PluginMainProc main, uint64_t seed, int strictness, CaseObserver observer)
    : fMain(main), fRandom(seed), fStrictness(strictness), fObserver(std::move(observer)) {}

void CaseRun::Step(std::string text) {
  fStep = std::move(text);
  if (fObserver.onStep) {
    fObserver.onStep(fStep);
  }
}

void CaseRun::Fail(const std::string& text) {
  // Counting comes before the limit test: the 20th failure is still told, while the 21st only
  // raises the count.
  ++fFailures;
  if (fFailures <= kToldFailures && fObserver.onFailure) {
    fObserver.onFailure(fStep.empty() ? text : fStep + ": " + text);
  }
}

ToolLife::ToolLife(CaseRun& run) : fRun(run), fLoop(fHost, run.Main()) {
  fHost.SetCallHook([this](uint32_t selector) { OnCall(selector); });
  // Events count from 1, and the number serves as the host's line, which End prints to say which
  // event made a leaked handle.
  fLoop.beforeEvent = [this](int32_t) { fHost.SetLine(++fEvent); };
  fLoop.afterEvent = [this](const SentEvent& event) { Check(event); };
}

ToolLife::~ToolLife() {
  // The hook captures this, and the members declared after fHost are destroyed before it, so the
  // hook is cleared while all of them still exist.
  fHost.SetCallHook(nullptr);
}

void ToolLife::MoveTo(const WorldPoint3& point) {
  fHost.Model().cursor = point;
}

void ToolLife::Place(const WorldPoint3& point) {
  fHost.Model().cursor = point;
  fHost.Model().placed.push_back(point);
}

namespace {

// The dialog routines, which work on what Bn_CreateDialog, Bn_AddCheckBox
// and Bn_SetFirstLayoutItem made.
constexpr uint32_t kDialogRoutines[] = {
    BnSelector::Bn_AddCheckBox,    BnSelector::Bn_SetFirstLayoutItem,
    BnSelector::Bn_PlaceItemBelow, BnSelector::Bn_SetItemHelpText,
    BnSelector::Bn_PrepareDialog,  BnSelector::Bn_RunDialog,
    BnSelector::Bn_SetCheckBox};

// A dialog routine's own complaint (not the dispatcher's note on a look-up
// of one).
bool FromDialogRoutine(const HostNote& note) {
  // The selector is tested before it is dereferenced, since a note may carry none.
  return !note.lookUp && note.selector &&
         std::find(std::begin(kDialogRoutines), std::end(kDialogRoutines), *note.selector) !=
             std::end(kDialogRoutines);
}

} // namespace

void ToolLife::Withhold(uint32_t selector) {
  fHost.Offer(selector, false);
  // Excuses accumulate: withholding another routine later never cancels one already granted.
  fLeaksExcused = fLeaksExcused || selector == BnSelector::Bn_DisposeHandle;
  fDialogExcused = fDialogExcused || selector == BnSelector::Bn_CreateDialog ||
                   selector == BnSelector::Bn_AddCheckBox ||
                   selector == BnSelector::Bn_SetFirstLayoutItem;
}

void ToolLife::Reenter(std::function<bool(uint32_t)> when, int32_t action) {
  fReenterWhen = std::move(when);
  fNestedAction = action;
}

void ToolLife::OnCall(uint32_t selector) {
  if (selector == BnSelector::Bn_CreateDialog) { // its id is the count made so far
    ++fDialogsMade;
  }
  // The nested main's own host calls come back here, and without fInNested a matching one would
  // nest again without end.
  if (fReenterWhen && !fInNested && fReenterWhen(selector)) {
    fInNested = true;
    fLoop.SendNested(fNestedAction);
    fInNested = false;
  }
  // Answers are queued after the nested main has run, because a dialog it ran would have replaced
  // them.
  if (selector == BnSelector::Bn_RunDialog) {
    AnswerDialog();
  }
}

// Random states for the dialog's own check boxes, then OK three times in
// four, else Cancel.
void ToolLife::AnswerDialog() {
  SeededRandom& random = fRun.Random();
  std::vector<DialogAnswer> answers;
  if (const Dialog* dialog = fHost.FindDialog(fDialogsMade)) {
    for (const DialogItem& item : dialog->Items()) {
      if (item.kind == DialogItemKind::kCheckBox && random.Chance(1, 2)) {
        answers.push_back({DialogAnswer::Kind::kCheck, fEvent, item.id, random.Chance(1, 2)});
      }
    }
  }
  // The button goes last, behind the check box states, and is queued even when no dialog is found.
  answers.push_back(
      {random.Chance(3, 4) ? DialogAnswer::Kind::kOk : DialogAnswer::Kind::kCancel, fEvent});
  fHost.TakePendingAnswers();
  fHost.QueueAnswers(std::move(answers));
}

int32_t ToolLife::Send(int32_t action, int32_t message1, int32_t message2) {
  return fLoop.Send(action, message1, message2);
}

void ToolLife::Check(const SentEvent& sent) {
  ++fRun.events;
  fRun.calls += sent.calls;
  const std::string event = ActionText(sent.action, sent.message1, sent.message2);
  for (const HostNote& note : sent.notes) {
    // An excused problem matches neither branch and is dropped, whereas a breach always fails the
    // case.
    if (note.kind == HostNote::Kind::kProblem && !(fDialogExcused && FromDialogRoutine(note))) {
      fRun.Fail(event + ": problem: " + note.text);
    } else if (note.kind == HostNote::Kind::kBreach) {
      fRun.Fail(event + ": the plug-in broke the host contract: " + note.text);
    }
  }
  // A nested event may make as many calls as an event of its own.
  const uint64_t bound = CallBound(sent.points, sent.objects) * (1 + sent.nested);
  // With 3 points, no objects and one nested event the bound is (256 + 48) * 2 = 608, so 609 calls
  // fail.
  if (sent.calls > bound) {
    fRun.Fail(event + " made " + std::to_string(sent.calls) + " host calls with " +
              std::to_string(sent.points) + " points placed; the path justifies at most " +
              std::to_string(bound));
  }
  for (const LiveHandle& handle : fHost.Handles().Live()) {
    if (handle.locks > 0) {
      fRun.Fail(event + ": handle h" + std::to_string(handle.id) + " is still locked after it (" +
                std::to_string(handle.locks) + " locks)");
    }
  }
  // Answers left unused are discarded so that they can't reach a dialog of a later event.
  fHost.TakePendingAnswers();
}

void ToolLife::End() {
  // After a breach no further event is sent, not even the one that would dispose the handles, so
  // live ones prove nothing.
  if (Broken() || fLeaksExcused) {
    return;
  }
  for (const LiveHandle& handle : fHost.Handles().Live()) {
    fRun.Fail("handle h" + std::to_string(handle.id) + " (" + std::to_string(handle.size) +
              " bytes, made by event " + std::to_string(handle.line) +
              " of the tool's life) was never disposed");
  }
}
