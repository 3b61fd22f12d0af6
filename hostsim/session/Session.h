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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/model/HostModel.h"
#include "hostsim/model/Units.h"

enum class CommandKind {
  // Set-up: change the host from here on.
  kHostVersion, // numbers[0]: the version
  kHostWithout, // selectors: routines marked missing
  kHostWith,    // selectors: routines offered again
  kUnits,       // unit
  kScale,       // numbers[0]: N of 1:N
  kAreaUnit,    // unit, or numbers[0]
  kView,        // view; kMatrix with numbers[0..8]
  kDraw,        // object: added to the drawing
  // Events.
  kActivate,     // action 3
  kDeactivate,   // action 4
  kMove,         // numbers: x, y, z; actions 5, 103
  kClick,        // numbers: x, y, z; actions 100, 103
  kFinish,       // action 104
  kMode,         // numbers[0]: 1 single, 2 multi; action 7 with message1 1
  kModeBarPrefs, // action 7 with message1 2
  kPrefs,        // action 8
  kAction,       // numbers: code, message1, message2 (0 when not given)
  // Input without an event.
  kKey,         // numbers[0]: flag 0 to 2; on: down
  kDialogCheck, // numbers[0]: item; on
  kDialogOk,
  kDialogCancel,
  // Checks of the state after the last event.
  kExpectText,    // strings: label, text
  kExpectValue,   // strings[0]: label; numbers: value, tolerance
  kExpectLayout,  // strings: the labels in index order
  kExpectResult,  // numbers[0]
  kExpectCursor,  // numbers[0]
  kExpectSetting, // numbers: setting, value
  kExpectPrompt,  // strings[0]
};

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
  DrawingObject object{}; // kDraw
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

// "FILE:LINE:COLUMN: message".
std::string FormatParseError(const std::string& fileName, const ParseError& error);

// The kinds of command.
bool IsSetUp(CommandKind kind);
bool IsEvent(CommandKind kind);
bool IsExpect(CommandKind kind);
