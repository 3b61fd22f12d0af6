// hostsim/cli/ServeCommand.cpp: `hostsim serve`, the tool in a browser.
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/cli/Commands.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/session/Session.h"
#if defined(TAPELINE_HOSTSIM_SERVE)
#include "hostsim/serve/Serve.h"
#include "hostsim/validate/CrashGuard.h"
#endif

namespace {

// Serves the plug-in's tool to a browser, over a document built from a session's drawing lines.
// AddServeCommand fills this struct and its callback runs Serve, which gets the drawing from
// DrawingOf, loads the plug-in and hands both to ServeTool. Without TAPELINE_HOSTSIM_SERVE the
// subcommand is still registered, but it only prints a message and ends with kUsage.
struct ServeOptions {
  std::string plugin;  // empty: beside hostsim
  int port = 0;        // 0: a free one
  std::string session; // empty: an empty drawing
};

#if defined(TAPELINE_HOSTSIM_SERVE)
// The drawing lines of the session file, or nothing with a message.
std::optional<std::vector<Command>> DrawingOf(const std::string& name) {
  std::vector<Command> drawing;
  // No name is not an error: the caller gets an empty vector, which is distinct from the nullopt
  // of a failed read or parse.
  if (name.empty()) {
    return drawing;
  }
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // The state of file is tested, not that of text: an empty file sets the fail bit on text alone
  // and so goes on to the parser.
  if (!file || file.bad()) {
    std::fprintf(stderr, "hostsim: cannot read %s\n", name.c_str());
    return std::nullopt;
  }
  ParseError error;
  std::optional<Session> session = ParseSession(text.str(), &error);
  if (!session) {
    std::fprintf(stderr, "%s\n", FormatParseError(name, error).c_str());
    return std::nullopt;
  }
  for (Command& command : session->commands) {
    // Only commands whose table row is of class kDrawing are kept, in session order; the others
    // are dropped without a message.
    if (RowOf(command.kind).commandClass == CommandClass::kDrawing) {
      drawing.push_back(std::move(command));
    }
  }
  return drawing;
}
#endif

ExitStatus Serve(const ServeOptions& options) {
#if defined(TAPELINE_HOSTSIM_SERVE)
  // The session is read before the plug-in is loaded, so a bad session ends with kUsage whatever
  // state the plug-in is in.
  std::optional<std::vector<Command>> drawing = DrawingOf(options.session);
  if (!drawing) {
    return ExitStatus::kUsage;
  }
  const std::string path = PluginPathOr(options.plugin);
  std::string error;
  const CrashGuard guard; // first: a plug-in may fault while it loads
  const auto plugin = LoadedPlugin::Load(path, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kPluginFault;
  }
  // The drawing is moved out here, so it must not be used afterwards.
  return ServeTool(plugin->Main(), path, options.port, std::move(*drawing)) ? ExitStatus::kOk
                                                                            : ExitStatus::kUsage;
#else
  (void)options;
  std::fputs("hostsim: serve is not built in (it is built on x86-64 Linux)\n", stderr);
  return ExitStatus::kUsage;
#endif
}

} // namespace

void AddServeCommand(CLI::App& hostsim, ExitStatus* status) {
  auto options = std::make_shared<ServeOptions>();
  CLI::App* serve = hostsim.add_subcommand(
      "serve", "Measure with the tool in a browser: a page on 127.0.0.1 (stop with Ctrl-C)");
  serve->add_option("--plugin", options->plugin,
                    "the plug-in to load (default: the one beside hostsim)");
  // The range check runs during parsing, so a port of 70000 is a usage error and Serve is not
  // called.
  serve->add_option("--port", options->port, "the port to listen on (default 0: a free one)")
      ->check(CLI::Range(0, 65535));
  serve->add_option("--session", options->session,
                    "a session whose drawing lines make the document measured over");
  serve->callback([options, status] { *status = Serve(*options); });
}
