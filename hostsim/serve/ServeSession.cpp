// hostsim/serve/ServeSession.cpp: the session the page makes, played as it comes.
#include "hostsim/serve/ServeSession.h"

#include <algorithm>
#include <cmath>

#include "hostsim/model/NumberText.h"
#include "hostsim/model/TraceText.h"
#include "hostsim/report/DrawingStyle.h"
#include "hostsim/report/JsonReport.h"

namespace {

// The commands the page may send: what a person does with the tool and the
// document's settings, never the host's make-up nor raw actions; and while a
// dialog runs, its answers (hostsim/session/SessionCommands.def).
bool PageMaySend(CommandKind kind) {
  return RowOf(kind).page == PageUse::kAlways;
}

// AnswerLine admits a line by this test; Play uses it only to choose its message once PageMaySend
// has already said no.
bool IsDialogAnswer(CommandKind kind) {
  return RowOf(kind).page == PageUse::kDialog;
}

// Whether nine numbers are the rows of a rotation: unit rows at right
// angles, right-handed (row 2 is row 0 across row 1), as a view turned on
// the page is.
bool IsRotation(const std::vector<double>& m) {
  // The bound is on the dot products, not on lengths: a first row of (1.000000001, 0, 0) has the
  // product 1.000000002 with itself, off by about 2e-9, and is refused.
  constexpr double kTolerance = 1e-9;
  const auto dot = [&](size_t a, size_t b) {
    return m[3 * a] * m[3 * b] + m[3 * a + 1] * m[3 * b + 1] + m[3 * a + 2] * m[3 * b + 2];
  };
  // Row 0 across row 1. Comparing it with row 2 rules out a mirror image, whose rows also pass the
  // dot product test.
  const double across[3] = {m[1] * m[5] - m[2] * m[4], m[2] * m[3] - m[0] * m[5],
                            m[0] * m[4] - m[1] * m[3]};
  for (size_t a = 0; a < 3; ++a) {
    // Starting b at a covers the six distinct pairs: a row with itself must give 1, two different
    // rows 0.
    for (size_t b = a; b < 3; ++b) {
      // Written as not (x <= limit) so that a NaN, for which every comparison is false, is
      // refused; x > limit would let it through.
      if (!(std::fabs(dot(a, b) - (a == b ? 1 : 0)) <= kTolerance)) {
        return false;
      }
    }
    if (!(std::fabs(across[a] - m[6 + a]) <= kTolerance)) {
      return false;
    }
  }
  return true;
}

// Why the page's controls cannot have produced a line the page may send,
// or nothing: only the values the page's controls give (docs/decisions.md).
std::string PageRefusal(const Command& command) {
  switch (command.kind) {
  case CommandKind::kView:
    return command.view == ViewKind::kNone ||
                   (command.view == ViewKind::kMatrix && !IsRotation(command.numbers))
               ? "the page sends view plan, 3d or a turned view"
               : "";
  case CommandKind::kAreaUnit:
    // The number is looked at only when no unit was named, so a named unit passes whatever numbers
    // holds.
    return command.unit == nullptr && command.numbers[0] != 1
               ? "the page sends area-unit 1 or a unit"
               : "";
  case CommandKind::kMove:
  case CommandKind::kClick:
    return std::all_of(command.numbers.begin(), command.numbers.end(),
                       [](double v) { return std::isfinite(v); })
               ? ""
               : "the page sends finite coordinates";
  case CommandKind::kKey:
    return command.numbers[0] != 1 ? "the page sends key second only" : "";
  default:
    return "";
  }
}

// The one command of a line, or nothing with *error.
std::optional<Command> ParseLine(std::string_view line, std::string* error) {
  // The line is kept word for word and written out as one line of the saved session, so a line
  // break inside it would add lines there and put the line numbers out, even if the text held just
  // one command.
  if (line.find_first_of("\r\n") != std::string_view::npos) {
    *error = "one session line is expected";
    return std::nullopt;
  }
  ParseError parseError;
  std::optional<Session> session = ParseSession(line, &parseError);
  if (!session) {
    *error = FormatParseError("line", parseError);
    return std::nullopt;
  }
  // A text that parses may still hold no command; this check is what lets front() below be taken.
  if (session->commands.size() != 1) {
    *error = "one session line is expected";
    return std::nullopt;
  }
  return std::move(session->commands.front());
}

Json Point3(const WorldPoint3& p) {
  return Json::array({JsonNumber(p.x), JsonNumber(p.y), JsonNumber(p.z)});
}

const char* ViewName(ViewKind view) {
  switch (view) {
  case ViewKind::kPlan:
    return "plan";
  case ViewKind::kOblique:
    return "3d";
  case ViewKind::kMatrix:
    return "matrix";
  case ViewKind::kNone:
    break;
  }
  return "none";
}

// A named unit wins over a number; with neither set the text is "document".
std::string AreaUnitText(const HostModel& model) {
  if (model.areaUnit.unit != nullptr) {
    return std::string(model.areaUnit.unit->name);
  }
  return model.areaUnit.number ? ShortestText(*model.areaUnit.number) : "document";
}

constexpr size_t kDiagnosticsKept = 20;

} // namespace

