// hostsim/session/Session.h
//
// A session: what a user does with the tool, one command a line, parsed whole
// before anything runs. Set-up lines change the host (`host version 11`,
// `units cm`, `view 3d`) and draw objects (`line 0 0 10 0 pen 2`,
// `arc 0 0 5 0 90`), event lines send the tool its events (`activate`,
// `move 10 5`, `click 10 5`, `finish`, `prefs`, `action 105`), input lines
// change what the next events see (`key second down`, `dialog check 6 on`,
// `dialog ok`), and `expect` lines check the state after the last event. `#`
// starts a comment. The grammar, with an example of every command, is in
// docs/hostsim.md.
//
//   ParseError error;
//   auto session = ParseSession("activate\nclick 0 0\nexpect result 0\n", &error);
//   session->commands.size();                // 3
//   ParseSession("click 0\n", &error);       // nullopt
//   FormatParseError("s.hostsim", error);
//   // "s.hostsim:1:8: click takes X Y [Z]: expected a number for Y, found the end of the line"
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/model/HostModel.h"
#include "hostsim/model/Units.h"

// One kind per command of the table (hostsim/session/SessionCommands.def):
// kHostVersion, kUnits, ..., kExpectPrompt, kLine, ..., kLocus.
enum class CommandKind {
#define SESSION_COMMAND(Kind, Words, Class, Page, Usage) k##Kind,
#include "hostsim/session/SessionCommands.def"
};

// What a command does: its class in the table.
enum class CommandClass { kSetUp, kDrawing, kEvent, kInput, kExpect };
// When the page of hostsim serve may send it.
enum class PageUse { kNever, kAlways, kDialog };

// The row of a command's kind.
struct CommandRow {
  CommandKind kind;
  std::string_view words; // "expect text"
  CommandClass commandClass;
  PageUse page;
};
const CommandRow& RowOf(CommandKind kind);

// A command as read. What each kind carries: the numbers of its line in
// order (a point's Z is 0 when not given; kAreaUnit's number when it names
// no unit; kMode 1 single or 2 multi; kKey the flag 0 to 2; kAction the code
// and the two messages, 0 when not given; kExpectValue the value and the
// tolerance, 0 when not given), its quoted texts, its routines' selectors,
// its unit, view, on (a key down, a check box marked) or drawing object.
struct Command {
  CommandKind kind;
  int line;
  std::string text; // the command as written, without its comment
  std::vector<double> numbers;
  std::vector<std::string> strings; // UTF-8
  std::vector<uint32_t> selectors;
  const LengthUnit* unit = nullptr;
  ViewKind view = ViewKind::kPlan;
  bool on = false;
  DrawingObject object{}; // a drawing command's object
};

struct Session {
  std::vector<Command> commands;
};

// Where and why a session could not be read; lines and columns count from
// 1, columns in bytes.
struct ParseError {
  int line = 0;
  int column = 0;
  std::string message;
};

// The session in text, or nullopt with *error set at the first mistake.
std::optional<Session> ParseSession(std::string_view text, ParseError* error);

// Reads the session in text line by line, handing each command to
// onCommand as soon as it is read, until onCommand answers false: a long
// session is read without holding its commands. False, with *error, at the
// first mistake (the commands before it were handed on).
//
//   ReadSession(text, &error, [](Command&&) { return true; });  // only checks it
bool ReadSession(std::string_view text, ParseError* error,
                 const std::function<bool(Command&&)>& onCommand);

// "FILE:LINE:COLUMN: message".
std::string FormatParseError(const std::string& fileName, const ParseError& error);

// The classes of command.
bool IsSetUp(CommandKind kind); // set-up and drawing lines
bool IsEvent(CommandKind kind);
bool IsExpect(CommandKind kind);
