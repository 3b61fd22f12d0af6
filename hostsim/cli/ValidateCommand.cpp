// hostsim/cli/ValidateCommand.cpp: `hostsim validate PLUGIN...`, the
// conformance and stress cases against one or more plug-ins.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/cli/Commands.h"
#include "hostsim/cli/ShellQuoted.h"
#include "hostsim/cli/StandardOutput.h"
#include "hostsim/session/PrintableText.h"
#include "hostsim/validate/ChildProcess.h"
#include "hostsim/validate/Validator.h"

namespace {

using Json = nlohmann::ordered_json;

// Far beyond what the slowest case of the measuring tool takes at
// strictness 10 (about 10 s with the sanitizers on a busy machine, a few
// seconds under wine): only a hang reaches it.
constexpr int kDefaultTimeout = 180;

// Runs the selected validation cases against each plug-in and reports them as text or JSON Lines.
// AddValidateCommand fills this struct and calls Validate, which selects the cases, settles one
// seed and calls ValidatePlugin for each path. That runs the cases one by one, in this process or
// in a child, and passes each outcome to Report. With --child the same command plays the other
// side: it runs a single case and sends the result through the channel instead of printing a
// report.
struct ValidateOptions {
  std::vector<std::string> plugins;
  bool list = false;
  std::vector<std::string> includes;
  std::vector<std::string> excludes;
  uint64_t seed = 0;
  bool seedGiven = false; // else the seed comes from the clock
  int strictness = 5;
  bool json = false;
  bool onlyFailed = false;
  bool inProcess = false;
  bool child = false;  // a case run for a parent, which reads its messages
  std::string channel; // the child's channel to its parent
  int timeout = kDefaultTimeout;
};

// One line of JSON Lines: valid UTF-8 whatever bytes a plug-in's texts hold.
std::string JsonLine(const Json& value) {
  // The indent of -1 keeps the value on one line, and line breaks inside strings are escaped.
  // Without the replace handler, dump would throw on a byte that is not valid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The seed is written out even when it came from the clock, so the pasted command repeats the same
// random choices. The timeout is not carried over.
std::string Rerun(const ValidationSettings& settings, const std::string& name) {
  return "hostsim validate " + ShellQuoted(settings.plugin) + " --filter " + ShellQuoted(name) +
         " --seed " + std::to_string(settings.seed) + " --strictness " +
         std::to_string(settings.strictness);
}

// Gives, for example, ": 12 events, 40 host calls", or nothing when the events are unknown. Only
// events is tested, so an outcome that has events must have calls as well.
std::string Counts(const CaseOutcome& outcome) {
  if (!outcome.events) {
    return {};
  }
  return ": " + std::to_string(*outcome.events) + " events, " + std::to_string(*outcome.calls) +
         " host calls";
}

// A passed case under --only-failed leaves before anything is written, in both formats. JSON gets
// one object per case; text gets one line for a pass, and a block with the failures and the rerun
// command otherwise.
void Report(const CaseOutcome& outcome, const ValidationSettings& settings, bool json,
            bool onlyFailed) {
  const bool passed = outcome.status == CaseStatus::kPassed;
  if (passed && onlyFailed) {
    return;
  }
  const std::string rerun = Rerun(settings, outcome.name);
  if (json) {
    // An unknown count becomes null, so a reader can tell it from a real 0.
    const auto number = [](const std::optional<uint64_t>& n) {
      return n ? Json(*n) : Json(nullptr);
    };
    Print(JsonLine({{"case", outcome.name},
                    {"plugin", settings.plugin},
                    {"status", CaseStatusName(outcome.status)},
                    {"passed", passed},
                    {"seed", settings.seed},
                    {"strictness", settings.strictness},
                    {"events", number(outcome.events)},
                    {"calls", number(outcome.calls)},
                    {"failures", outcome.failures},
                    {"untold", outcome.untold ? Json(*outcome.untold) : Json(nullptr)},
                    {"rerun", rerun}}));
    return;
  }
  if (passed) {
    Print("PASS " + outcome.name + Counts(outcome) + "\n");
    return;
  }
  std::string text = "FAIL " + outcome.name + " (seed " + std::to_string(settings.seed) + ")" +
                     Counts(outcome) + "\n";
  for (const std::string& failure : outcome.failures) {
    // Its lines (a crashed case's shows the child's last output), each
    // without control characters.
    std::string shown;
    size_t start = 0;
    // Splits at line breaks before PrintableText sees the text, so the breaks survive. For
    // "ab\ncd" the loop adds "ab" and moves start to 3; the rest, "cd", is added after the loop. A
    // failure without a line break skips the loop.
    for (size_t end = failure.find('\n'); end != std::string::npos;
         start = end + 1, end = failure.find('\n', start)) {
      shown += PrintableText(failure.substr(start, end - start)) + "\n";
    }
    text += "  - " + shown + PrintableText(failure.substr(start)) + "\n";
  }
  // Three cases: no value means the number of further failures is unknown, 0 adds no line, and 3
  // adds "and 3 more failures".
  if (!outcome.untold) {
    text += "  - and more failures, the count unknown\n";
  } else if (*outcome.untold > 0) {
    text += "  - and " + std::to_string(*outcome.untold) + " more failures\n";
  }
  Print(text + "  rerun: " + rerun + "\n");
}

std::string CasesText(size_t n) {
  return std::to_string(n) + (n == 1 ? " case" : " cases");
}

// With a tick count of 1234567890123, dividing by 1000 gives 1234567890, and the remainder by
// 1000000 is the seed 567890.
uint64_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Short enough to type: 0 to 999999.
  return static_cast<uint64_t>(ticks) / 1000 % 1000000;
}

// Writes a JSON line for each case from index from onwards, all with the same load error, so that
// a reader still finds every selected case. Callers use it only under --json, hence the fixed
// true; the false keeps --only-failed from mattering here.
void ReportSkipped(const std::vector<const ValidationCase*>& cases, size_t from,
                   const std::string& error, const ValidationSettings& settings) {
  for (size_t i = from; i < cases.size(); ++i) {
    Report({cases[i]->name, CaseStatus::kSkipped, {error}, 0, std::nullopt, std::nullopt}, settings,
           true, false);
  }
}

// Runs the cases against one plug-in; the status of its run. Each case's
// child loads the plug-in, so that a plug-in that faults while it loads
// cannot end the run; in process this process loads it.
ExitStatus ValidatePlugin(const ValidationSettings& settings,
                          const std::vector<const ValidationCase*>& cases,
                          const ValidateOptions& options) {
  std::string error;
  std::unique_ptr<LoadedPlugin> plugin;
  if (options.inProcess) {
    plugin = LoadedPlugin::Load(settings.plugin, &error);
    if (!plugin) {
      std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      if (options.json) {
        ReportSkipped(cases, 0, error, settings);
      }
      return ExitStatus::kPluginFault;
    }
  }
  size_t failed = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    // plugin is set only in process; the child branch does not touch it.
    const CaseOutcome outcome = options.inProcess ? RunCaseHere(*cases[i], plugin->Main(), settings)
                                                  : RunCaseInChild(*cases[i], settings);
    // A skipped case means the plug-in did not load, so the remaining cases are not tried. Its
    // first failure holds the reason and must exist, since front() is called on it.
    if (outcome.status == CaseStatus::kSkipped) {
      error = "cannot load " + settings.plugin + ": " + outcome.failures.front();
      // A plug-in that says so itself gives the loader's whole message.
      if (outcome.failures.front().rfind("cannot load ", 0) == 0 ||
          outcome.failures.front().find(" does not export main") != std::string::npos) {
        error = outcome.failures.front();
      }
      std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      if (options.json) {
        // Starts at i because the earlier cases already have their lines. The return that follows
        // means no summary is written for this plug-in.
        ReportSkipped(cases, i, error, settings);
      }
      return ExitStatus::kPluginFault;
    }
    // The heading waits for the first outcome, so a plug-in that does not load gets only its error
    // message and no heading.
    if (i == 0 && !options.json) {
      Print("hostsim validate " + settings.plugin + ": seed " + std::to_string(settings.seed) +
            ", strictness " + std::to_string(settings.strictness) + ", " + CasesText(cases.size()) +
            "\n");
    }
    // Anything but kPassed counts as failed. Skipped cases have returned above, so passed and
    // failed add up to the number of cases.
    failed += outcome.status == CaseStatus::kPassed ? 0 : 1;
    Report(outcome, settings, options.json, options.onlyFailed);
  }
  const size_t passed = cases.size() - failed;
  if (options.json) {
    Print(JsonLine({{"plugin", settings.plugin},
                    {"seed", settings.seed},
                    {"strictness", settings.strictness},
                    {"cases", cases.size()},
                    {"passed", passed},
                    {"failed", failed}}));
  } else {
    Print(CasesText(cases.size()) + ": " + std::to_string(passed) + " passed, " +
          std::to_string(failed) + " failed\n");
  }
  return failed == 0 ? ExitStatus::kOk : ExitStatus::kFailed;
}

