// hostsim/session/SessionRunner.h
//
// Plays a session against a Host and a plug-in's main: applies the set-up
// lines, sends each event through the host's event loop (action 1 before
// the first event and action 2 after the last, unless the session sends them
// itself), queues the dialog answers for the dialogs of the next event,
// checks the expect lines against the state after the last event, and at the
// end reports the handles never disposed. Each event is handed to onEvent as
// an EventRecord; diagnostics ("line 7: problem: ...") go to onDiagnostic.
//
//   Host host;
//   SessionRunner runner(host, plugin->Main(), {});
//   runner.onEvent = [](const EventRecord& e) { ... };
//   RunOutcome outcome = runner.Run(session);
//   outcome.failures;                        // expect lines that did not hold
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/model/EventLoop.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/session/Session.h"

// One event as it was sent and the host's state after it.
struct EventRecord {
  int line; // the session line; 0 for the actions 1 and 2 hostsim sent itself
  std::string command;
  int32_t action;
  int32_t message1;
  int32_t message2;
  int32_t result;
  std::optional<int32_t> cursor;     // action 5: the cursor shown after it
  std::optional<std::string> prompt; // UTF-8
  std::map<int16_t, int> settings;   // all written so far
  std::map<int16_t, int> written;    // written during this event, each with its last value
  std::vector<ShownField> bar;
  std::vector<ModeBarGroup> modeBar;
  std::vector<FeedbackLine> feedback; // drawn during this event
  std::vector<DialogRun> dialogs;
  bool traced = false;          // whether the host calls were traced
  std::vector<TraceCall> calls; // when traced
};

struct RunOptions {
  bool trace = false;
};

struct RunOutcome {
  int failures = 0; // expect lines that did not hold
  int problems =
      0; // what the host noticed (handles never disposed, dialog answers not played, ...)
  bool breached = false;
};

class SessionRunner {
public:
  SessionRunner(Host& host, PluginMainProc main, RunOptions options);

  std::function<void(const EventRecord&)> onEvent;
  std::function<void(const std::string&)> onDiagnostic;

  RunOutcome Run(const Session& session);

  // Run for a session's text that reads without mistakes (checked with
  // ReadSession before): each command is played as it is read, so that a
  // long session takes no more memory than its text.
  RunOutcome RunText(std::string_view text);

  // A session played as it is made (hostsim serve): Start sends action 1,
  // then each Step applies a set-up or input line, sends an event or checks
  // an expect, as Run does.
  bool Start();
  void Step(const Command& command);
  const RunOutcome& Outcome() const { return fOutcome; }
  // The last event sent, with the state after it.
  const std::optional<EventRecord>& Last() const { return fLast; }

private:
  // Plays one command of a run, sending action 1 before its first event;
  // false once nothing more is played.
  bool Take(const Command& command, bool* started);
  // The end of a run: action 1 if no event sent it, action 2, the leaks.
  RunOutcome Finish(bool started, bool sendDispose);
  void Apply(const Command& command);
  void Play(const Command& command);
  bool Send(int line, const std::string& command, int32_t action);
  void Record(const SentEvent& sent);
  void Check(const Command& command);
  void Report(int line, const std::string& text);

  Host& fHost;
  EventLoop fLoop;
  RunOptions fOptions;
  int fLine = 0;        // the session line being played
  std::string fCommand; // and its command
  std::optional<EventRecord> fLast;
  RunOutcome fOutcome;
};
