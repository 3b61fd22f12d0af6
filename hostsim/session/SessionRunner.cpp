// hostsim/session/SessionRunner.cpp: playing a session.
#include "hostsim/session/SessionRunner.h"

#include <cmath>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/NumberText.h"
#include "hostsim/model/ToolActions.h"
#include "hostsim/model/TraceText.h"

namespace {

// The mode bar groups that `mode` and `modebar prefs` press: the measuring
// tool's path modes and its preferences button.
constexpr int32_t kPathModeGroup = 1;
constexpr int32_t kPreferencesGroup = 2;

// True for an `action` command with this very code. The kind is tested first because other
// commands may carry no numbers.
bool SendsItself(const Command& command, int32_t action) {
  return command.kind == CommandKind::kAction && command.numbers[0] == action;
}

// Needs three numbers: the parser fills in Z as 0, so `click 10 5` gives the point 10, 5, 0.
WorldPoint3 PointOf(const Command& command) {
  return WorldPoint3(command.numbers[0], command.numbers[1], command.numbers[2]);
}

// Cuts off any fraction; the value must fit in 32 bits, as the cast is undefined outside that
// range.
int32_t Int(double value) {
  return static_cast<int32_t>(value);
}

// Gives the first field of that label, or null. The pointer leads into event.bar, so it lasts only
// as long as the record does.
const ShownField* FieldLabelled(const EventRecord& event, const std::string& label) {
  for (const ShownField& field : event.bar) {
    if (field.label == label) {
      return &field;
    }
  }
  return nullptr;
}

std::string Layout(const EventRecord& event) {
  std::string text;
  for (const ShownField& field : event.bar) {
    text += (text.empty() ? "" : " ") + Quoted(field.label);
  }
  return text.empty() ? "no fields" : text;
}

// NaN matches only NaN. The plain equality comes first for infinities: their difference is NaN,
// which no tolerance would accept. With tolerance 0.01, an actual 10.005 holds against 10.
bool SameNumber(double actual, double expected, double tolerance) {
  if (std::isnan(expected) || std::isnan(actual)) {
    return std::isnan(expected) && std::isnan(actual);
  }
  return actual == expected || std::fabs(actual - expected) <= tolerance;
}

} // namespace

SessionRunner::SessionRunner(Host& host, PluginMainProc main, RunOptions options)
    : fHost(host), fLoop(host, main), fOptions(options) {
  fLoop.SetTracing(options.trace);
  // Record runs inside each fLoop call, before that call returns, which is why callers can test
  // fOutcome.breached right after sending. The lambda keeps this, so the runner must stay where it
  // was built.
  fLoop.afterEvent = [this](const SentEvent& sent) { Record(sent); };
}

void SessionRunner::Report(int line, const std::string& text) {
  if (onDiagnostic) {
    onDiagnostic(line > 0 ? "line " + std::to_string(line) + ": " + text : text);
  }
}

// Looks through the whole session before playing it: whether hostsim adds action 1 must be known
// at the first event, though the session's own `action 1` may stand further down.
RunOutcome SessionRunner::Run(const Session& session) {
  bool sendInitialize = true;
  bool sendDispose = true;
  for (const Command& command : session.commands) {
    sendInitialize = sendInitialize && !SendsItself(command, kToolInitialize);
    sendDispose = sendDispose && !SendsItself(command, kToolDispose);
  }
  // Counting as started from the outset keeps both Take and Finish from sending an action 1 of
  // their own.
  bool started = !sendInitialize;
  for (const Command& command : session.commands) {
    if (!Take(command, &started)) {
      // After a breach the plug-in is sent nothing more: no action 2, and no report of leaked
      // handles.
      return fOutcome;
    }
  }
  return Finish(started, sendDispose);
}

