// hostsim/cli/ServeCommand.cpp: `hostsim serve`, the tool in a browser.
#include <cstdio>
#include <memory>
#include <string>

#include "hostsim/cli/Commands.h"
#include "hostsim/model/PluginLoader.h"
#if defined(TAPELINE_HOSTSIM_SERVE)
#include "hostsim/serve/Serve.h"
#include "hostsim/validate/CrashGuard.h"
#endif

namespace {

struct ServeOptions {
  std::string plugin; // empty: beside hostsim
  int port = 0;       // 0: a free one
};

ExitStatus Serve(const ServeOptions& options) {
#if defined(TAPELINE_HOSTSIM_SERVE)
  const std::string path = PluginPathOr(options.plugin);
  std::string error;
  const CrashGuard guard; // first: a plug-in may fault while it loads
  const auto plugin = LoadedPlugin::Load(path, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kPluginFault;
  }
  return ServeTool(plugin->Main(), path, options.port) ? ExitStatus::kOk : ExitStatus::kUsage;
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
  serve->add_option("--port", options->port, "the port to listen on (default 0: a free one)")
      ->check(CLI::Range(0, 65535));
  serve->callback([options, status] { *status = Serve(*options); });
}