// fRunner works on fHost, which the class declares first, so the host is built before the runner
// and destroyed after it. Keep that order of the fields.
ServeSession::ServeSession(PluginMainProc main, std::string pluginPath,
                           std::vector<Command> drawing)
    : fRunner(fHost, main, RunOptions{}), fPluginPath(std::move(pluginPath)),
      fDrawing(std::move(drawing)) {
  // Set before Start, so that what is reported while the drawing is drawn is kept too. The
  // callback holds this, so the session must stay at one address.
  fRunner.onDiagnostic = [this](const std::string& text) {
    fDiagnostics.push_back(text);
    // The oldest goes first: the 21st diagnostic pushes out the 1st.
    if (fDiagnostics.size() > kDiagnosticsKept) {
      fDiagnostics.erase(fDiagnostics.begin());
    }
  };
}

bool ServeSession::Start() {
  // The document comes first, as in a session file: drawn before action 1.
  for (Command& command : fDrawing) {
    command.line = static_cast<int>(fLines.size()) + 1;
    fRunner.Step(command);
    fLines.push_back(command.text);
  }
  if (!fRunner.Start()) {
    return false;
  }
  std::string error;
  // Goes straight to PlayCommand, past the checks Play makes on the page's lines. ParseLine's
  // result is used unchecked, so this text must stay a valid line of the grammar.
  return PlayCommand(*ParseLine("activate", &error), "activate");
}

// The checks run from the general to the particular, and a line refused by one of them is neither
// played nor kept. If the plug-in breaks the contract during the line itself, the result is false
// with *error empty, since PageRefusal left it so, and the line is kept.
bool ServeSession::Play(std::string_view line, std::string* error) {
  if (Stopped()) {
    *error = "the plug-in broke the host contract; nothing more is played";
    return false;
  }
  std::optional<Command> command = ParseLine(line, error);
  if (!command) {
    return false;
  }
  if (!PageMaySend(command->kind)) {
    *error = IsDialogAnswer(command->kind) ? "no dialog is open"
                                           : "the page does not send '" + command->text + "'";
    return false;
  }
  *error = PageRefusal(*command);
  if (!error->empty()) {
    return false;
  }
  return PlayCommand(*command, line);
}

bool ServeSession::PlayCommand(const Command& command, std::string_view line) {
  Command numbered = command;
  numbered.line = static_cast<int>(fLines.size()) + 1;
  fAnswerLines.clear();
  // Runs the whole event, including a dialog it opens: AnswerLine fills fAnswerLines during this
  // call. That is why the list is emptied before it and moved into fLines only after it.
  fRunner.Step(numbered);
  // The answers to the dialogs of an event come before it in a session.
  fLines.insert(fLines.end(), fAnswerLines.begin(), fAnswerLines.end());
  fAnswerLines.clear();
  fLines.emplace_back(line);
  // The event is over, so its dialog is too; later states carry null for it.
  fOpenDialog.reset();
  return !Stopped();
}

std::optional<DialogAnswer> ServeSession::AnswerLine(std::string_view line, std::string* error) {
  std::optional<Command> command = ParseLine(line, error);
  if (!command) {
    return std::nullopt;
  }
  if (!IsDialogAnswer(command->kind)) {
    *error = "the dialog is open: answer it first";
    return std::nullopt;
  }
  if (command->kind == CommandKind::kDialogCheck) {
    // With no dialog recorded by SetOpenDialog there is no box to find, and the check is refused
    // like one with an unknown number.
    const DialogItem* box =
        fOpenDialog ? fOpenDialog->shown.Find(static_cast<int32_t>(command->numbers[0])) : nullptr;
    if (box == nullptr || box->kind != DialogItemKind::kCheckBox) {
      *error = "the dialog has no check box " + ShortestText(command->numbers[0]);
      return std::nullopt;
    }
  }
  const int lineNumber = static_cast<int>(fLines.size() + fAnswerLines.size()) + 1;
  fAnswerLines.emplace_back(line);
  switch (command->kind) {
  case CommandKind::kDialogCheck:
    return DialogAnswer{DialogAnswer::Kind::kCheck, lineNumber,
                        static_cast<int32_t>(command->numbers[0]), command->on};
  case CommandKind::kDialogOk:
    return DialogAnswer{DialogAnswer::Kind::kOk, lineNumber};
  // Whatever IsDialogAnswer lets through that is neither a check nor ok ends here as a cancel, so
  // a new kind of dialog answer needs its own case above.
  default:
    return DialogAnswer{DialogAnswer::Kind::kCancel, lineNumber};
  }
}

// Replaces the earlier record, together with the answers given so far in this event. AnswerLine
// looks up check boxes in it, so it must be set before a check can be accepted.
void ServeSession::SetOpenDialog(const Dialog& dialog) {
  fOpenDialog = DialogRun{dialog, fAnswerLines, 0};
}