// Does what Run does by reading the text twice: the first pass only looks for the session's own
// actions 1 and 2, the second plays each command and drops it. The error is not looked at, as the
// text must have been checked before.
RunOutcome SessionRunner::RunText(std::string_view text) {
  bool sendInitialize = true;
  bool sendDispose = true;
  ParseError error;
  ReadSession(text, &error, [&](Command&& command) {
    sendInitialize = sendInitialize && !SendsItself(command, kToolInitialize);
    sendDispose = sendDispose && !SendsItself(command, kToolDispose);
    return true;
  });
  bool started = !sendInitialize;
  bool going = true;
  ReadSession(text, &error, [&](Command&& command) {
    going = Take(command, &started);
    return going;
  });
  // going is false only when Take stopped the reading, so a text without commands still goes
  // through Finish.
  return going ? Finish(started, sendDispose) : fOutcome;
}

bool SessionRunner::Take(const Command& command, bool* started) {
  // Action 1 waits for the first event so that the plug-in starts in the host as set up: with
  // `units cm` then `activate`, the unit is set, action 1 is sent, then the activation.
  if (IsEvent(command.kind) && !*started) {
    *started = true;
    if (!Start()) {
      return false;
    }
  }
  Step(command);
  // Only a breach ends the run; failed expects and problems are counted and the playing goes on.
  return !fOutcome.breached;
}

RunOutcome SessionRunner::Finish(bool started, bool sendDispose) {
  // A session with set-up lines alone still gets its action 1, so that action 2 does not arrive
  // unprepared.
  if (!started && !Start()) {
    return fOutcome;
  }
  // Record looks for unused answers only after an event of the session, so those queued after the
  // last event are reported here.
  for (const DialogAnswer& answer : fHost.TakePendingAnswers()) {
    ++fOutcome.problems;
    Report(answer.line, "problem: this dialog answer was not used: no event followed it");
  }
  if (sendDispose && !Send(0, "(end)", kToolDispose)) {
    return fOutcome;
  }
  for (const LiveHandle& handle : fHost.Handles().Live()) {
    ++fOutcome.problems;
    Report(0, "problem: handle h" + std::to_string(handle.id) + " (" + std::to_string(handle.size) +
                  " bytes, made " +
                  (handle.line > 0 ? "at line " + std::to_string(handle.line) : "at the start") +
                  ") was never disposed");
  }
  return fOutcome;
}

bool SessionRunner::Start() {
  return Send(0, "(start)", kToolInitialize);
}

void SessionRunner::Step(const Command& command) {
  if (IsEvent(command.kind)) {
    Play(command);
  } else if (IsExpect(command.kind)) {
    Check(command);
  } else {
    Apply(command);
  }
}

// Changes the host's model or queues dialog answers without going through the event loop, so no
// EventRecord is made and the plug-in meets the change at its next event.
void SessionRunner::Apply(const Command& command) {
  HostModel& model = fHost.Model();
  // Drawing commands are told by their class, so a new one in the table needs no case below.
  if (RowOf(command.kind).commandClass == CommandClass::kDrawing) {
    model.drawing.Add(command.object);
    return;
  }
  switch (command.kind) {
  case CommandKind::kHostVersion:
    model.version = static_cast<uint8_t>(command.numbers[0]);
    break;
  case CommandKind::kHostWithout:
  case CommandKind::kHostWith:
    for (const uint32_t selector : command.selectors) {
      fHost.Offer(selector, command.kind == CommandKind::kHostWith);
    }
    break;
  case CommandKind::kUnits:
    model.unit = command.unit;
    break;
  case CommandKind::kScale:
    model.scale = command.numbers[0];
    break;
  case CommandKind::kAreaUnit:
    // Exactly one half is filled: the named unit, or the number when the command names none.
    model.areaUnit = command.unit != nullptr ? AreaUnit{command.unit, std::nullopt}
                                             : AreaUnit{nullptr, command.numbers[0]};
    break;
  case CommandKind::kView:
    if (command.view == ViewKind::kMatrix) {
      double rows[9];
      // The copy is bounded by the command, not by rows: the parser must have given nine numbers
      // at most, and all nine for a full matrix.
      std::copy(command.numbers.begin(), command.numbers.end(), rows);
      model.SetViewMatrix(rows);
    } else {
      model.SetView(command.view);
    }
    break;
  case CommandKind::kKey:
    model.inputFlags[Int(command.numbers[0])] = command.on ? 1 : 0;
    break;
  case CommandKind::kDialogCheck:
    // The answer carries its own line, so that if no dialog takes it the report points at the
    // answer and not at the event.
    fHost.QueueAnswers(
        {{DialogAnswer::Kind::kCheck, command.line, Int(command.numbers[0]), command.on}});
    break;
  case CommandKind::kDialogOk:
    fHost.QueueAnswers({{DialogAnswer::Kind::kOk, command.line}});
    break;
  case CommandKind::kDialogCancel:
    fHost.QueueAnswers({{DialogAnswer::Kind::kCancel, command.line}});
    break;
  default:
    break;
  }
}

