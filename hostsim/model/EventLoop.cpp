// hostsim/model/EventLoop.cpp: sending events as a host does.
#include "hostsim/model/EventLoop.h"

#include <utility>

#include "host/BnToolProtocol.h"

// The host is held by reference and must outlive the loop. The slot starts null, and each event
// gets the same slot's address.
EventLoop::EventLoop(Host& host, PluginMainProc main) : fHost(host), fMain(main) {}

int32_t EventLoop::Send(int32_t action, int32_t message1, int32_t message2) {
  if (Broken()) {
    return 0;
  }
  HostModel& model = fHost.Model();
  if (action == kToolActivate) {
    model.modeBar.clear(); // the tool builds its own
  }
  if (action == kToolDrawFeedback) {
    model.feedback.clear();
    model.pathFeedback = 0;
  }
  model.eventSettings.clear();
  if (beforeEvent) {
    beforeEvent(action);
  }
  SentEvent event{action,
                  message1,
                  message2,
                  0,
                  model.placed.size(),
                  model.drawing.Objects().size(),
                  fHost.ServedCalls(),
                  0,
                  {},
                  {},
                  {},
                  {},
                  {}};
  // Taken after the clearing above, so a redraw counts from 0. With 3 lines before the event and 5
  // after, the last 2 are reported as drawn.
  const size_t feedbackBefore = model.feedback.size();
  fNested = 0;
  fHost.SetTracing(fTracing);
  event.result = fMain(action, message1, message2, &fSlot, fHost.Entry());
  fHost.SetTracing(false);
  // Until here the field held the count at the start: 40 before and 47 after make 7.
  event.calls = fHost.ServedCalls() - event.calls;
  event.nested = fNested;

  if (action == kToolCursor && event.result != kNoCursorChange) {
    model.cursorId = event.result;
  }
  if (action == kToolPathFinished) {
    // Done before afterEvent runs, which therefore finds the path gone; event.points still has its
    // length.
    model.placed.clear();
  }
  event.notes = fHost.TakeNotes();
  event.trace = fHost.TakeTrace();
  event.dialogs = fHost.TakeDialogRuns();
  event.drawn.assign(model.feedback.begin() + static_cast<std::ptrdiff_t>(feedbackBefore),
                     model.feedback.end());
  event.written = std::exchange(model.eventSettings, {});
  if (afterEvent) {
    afterEvent(event);
  }
  if (action == kToolDeactivate) {
    model.modeBar.clear();
    model.bar.Clear();
    model.prompt.reset();
    model.placed.clear();
  }
  fHost.Handles().MoveUnlockedBlocks();
  return event.result;
}

int32_t EventLoop::SendNested(int32_t action) {
  // Counts towards the Send under way, which also collects the notes and trace of the nested
  // event.
  ++fNested;
  fHost.SetNestedOpen(true);
  const int32_t result = fMain(action, 0, 0, &fSlot, fHost.NestedEntry());
  fHost.SetNestedOpen(false);
  return result;
}

void EventLoop::Move(const WorldPoint3& point) {
  fHost.Model().cursor = point;
  Send(kToolCursor);
  Send(kToolDrawFeedback);
}

void EventLoop::Click(const WorldPoint3& point) {
  // A host tracks the pointer to where the click lands before the click.
  fHost.Model().cursor = point;
  Send(kToolCursor);
  // Without this test a point would be placed for a click the plug-in never receives.
  if (Broken()) {
    return;
  }
  // Placed before the event goes out, so the first click's event 100 already counts 1 point.
  fHost.Model().placed.push_back(point);
  Send(kToolPointPlaced);
  Send(kToolDrawFeedback);
}

void EventLoop::Finish() {
  Send(kToolPathFinished);
}

void EventLoop::PressModeBar(int32_t group, int32_t button) {
  std::vector<ModeBarGroup>& bar = fHost.Model().modeBar;
  // The selection changes before the event, so the tool sees the new state. A group out of range
  // or not radio changes nothing, yet the event is still sent.
  if (group >= 1 && static_cast<size_t>(group) <= bar.size() && bar[group - 1].radio) {
    bar[group - 1].selected = static_cast<int16_t>(button);
  }
  Send(kToolModeBarEvent, group, button);
}
