// hostsim/cli/RunCommand.cpp: `hostsim run SESSION`, and the bundled demo.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "hostsim/cli/Commands.h"
#include "hostsim/cli/StandardOutput.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/model/PluginResources.h"
#include "hostsim/report/JsonReport.h"
#include "hostsim/report/SvgPicture.h"
#include "hostsim/report/TextReport.h"
#include "hostsim/session/DemoSession.h"
#include "hostsim/session/PrintableText.h"
#include "hostsim/session/SessionFile.h"
#include "hostsim/session/SessionRunner.h"
#include "hostsim/validate/CrashGuard.h"

namespace {

// Plays one session text against the plug-in and turns the result into an exit status.
// AddRunCommand binds the command line to this struct, and its callback hands the struct to Run;
// RunDemo calls Run with the defaults. Run settles the session text first, then loads the plug-in,
// then plays the text through a SessionRunner whose callbacks print events and diagnostics as they
// come. The Host's final model feeds the optional picture, and the runner's counts decide the
// status.
struct RunCommandOptions {
  std::string session; // the file name, "-", or empty for the demo
  std::string plugin;  // empty: beside hostsim
  std::string svg;     // empty: no picture
  bool json = false;
  bool trace = false;
  bool strict = false;
};

ExitStatus Run(const RunCommandOptions& options) {
  // The demo text stands unless a session was named; ReadSessionFile then replaces it.
  std::string text = kDemoSession;
  const std::string sessionName = options.session.empty()  ? "demo.hostsim"
                                  : options.session == "-" ? "<stdin>"
                                                           : options.session;
  std::string error;
  if (!options.session.empty() && !ReadSessionFile(options.session, &text, &error)) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kUsage;
  }
  // The whole text is read before anything runs; it is played as it is read
  // again, without holding its commands.
  ParseError parseError;
  // A dry pass whose callback accepts each command, so a mistake on the last line is reported
  // before the plug-in is even loaded.
  if (!ReadSession(text, &parseError, [](Command&&) { return true; })) {
    std::fprintf(stderr, "%s\n", FormatParseError(sessionName, parseError).c_str());
    return ExitStatus::kUsage;
  }

  const std::string path = PluginPathOr(options.plugin);
  // First: a plug-in may fault while it loads. It goes after the plug-in,
  // whose unloading runs its destructors.
  const CrashGuard guard;
  const auto plugin = LoadedPlugin::Load(path, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kPluginFault;
  }

  Host host;
  // The runner works on host and the plug-in's main, so it is declared after both and destroyed
  // before them.
  SessionRunner runner(host, plugin->Main(), {options.trace});
  std::optional<EventRecord> lastEvent;
  // Both callbacks must be set before RunText. The event is copied into lastEvent because the
  // picture needs it after the run.
  runner.onEvent = [&](const EventRecord& event) {
    const std::string report = options.json ? JsonReport(event) + "\n" : TextReport(event);
    Print(report);
    lastEvent = event;
  };
  // Diagnostics go to standard error, which keeps standard output pure JSON Lines under --json.
  runner.onDiagnostic = [&](const std::string& diagnostic) {
    std::fprintf(stderr, "hostsim: %s: %s\n", sessionName.c_str(),
                 PrintableText(diagnostic).c_str());
  };
  const RunOutcome outcome = runner.RunText(text);

  if (!options.svg.empty()) {
    // The cursor shown, as the plug-in's resources draw it.
    std::optional<CursorImage> cursor;
    // A cursorId of 0 means there is no cursor to look up. A lookup that fails costs only a
    // message: the picture is drawn without the cursor.
    if (host.Model().cursorId != 0) {
      const auto resources = PluginResources::Open(path, &error);
      cursor =
          resources ? ReadPluginCursor(*resources, host.Model().cursorId, &error) : std::nullopt;
      if (!cursor) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      }
    }
    std::ofstream file(options.svg, std::ios::binary);
    // Cleared so that the message below adds a reason only when writing or closing set one.
    errno = 0;
    file << SvgPicture(host.Model(), lastEvent ? &*lastEvent : nullptr,
                       cursor ? &*cursor : nullptr);
    file.close(); // the last bytes are written here, and may fail
    if (!file) {
      std::fprintf(stderr, "hostsim: cannot write %s%s%s\n", options.svg.c_str(),
                   errno != 0 ? ": " : "", errno != 0 ? std::strerror(errno) : "");
      return ExitStatus::kUsage;
    }
  }
  if (outcome.breached) {
    return ExitStatus::kPluginFault;
  }
  // Problems count only under --strict: 0 failures and 2 problems give kOk without it and kFailed
  // with it.
  if (outcome.failures > 0 || (options.strict && outcome.problems > 0)) {
    return ExitStatus::kFailed;
  }
  return ExitStatus::kOk;
}

} // namespace

ExitStatus RunDemo() {
  return Run(RunCommandOptions{});
}

// The callback's shared_ptr keeps options alive after this function returns, since the parser
// fills its fields later. The status pointer must outlive the parse too.
void AddRunCommand(CLI::App& hostsim, ExitStatus* status) {
  auto options = std::make_shared<RunCommandOptions>();
  CLI::App* run = hostsim.add_subcommand(
      "run", "Play a session against the plug-in, show each event, check the session's expect "
             "lines");
  run->add_option("SESSION", options->session, "the session file, or - for standard input")
      ->required();
  run->add_option("--plugin", options->plugin,
                  "the plug-in to load (default: the one beside hostsim)");
  run->add_flag("--json", options->json, "write JSON Lines instead of text");
  run->add_flag("--trace", options->trace, "show every host call");
  run->add_option("--svg", options->svg, "write a picture of the final state to this file");
  run->add_flag("--strict", options->strict, "fail the run on any problem the host reports");
  run->callback([options, status] { *status = Run(*options); });
}