// The line and the text are stored before anything is sent, because Record reads them while the
// loop is still in its call.
void SessionRunner::Play(const Command& c) {
  fLine = c.line;
  fCommand = c.text;
  fHost.SetLine(c.line);
  switch (c.kind) {
  case CommandKind::kActivate:
    fLoop.Send(kToolActivate);
    break;
  case CommandKind::kDeactivate:
    fLoop.Send(kToolDeactivate);
    break;
  case CommandKind::kMove:
    fLoop.Move(PointOf(c));
    break;
  case CommandKind::kClick:
    fLoop.Click(PointOf(c));
    break;
  case CommandKind::kFinish:
    fLoop.Finish();
    break;
  case CommandKind::kMode:
    fLoop.PressModeBar(kPathModeGroup, Int(c.numbers[0]));
    break;
  case CommandKind::kModeBarPrefs:
    fLoop.PressModeBar(kPreferencesGroup, 1);
    break;
  case CommandKind::kPrefs:
    fLoop.Send(kToolPreferences);
    break;
  default: // kAction
    // The code and both messages are present even for a bare `action 105`, which sends 105, 0, 0.
    fLoop.Send(Int(c.numbers[0]), Int(c.numbers[1]), Int(c.numbers[2]));
    break;
  }
}

bool SessionRunner::Send(int line, const std::string& command, int32_t action) {
  fLine = line;
  fCommand = command;
  fHost.SetLine(line);
  fLoop.Send(action);
  return !fOutcome.breached;
}

// Turns a sent event into a snapshot of the host, hands it to onEvent, keeps it for the expect
// lines, and only then reports the notes. So an event's record comes out before its diagnostics.
void SessionRunner::Record(const SentEvent& sent) {
  const HostModel& model = fHost.Model();
  EventRecord event{fLine,
                    fCommand,
                    sent.action,
                    sent.message1,
                    sent.message2,
                    sent.result,
                    std::nullopt,
                    std::nullopt,
                    model.settings,
                    sent.written,
                    ShownFields(model.bar, model.Geometry()),
                    model.modeBar,
                    sent.drawn,
                    sent.dialogs,
                    fOptions.trace,
                    sent.trace};
  // Filled for the cursor action alone; the model keeps its cursor between events, and Check reads
  // it there.
  if (sent.action == kToolCursor) {
    event.cursor = model.cursorId;
  }
  if (model.prompt) {
    // The model holds the prompt in Mac Roman, while the session's texts it is compared with are
    // UTF-8.
    event.prompt = MacRomanToUtf8(*model.prompt);
  }
  if (onEvent) {
    onEvent(event);
  }
  // Moved only after onEvent has used it; during that call Last() still gives the event before.
  fLast = std::move(event);

  for (const HostNote& note : sent.notes) {
    switch (note.kind) {
    case HostNote::Kind::kMessage:
      Report(note.line, "debug " + note.text);
      break;
    case HostNote::Kind::kProblem:
      ++fOutcome.problems;
      Report(note.line, "problem: " + note.text);
      break;
    case HostNote::Kind::kBreach:
      // Only marks the breach: the remaining notes are still reported, and Take or Send then ends
      // the run.
      fOutcome.breached = true;
      Report(note.line, "the plug-in broke the host contract: " + note.text);
      break;
    }
  }
  // The answers queued before a session's event are for that event's
  // dialogs; the actions hostsim sends itself leave them queued.
  for (const DialogAnswer& answer :
       fLine > 0 ? fHost.TakePendingAnswers() : std::vector<DialogAnswer>()) {
    ++fOutcome.problems;
    Report(answer.line, "problem: this dialog answer was not used: the event of line " +
                            std::to_string(fLine) + " ran no dialog to take it");
  }
}

