// hostsim/cli/Main.cpp: the hostsim command.
//
//   hostsim                      the bundled demo session, with the plug-in beside hostsim
//   hostsim run SESSION [--plugin PATH] [--json] [--trace] [--svg FILE] [--strict]
//   hostsim validate PLUGIN... [options]   the conformance and stress cases
//   hostsim serve [--plugin PATH] [--port N]   the tool in a browser
//   hostsim compare A B [SESSION...] [options]  the same sessions on two builds, compared
//   hostsim SUBCOMMAND --help    its options
//
// Exit statuses: hostsim/cli/ExitStatus.h.
#include <cstdio>
#include <exception>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "hostsim/cli/Commands.h"
#include "hostsim/cli/StandardOutput.h"
#include "hostsim/model/PluginLoader.h"

std::string PluginPathOr(const std::string& given) {
  return given.empty() ? ExecutableDirectory() + DefaultPluginFileName() : given;
}

namespace {

// The command's status once its report is out: a report that could not be
// written is status 2, unless the plug-in was at fault.
ExitStatus Finished(ExitStatus status) {
  const std::string failure = StandardOutputFailure();
  if (failure.empty()) {
    return status;
  }
  std::fprintf(stderr, "hostsim: cannot write the report to standard output: %s\n",
               failure.c_str());
  return status == ExitStatus::kPluginFault ? status : ExitStatus::kUsage;
}

int Main(int argc, char** argv) {
#if defined(_WIN32)
  // The reports are UTF-8 with \n line ends on every platform.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  CLI::App hostsim("hostsim: a host for the measuring tool's plug-in. Without a subcommand it "
                   "plays the bundled demo session with the plug-in beside it.",
                   "hostsim");
  hostsim.require_subcommand(0, 1);
  // Paths from the root are arguments, not /options, on Windows too.
  hostsim.allow_windows_style_options(false);
  ExitStatus status = ExitStatus::kOk;
  AddRunCommand(hostsim, &status);
  AddValidateCommand(hostsim, &status);
  AddServeCommand(hostsim, &status);
  AddCompareCommand(hostsim, &status);
  try {
    hostsim.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    const auto chosen = hostsim.get_subcommands();
    Print(chosen.empty() ? hostsim.help() : chosen.front()->help("hostsim"));
    return static_cast<int>(Finished(ExitStatus::kOk));
  } catch (const CLI::ParseError& e) {
    const auto chosen = hostsim.get_subcommands();
    std::fprintf(stderr, "hostsim: %s\n%s", e.what(),
                 (chosen.empty() ? hostsim.help() : chosen.front()->help("hostsim")).c_str());
    return static_cast<int>(ExitStatus::kUsage);
  }
  if (hostsim.get_subcommands().empty()) {
    status = RunDemo();
  }
  return static_cast<int>(Finished(status));
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    // hostsim throws nothing on purpose: this is the end of memory, or an
    // exception the plug-in let out of its main.
    std::fprintf(stderr, "hostsim: %s\n", e.what());
    return static_cast<int>(ExitStatus::kPluginFault);
  }
}