// Not const, because it remembers the drawing it last sent. A caller whose page holds no drawing
// yet must pass false.
std::string ServeSession::StateJson(bool drawingIfChanged) {
  const HostModel& model = fHost.Model();
  const std::optional<EventRecord>& last = fRunner.Last();
  Json placed = Json::array();
  for (const WorldPoint3& p : model.placed) {
    placed.push_back(Point3(p));
  }
  Json feedback = Json::array();
  for (const FeedbackLine& f : model.feedback) {
    feedback.push_back(Json::array({Json::array({JsonNumber(f.from.x), JsonNumber(f.from.y)}),
                                    Json::array({JsonNumber(f.to.x), JsonNumber(f.to.y)})}));
  }
  const WorldTransform& t = model.viewTransform;
  const Json state = {{"lines", fLines.size()},
                      {"event", last ? EventJson(*last) : Json(nullptr)},
                      {"cursor", Point3(model.cursor)},
                      {"cursorId", model.cursorId},
                      {"placed", placed},
                      {"feedback", feedback},
                      {"unit", model.unit->name},
                      {"scale", JsonNumber(model.scale)},
                      {"areaUnit", AreaUnitText(model)},
                      {"view", ViewName(model.view)},
                      {"viewRows", Json::array({Point3(t.row0), Point3(t.row1), Point3(t.row2)})},
                      {"keys", Json::array({model.inputFlags[0] != 0, model.inputFlags[1] != 0,
                                            model.inputFlags[2] != 0})},
                      {"dialog", fOpenDialog ? DialogJson(*fOpenDialog) : Json(nullptr)},
                      {"stopped", Stopped()},
                      {"diagnostics", fDiagnostics}};
  // Every mouse move is answered with a state: a drawing of thousands of
  // vertices goes with it only when it changed.
  const Json drawing = DrawingJson(model.drawing);
  // The drawing is turned into text each time, as the comparison is made on the text; only the
  // sending is spared.
  std::string drawingText = JsonText(drawing);
  if (!drawingIfChanged || drawingText != fDrawingSent) {
    // Also updated when the drawing was asked for outright, so the next comparison is with what
    // the page really got.
    fDrawingSent = std::move(drawingText);
    Json withDrawing = state;
    withDrawing["drawing"] = drawing;
    return JsonText(withDrawing);
  }
  return JsonText(state);
}

// The expect lines come from the last event and the host as they are now, so they hold only at the
// end of the kept lines.
std::string ServeSession::SavedSession() const {
  std::string out = "# Made on hostsim's page (hostsim serve); the expect lines hold the bar as\n"
                    "# it stood. Replay: hostsim run FILE --strict\n";
  for (const std::string& line : fLines) {
    out += line + "\n";
  }
  const std::optional<EventRecord>& last = fRunner.Last();
  // Without an event there is no bar to expect, and the file ends after its lines.
  if (!last || fLines.empty()) {
    return out;
  }
  out += "expect layout";
  for (const ShownField& field : last->bar) {
    out += " " + Quoted(field.label);
  }
  out += "\n";
  std::vector<std::string> seen;
  // For a bar labelled L, L, A the layout line names all three, but expect text is written for the
  // first L and for A only.
  for (const ShownField& field : last->bar) {
    // An expect is about the first field with its label.
    if (std::find(seen.begin(), seen.end(), field.label) == seen.end()) {
      seen.push_back(field.label);
      out += "expect text " + Quoted(field.label) + " " + Quoted(field.text) + "\n";
    }
  }
  if (last->prompt) {
    out += "expect prompt " + Quoted(*last->prompt) + "\n";
  }
  if (fHost.Model().cursorId != 0) {
    out += "expect cursor " + std::to_string(fHost.Model().cursorId) + "\n";
  }
  return out;
}

// Reads the plug-in's file anew at each call and leaves the session untouched, so asking for a
// cursor adds no line to it.
std::optional<std::string> ServeSession::CursorJson(int32_t id, std::string* error) const {
  const auto resources = PluginResources::Open(fPluginPath, error);
  if (!resources) {
    return std::nullopt;
  }
  const std::optional<CursorImage> cursor = ReadPluginCursor(*resources, id, error);
  if (!cursor) {
    return std::nullopt;
  }
  // Indexed by the pixel's value, so the order matters: pixels 0, 1, 2, 3 in a row give ".bwi".
  static constexpr char kPixelLetters[] = {'.', 'b', 'w', 'i'};
  Json rows = Json::array();
  for (int row = 0; row < cursor->height; ++row) {
    std::string text;
    for (int column = 0; column < cursor->width; ++column) {
      text += kPixelLetters[cursor->At(column, row)];
    }
    rows.push_back(text);
  }
  return JsonText({{"id", id},
                   {"width", cursor->width},
                   {"height", cursor->height},
                   {"hotX", cursor->hotX},
                   {"hotY", cursor->hotY},
                   {"rows", rows}});
}