// Each case only fills failure when the expectation does not hold; an empty failure is a pass.
// Counting and reporting happen once, at the end.
void SessionRunner::Check(const Command& c) {
  // An event must have been recorded before: fLast is empty until then and is read here without a
  // test.
  const EventRecord& event = *fLast;
  std::string failure;
  switch (c.kind) {
  case CommandKind::kExpectText:
  case CommandKind::kExpectValue: {
    const ShownField* field = FieldLabelled(event, c.strings[0]);
    if (field == nullptr) {
      failure =
          "the bar has no field " + Quoted(c.strings[0]) + " (it shows " + Layout(event) + ")";
    } else if (c.kind == CommandKind::kExpectText) {
      if (field->text != c.strings[1]) {
        failure = Quoted(c.strings[0]) + " shows " + Quoted(field->text);
      }
    } else {
      // The field's own value goes first, and its host value is used only when there is none. A
      // field with neither fails even against NaN.
      const std::optional<double> value = field->value ? field->value : field->host;
      if (!value) {
        failure = Quoted(c.strings[0]) + " has no value";
      } else if (!SameNumber(*value, c.numbers[0], c.numbers[1])) {
        failure = Quoted(c.strings[0]) + " is " + ShortestText(*value);
      }
    }
    break;
  }
  case CommandKind::kExpectLayout: {
    std::vector<std::string> labels;
    for (const ShownField& field : event.bar) {
      labels.push_back(field.label);
    }
    // The number of labels and their order must both match, not just the set of them.
    if (labels != c.strings) {
      failure = "the bar shows " + Layout(event);
    }
    break;
  }
  case CommandKind::kExpectResult:
    if (event.result != Int(c.numbers[0])) {
      failure = "the result of action " + std::to_string(event.action) + " was " +
                std::to_string(event.result);
    }
    break;
  case CommandKind::kExpectCursor:
    // Read from the model because event.cursor is empty unless the last event was the cursor
    // action.
    if (fHost.Model().cursorId != Int(c.numbers[0])) {
      failure = "the cursor is " + std::to_string(fHost.Model().cursorId);
    }
    break;
  case CommandKind::kExpectSetting:
  case CommandKind::kExpectWritten: {
    // One looks at all settings written so far, the other at those of the last event. A setting
    // written on a click and untouched by the following move satisfies the first and fails the
    // second.
    const bool holds = c.kind == CommandKind::kExpectSetting;
    const std::map<int16_t, int>& settings = holds ? event.settings : event.written;
    const auto found = settings.find(static_cast<int16_t>(c.numbers[0]));
    const std::string setting = "setting " + std::to_string(Int(c.numbers[0]));
    if (found == settings.end()) {
      failure = setting + (holds ? " was never written" : " was not written in this event");
    } else if (found->second != Int(c.numbers[1])) {
      failure = holds ? setting + " is " + std::to_string(found->second)
                      : "this event wrote " + setting + " = " + std::to_string(found->second);
    }
    break;
  }
  default: // kExpectPrompt
    if (!event.prompt) {
      failure = "no prompt is shown";
    } else if (*event.prompt != c.strings[0]) {
      failure = "the prompt is " + Quoted(*event.prompt);
    }
    break;
  }
  if (!failure.empty()) {
    ++fOutcome.failures;
    Report(c.line, "expect failed: " + c.text + ": " + failure);
  }
}
