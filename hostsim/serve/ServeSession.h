// hostsim/serve/ServeSession.h
//
// The session that the page of `hostsim serve` makes as a person uses the
// tool: each thing done on the page arrives as one session line (`click 10
// 0`, `units cm`, `key second down`, `dialog check 6 off`), is played at once
// against the host and the plug-in, and is kept, so that the whole
// interaction can be saved as a session file whose expect lines hold the bar
// as it stands. Everything here runs on the one thread that calls the
// plug-in; the dialog answers come through the host's answer source while a
// dialog runs (see ServeWorker.h).
//
//   ServeSession session(plugin->Main(), "Tapeline.so");
//   session.Start();                          // actions 1 and 3
//   std::string error;
//   session.Play("click 0 0", &error);        // true
//   session.Play("host version 9", &error);   // false: not a line the page sends
//   session.SavedSession();                   // "...activate\nclick 0 0\nexpect layout ..."
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/model/PluginResources.h"
#include "hostsim/session/Session.h"
#include "hostsim/session/SessionRunner.h"

class ServeSession {
public:
  // A session of the plug-in whose main is given; pluginPath is where its
  // cursor resources are read; drawing the drawing lines of the document
  // measured over. Makes the host: one ServeSession at a time.
  ServeSession(PluginMainProc main, std::string pluginPath, std::vector<Command> drawing = {});

  // Draws the drawing, sends action 1 and activates the tool; false when the
  // plug-in broke the host contract.
  bool Start();

  // Plays one line of the session grammar that the page sends (set-up of
  // units, scale, area unit and view; the input flags; the events of the
  // pointer, the mode bar and the preferences). False, with *error, for any
  // other line, a line that does not parse, or once the plug-in broke the
  // host contract. Dialog answers are not played here but answered through
  // the host's answer source (AnswerLine).
  bool Play(std::string_view line, std::string* error);

  // A dialog answer line (`dialog check 6 on`, `dialog ok`, `dialog
  // cancel`) as the running dialog's answer, kept in the session before the
  // event that opened the dialog; nothing with *error for any other line.
  std::optional<DialogAnswer> AnswerLine(std::string_view line, std::string* error);

  // While a dialog runs: the dialog as it stands, shown in the state until
  // the event that opened it ends.
  void SetOpenDialog(const Dialog& dialog);

  // The state the page shows, as one JSON object (docs/hostsim.md). With
  // drawingIfChanged, its drawing only when it differs from the one the
  // last state carried (the page keeps the one it has).
  std::string StateJson(bool drawingIfChanged = false);

  // The session so far as a session file, with expect lines for the bar,
  // the prompt and the cursor as they stand after the last event.
  std::string SavedSession() const;

  // The image of cursor id from the plug-in's resources as JSON
  // ({"id", "width", "height", "hotX", "hotY", "rows": ["..."]}, a row's
  // pixels as '.' transparent, 'b' black, 'w' white, 'i' inverted), or
  // nothing with *error.
  std::optional<std::string> CursorJson(int32_t id, std::string* error) const;

  // The last event sent, whose bar and prompt the state shows.
  const std::optional<EventRecord>& Last() const { return fRunner.Last(); }

  Host& GetHost() { return fHost; }
  // The plug-in broke the host contract: nothing more is played.
  bool Stopped() const { return fRunner.Outcome().breached; }

private:
  bool PlayCommand(const Command& command, std::string_view line);

  Host fHost;
  SessionRunner fRunner;
  std::string fPluginPath;
  std::vector<Command> fDrawing;
  std::vector<std::string> fLines;       // the session so far
  std::vector<std::string> fAnswerLines; // answers given during the event being played
  std::optional<DialogRun> fOpenDialog;  // while a dialog runs
  std::vector<std::string> fDiagnostics; // what the host reported, in order
  std::string fDrawingSent;              // the drawing the last state carried, as JSON
};
