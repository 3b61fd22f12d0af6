// hostsim/model/EventLoop.h
//
// The one place that sends the plug-in its events the way a host does, and
// that turns a user's gestures (a move, a click, a finish, a mode bar
// button) into those events. Around each event the host does what a real
// one does: before it, a tool being activated gets a new mode bar and a
// redraw new feedback; after it, the cursor a cursor event asked for is
// shown, a finished path goes, a deactivated tool's bars, prompt and path
// go, and every unlocked memory block moves, as a host's memory manager may
// move it. Once the plug-in broke the host contract nothing more is sent.
//
//   Host host;
//   EventLoop loop(host, plugin->Main());
//   loop.afterEvent = [](const SentEvent& event) { ... };  // the tool still shown
//   loop.Send(kToolInitialize);                             // 0
//   loop.Send(kToolActivate);
//   loop.Click(WorldPoint3(0, 0, 0));                       // actions 5, 100 and 103
//   loop.PressModeBar(1, 2);                                // 7 (1, 2): group 1 selects button 2
//   loop.Send(kToolDispose);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"

// One event as it was sent, and what happened during it.
struct SentEvent {
  int32_t action;
  int32_t message1;
  int32_t message2;
  int32_t result;
  uint64_t points;                 // placed when it was sent
  uint64_t objects;                // in the drawing when it was sent
  uint64_t calls;                  // the host calls it made, those of its nested events included
  uint64_t nested;                 // the events sent inside it (EventLoop::SendNested)
  std::vector<HostNote> notes;     // what the host noticed, in order
  std::vector<TraceCall> trace;    // while tracing
  std::vector<DialogRun> dialogs;  // the dialogs it ran
  std::vector<FeedbackLine> drawn; // the feedback lines it drew
  std::map<int16_t, int> written;  // the host settings it wrote, each with its last value
};

class EventLoop {
public:
  EventLoop(Host& host, PluginMainProc main);

  // Run just before each event is sent, and just after it, while the tool
  // still shows what the event left (a deactivated tool's bars go after).
  std::function<void(int32_t action)> beforeEvent;
  std::function<void(const SentEvent& event)> afterEvent;

  // Whether the host calls of the events are traced (SentEvent::trace).
  void SetTracing(bool on) { fTracing = on; }

  // Sends one event and returns main's result; nothing (0) once the plug-in
  // broke the host contract.
  int32_t Send(int32_t action, int32_t message1 = 0, int32_t message2 = 0);

  // Sends an event while a host routine runs (a nested main), through the
  // host's nested entry; only from inside a host call.
  int32_t SendNested(int32_t action);

  // The user's gestures, as their events.
  void Move(const WorldPoint3& point);  // 5, then 103
  void Click(const WorldPoint3& point); // 5 at the point, the point placed, 100, then 103
  void Finish();                        // 104
  // 7 with the group and the button (from 1); a radio group's selection
  // follows.
  void PressModeBar(int32_t group, int32_t button);

  // The plug-in broke the host contract: nothing more is sent.
  bool Broken() const { return fHost.Breached(); }

  Host& GetHost() { return fHost; }
  PluginMainProc Main() const { return fMain; }
  // The tool's userData slot, which the plug-in's record lives in.
  MemHandle& Slot() { return fSlot; }

private:
  Host& fHost;
  PluginMainProc fMain;
  MemHandle fSlot = nullptr;
  bool fTracing = false;
  uint64_t fNested = 0;
};