ExitStatus Validate(const ValidateOptions& options) {
  const std::vector<const ValidationCase*> cases = SelectCases(options.includes, options.excludes);
  // An empty selection is an error, since a run of no cases would otherwise end as a success. The
  // message names the filters if there were some, and blames the exclusions otherwise.
  if (cases.empty()) {
    std::string named;
    for (const std::string& pattern : options.includes) {
      named += (named.empty() ? "" : ", ") + pattern;
    }
    std::fprintf(stderr, "hostsim: %s (see --list)\n",
                 options.includes.empty()
                     ? "the exclusions leave no case"
                     : ("no case is named " + named + " or has it in its name").c_str());
    return ExitStatus::kUsage;
  }
  // Comes before the check for a PLUGIN, so --list works without one.
  if (options.list) {
    for (const ValidationCase* c : cases) {
      std::string name = c->name;
      // Pads short names to 18 characters so the summaries line up; a longer name is not cut.
      name.resize(std::max<size_t>(name.size(), 18), ' ');
      Print(name + " " + c->summary + "\n");
    }
    return ExitStatus::kOk;
  }
  if (options.plugins.empty()) {
    std::fputs("hostsim: validate needs a PLUGIN\n", stderr);
    return ExitStatus::kUsage;
  }
  ValidationSettings settings{options.plugins.front(),
                              options.seedGiven ? options.seed : ClockSeed(), options.strictness,
                              options.timeout};
  // A child runs only the first selected case against the first plug-in, so its parent has to
  // select exactly the case it wants. Crash handling is given up before the case starts, leaving a
  // crash for the parent to see.
  if (options.child) {
    LeaveCrashesToTheParent();
    return RunCaseForParent(*cases.front(), settings, ParentChannel(options.channel))
               ? ExitStatus::kOk
               : ExitStatus::kPluginFault;
  }
  // Every plug-in gets the same seed, so that they meet the same cases.
  ExitStatus status = ExitStatus::kOk;
  size_t failedPlugins = 0;
  for (const std::string& path : options.plugins) {
    settings.plugin = path;
    const ExitStatus one = ValidatePlugin(settings, cases, options);
    failedPlugins += one == ExitStatus::kOk ? 0 : 1;
    // The worst status wins: kPluginFault replaces whatever was there, and kFailed replaces only
    // kOk. Plug-ins ending in kFailed, kPluginFault, kFailed give kPluginFault, with failedPlugins
    // at 3. The loop goes on after a fault, so later plug-ins are still run.
    if (one == ExitStatus::kPluginFault ||
        (one == ExitStatus::kFailed && status == ExitStatus::kOk)) {
      status = one;
    }
  }
  if (options.plugins.size() > 1 && !options.json) {
    Print(std::to_string(options.plugins.size()) +
          " plug-ins: " + std::to_string(options.plugins.size() - failedPlugins) + " passed, " +
          std::to_string(failedPlugins) + " failed\n");
  }
  return status;
}

} // namespace

