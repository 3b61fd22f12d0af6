// hostsim/cli/Main.cpp: the hostsim command.
//
//   hostsim                      runs the bundled demo session
//   hostsim run SESSION [--plugin PATH] [--json] [--trace] [--svg FILE] [--strict]
//   hostsim serve [--plugin PATH] [--port N]   the tool in a browser (hostsim/serve/Serve.h)
//   hostsim validate PLUGIN [options]   the plug-in validator (hostsim/validate/Validate.h)
//
// SESSION is a session file, or - for standard input. Without --plugin the
// plug-in next to this executable is loaded. Events go to standard output
// (text, or JSON Lines with --json); errors and diagnostics to standard
// error. Exit status: 0 when the session ran and every expect held, 1 when
// an expect failed (or, with --strict, the host found a problem), 2 for
// usage and session errors, 3 when the plug-in could not be loaded or broke
// the host contract.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "hostsim/validate/CrashGuard.h"
#include "hostsim/session/DemoSession.h"
#include "hostsim/model/Host.h"
#include "hostsim/report/JsonReport.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/model/PluginResources.h"
#if defined(TAPELINE_HOSTSIM_SERVE)
#include "hostsim/serve/Serve.h"
#endif
#include "hostsim/session/SessionRunner.h"
#include "hostsim/report/SvgPicture.h"
#include "hostsim/report/TextReport.h"
#include "hostsim/validate/Validate.h"

namespace {

constexpr const char* kUsageText =
    "usage: hostsim                 run the bundled demo session\n"
    "       hostsim run SESSION [--plugin PATH] [--json] [--trace] [--svg FILE] [--strict]\n"
    "       hostsim serve [--plugin PATH] [--port N]   measure in a browser\n"
    "       hostsim validate PLUGIN [--list] [--filter NAME] [--seed N] [--strictness 1..10]\n"
    "                               [--json] [--only-failed] [--in-process] [--timeout SECONDS]\n"
    "SESSION is a session file or - for standard input.\n";

enum ExitStatus { kRan = 0, kFailed = 1, kUsage = 2, kPluginFault = 3 };

struct Options {
  std::string session; // the file name, "-", or empty for the demo
  std::string plugin;  // empty: next to the executable
  std::string svg;     // empty: no picture
  bool json = false;
  bool trace = false;
  bool strict = false;
};

bool ParseArguments(int argc, char** argv, Options* options, std::string* error) {
  if (argc == 1) {
    return true;
  }
  if (std::string(argv[1]) != "run") {
    *error = std::string("expected run SESSION, found '") + argv[1] + "'";
    return false;
  }
  if (argc < 3) {
    *error = "run needs a SESSION file, or - for standard input";
    return false;
  }
  options->session = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options->json = true;
    } else if (arg == "--trace") {
      options->trace = true;
    } else if (arg == "--strict") {
      options->strict = true;
    } else if ((arg == "--plugin" || arg == "--svg") && i + 1 < argc) {
      (arg == "--plugin" ? options->plugin : options->svg) = argv[++i];
    } else {
      *error = "unknown or incomplete option '" + arg + "'";
      return false;
    }
  }
  return true;
}

bool ReadSession(const std::string& name, std::string* text) {
  std::stringstream buffer;
  if (name == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream file(name, std::ios::binary);
    if (!file) {
      return false;
    }
    buffer << file.rdbuf();
  }
  *text = buffer.str();
  return true;
}

} // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // The reports are UTF-8 with \n line ends on every platform.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsageText, stdout);
    return kRan;
  }
  if (argc >= 2 && std::string(argv[1]) == "serve") {
#if defined(TAPELINE_HOSTSIM_SERVE)
    InstallCrashGuard();
    return ServeCommand(argc - 2, argv + 2);
#else
    std::fputs("hostsim: serve is not built in (it is built on x86-64 Linux)\n", stderr);
    return kUsage;
#endif
  }
  if (argc >= 2 && std::string(argv[1]) == "validate") {
    return RunValidate(argc, argv);
  }
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, &options, &error)) {
    std::fprintf(stderr, "hostsim: %s\n%s", error.c_str(), kUsageText);
    return kUsage;
  }

  std::string text = kDemoSession;
  const std::string sessionName = options.session.empty()  ? "demo.hostsim"
                                  : options.session == "-" ? "<stdin>"
                                                           : options.session;
  if (!options.session.empty() && !ReadSession(options.session, &text)) {
    std::fprintf(stderr, "hostsim: cannot read %s\n", options.session.c_str());
    return kUsage;
  }
  ParseError parseError;
  const auto session = ParseSession(text, &parseError);
  if (!session) {
    std::fprintf(stderr, "%s\n", FormatParseError(sessionName, parseError).c_str());
    return kUsage;
  }

  const std::string path =
      options.plugin.empty() ? ExecutableDirectory() + DefaultPluginFileName() : options.plugin;
  const auto plugin = LoadedPlugin::Load(path, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return kPluginFault;
  }
  InstallCrashGuard();

  Host host;
  SessionRunner runner(host, plugin->Main(), RunOptions{options.trace});
  std::optional<EventRecord> lastEvent;
  runner.onEvent = [&](const EventRecord& event) {
    const std::string report = options.json ? JsonReport(event) + "\n" : TextReport(event);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    lastEvent = event;
  };
  runner.onDiagnostic = [&](const std::string& diagnostic) {
    std::fprintf(stderr, "hostsim: %s: %s\n", sessionName.c_str(), diagnostic.c_str());
  };
  const RunOutcome outcome = runner.Run(*session);

  if (!options.svg.empty()) {
    // The cursor shown, as the plug-in's resources draw it.
    std::optional<CursorImage> cursor;
    if (host.Model().cursorId != 0) {
      const auto resources = PluginResources::Open(path, &error);
      cursor =
          resources ? ReadPluginCursor(*resources, host.Model().cursorId, &error) : std::nullopt;
      if (!cursor) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      }
    }
    std::ofstream file(options.svg, std::ios::binary);
    file << SvgPicture(host.Model(), lastEvent ? &*lastEvent : nullptr,
                       cursor ? &*cursor : nullptr);
    if (!file) {
      std::fprintf(stderr, "hostsim: cannot write %s\n", options.svg.c_str());
      return kUsage;
    }
  }
  if (outcome.breached) {
    return kPluginFault;
  }
  if (outcome.failures > 0 || (options.strict && outcome.problems > 0)) {
    return kFailed;
  }
  return kRan;
}