void AddValidateCommand(CLI::App& hostsim, ExitStatus* status) {
  auto options = std::make_shared<ValidateOptions>();
  CLI::App* validate = hostsim.add_subcommand(
      "validate", "Attack plug-ins the way hosts and users eventually do, each case in a child "
                  "process, and report what broke");
  // Not marked as required, because --list needs no plug-in; Validate checks for one itself.
  validate->add_option("PLUGIN", options->plugins, "the plug-ins to validate, each in turn");
  validate->add_flag("--list", options->list, "name the cases (those selected) and stop");
  // A vector option would otherwise swallow the words after it. With expected(1), "--filter a
  // x.so" leaves x.so as the PLUGIN, and take_all keeps the value of each repeat.
  validate
      ->add_option("--filter", options->includes,
                   "run the cases this selects: a name, a part of names, or a pattern with * "
                   "and ?; repeatable")
      ->expected(1)
      ->take_all();
  validate
      ->add_option("--exclude", options->excludes,
                   "leave out the cases this selects, as --filter does; repeatable")
      ->expected(1)
      ->take_all();
  CLI::Option* seed =
      validate->add_option("--seed", options->seed, "the random seed (default: from the clock)");
  validate->add_option("--strictness", options->strictness, "1 to 10: more and longer attacks")
      ->check(CLI::Range(1, 10));
  validate->add_flag("--json", options->json, "write JSON Lines");
  validate->add_flag("--only-failed", options->onlyFailed, "leave out the cases that passed");
  validate->add_flag("--in-process", options->inProcess,
                     "run the cases in this process, for a debugger (a crash ends the run)");
  validate->add_option("--timeout", options->timeout, "the seconds a case may take (default 180)")
      ->check(CLI::Range(1, 86400));
  // A case run for a parent validate (hostsim runs itself again).
  validate->add_flag("--child", options->child)->group("");
  // The empty group keeps this option and --child out of the help text.
  validate->add_option("--channel", options->channel)->group("");
  // The count tells an explicit "--seed 0" from no seed at all, which the value alone cannot do.
  // It is read in the callback because it is known only after parsing.
  validate->callback([options, status, seed] {
    options->seedGiven = seed->count() > 0;
    *status = Validate(*options);
  });
}
