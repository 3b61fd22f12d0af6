// hostsim/validate/Validate.cpp: the validate command.
#include "hostsim/validate/Validate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/model/PluginLoader.h"
#include "hostsim/validate/ChildProcess.h"
#include "hostsim/validate/ValidationCases.h"

namespace {

// Picks the cases a command line names, runs them against one plug-in and reports each as text or
// as a JSON line. RunValidate settles the seed once; then either RunHere plays a case in this
// process, or RunInChild starts the same executable with --child, whose RunHere prints marked
// lines that the parent reads back. Both ways yield a CaseResult, which Report prints and
// RunValidate counts. What RunHere prints and what RunInChild reads must change together, as must
// the arguments RunInChild builds and Parse.
constexpr const char* kUsageText =
    "usage: hostsim validate PLUGIN [--list] [--filter NAME] [--seed N] [--strictness 1..10]\n"
    "                               [--json] [--only-failed] [--in-process] [--timeout SECONDS]\n";

enum Status { kPassed = 0, kFailed = 1, kUsage = 2, kPluginFault = 3 };

// Far beyond what the slowest case of the measuring tool takes at
// strictness 10 (about 10 s with the sanitizers on a busy machine, a few
// seconds under wine): only a hang reaches it.
constexpr int kDefaultTimeout = 180;
// The lines of a child's own output shown with a case that ended early.
constexpr size_t kOutputTail = 15;

// The seed is optional so that a given --seed 0 stays apart from no seed, for which RunValidate
// asks the clock.
struct Options {
  std::string plugin;
  bool list = false;
  std::string filter;
  std::optional<uint64_t> seed;
  int strictness = 5;
  bool json = false;
  bool onlyFailed = false;
  bool inProcess = false;
  bool child = false; // a case run for a parent, which reads the protocol lines
  int timeout = kDefaultTimeout;
};

// Takes digits alone, so the sign and blanks that strtoull would accept are refused. The limit of
// 19 digits rules out overflow: 9999999999999999999 is below 2^64 - 1, 18446744073709551615. A
// 20-digit number is refused even where it would fit.
bool ParseNumber(const std::string& text, uint64_t* value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
      text.size() > 19) {
    return false;
  }
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// Each condition tests the value along with the option's name, so an option with a bad value
// matches no branch of its own and falls to the last one: --strictness 11 gives the error, as does
// a second PLUGIN. On failure the options may be partly filled.
bool Parse(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    uint64_t number = 0;
    if (arg == "--list") {
      options->list = true;
    } else if (arg == "--json") {
      options->json = true;
    } else if (arg == "--only-failed") {
      options->onlyFailed = true;
    } else if (arg == "--in-process") {
      options->inProcess = true;
    } else if (arg == "--child") {
      options->child = options->inProcess = true;
    } else if (arg == "--filter" && hasValue) {
      options->filter = argv[++i];
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], &number)) {
      options->seed = number;
      ++i;
    } else if (arg == "--strictness" && hasValue && ParseNumber(argv[i + 1], &number) &&
               number >= 1 && number <= 10) {
      options->strictness = static_cast<int>(number);
      ++i;
    } else if (arg == "--timeout" && hasValue && ParseNumber(argv[i + 1], &number) && number >= 1 &&
               number <= 86400) {
      options->timeout = static_cast<int>(number);
      ++i;
    } else if (arg.rfind("--", 0) != 0 && options->plugin.empty()) {
      options->plugin = arg;
    } else {
      *error = "unknown, incomplete or out-of-range option '" + arg + "'";
      return false;
    }
  }
  if (options->plugin.empty() && !options->list) {
    *error = "validate needs a PLUGIN";
    return false;
  }
  return true;
}

// The cases the filter names: the one of exactly that name, else every one
// whose name contains it.
std::vector<const ValidationCase*> Selected(const std::string& filter) {
  std::vector<const ValidationCase*> selected;
  for (const ValidationCase& c : ValidationCases()) {
    // An exact match returns alone, dropping partial matches found before it. RunInChild depends
    // on this: its child must get the one case it was started for. The pointers lead into the
    // static table of ValidationCases().
    if (c.name == filter) {
      return {&c};
    }
    // An empty filter, the default, is found in every name and selects all the cases.
    if (std::string(c.name).find(filter) != std::string::npos) {
      selected.push_back(&c);
    }
  }
  return selected;
}

struct CaseResult {
  std::string name;
  std::vector<std::string> failures;
  int untold = 0;                 // failures beyond those told
  std::optional<uint64_t> events; // when the case ran to its end
  std::optional<uint64_t> calls;
  bool Passed() const { return failures.empty() && untold == 0; }
};

// Plays one case in this process. For a user the failures gather in the result; for a parent the
// observer prints them instead, and the child's own result.failures stays empty.
CaseResult RunHere(const ValidationCase& c, PluginMainProc main, const Options& options,
                   uint64_t seed) {
  CaseResult result;
  result.name = c.name;
  CaseObserver observer;
  observer.onFailure = [&](const std::string& text) { result.failures.push_back(text); };
  if (options.child) {
    observer.onStep = [](const std::string& text) {
      std::printf("%sstep %s\n", kProtocolMark, text.c_str());
      // A crash would lose what stdio still buffers, and the parent would then name an earlier
      // step than the one the plug-in died in.
      std::fflush(stdout);
    };
    observer.onFailure = [](const std::string& text) {
      std::printf("%sfail %s\n", kProtocolMark, text.c_str());
      std::fflush(stdout);
    };
  }
  // The seed is made from the run's seed and the case's name, not its place in the run, so a rerun
  // with --filter needs only the same --seed.
  CaseRun run(main, CaseSeed(seed, c.name), options.strictness, std::move(observer));
  c.run(run);
  result.events = run.events;
  result.calls = run.calls;
  result.untold = run.Failures() > kToldFailures ? run.Failures() - kToldFailures : 0;
  if (options.child) {
    // Carries the total of failures, not only the told ones, so that the parent can work out
    // untold.
    std::printf("%sdone %llu %llu %d\n", kProtocolMark, static_cast<unsigned long long>(run.events),
                static_cast<unsigned long long>(run.calls), run.Failures());
    std::fflush(stdout);
  }
  return result;
}

std::string TimeoutText(int seconds) {
  return std::to_string(seconds) + " s";
}

// Rebuilds the result from the child's output. The child's own verdict counts only with both a
// done line and an ordinary exit; otherwise one more failure tells how the child ended.
CaseResult RunInChild(const ValidationCase& c, const Options& options, uint64_t seed) {
  CaseResult result;
  result.name = c.name;
  const ChildOutcome child =
      RunChild({ExecutablePath(), "validate", options.plugin, "--child", "--filter", c.name,
                "--seed", std::to_string(seed), "--strictness", std::to_string(options.strictness)},
               options.timeout);
  std::string step;
  bool done = false;
  int failures = 0;
  std::deque<std::string> tail;
  size_t start = 0;
  while (start < child.output.size()) {
    size_t end = child.output.find('\n', start);
    // A child that dies in the middle of a line leaves no newline; the rest of the output then
    // counts as the last line.
    end = end == std::string::npos ? child.output.size() : end;
    std::string line = child.output.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // The mark is looked for anywhere in the line, since the plug-in may have printed text without
    // a newline just before it. Only what follows the mark is read.
    const size_t mark = line.find(kProtocolMark);
    if (mark == std::string::npos) {
      tail.push_back(line);
      // A sixteenth line pushes out the first, so a talkative plug-in cannot swell the report.
      if (tail.size() > kOutputTail) {
        tail.pop_front();
      }
      continue;
    }
    const std::string message = line.substr(mark + std::string(kProtocolMark).size());
    if (message.rfind("step ", 0) == 0) {
      step = message.substr(5);
    } else if (message.rfind("fail ", 0) == 0) {
      result.failures.push_back(message.substr(5));
    } else if (message.rfind("done ", 0) == 0) {
      unsigned long long events = 0;
      unsigned long long calls = 0;
      // All three numbers must be read, or the line does not count as done.
      if (std::sscanf(message.c_str() + 5, "%llu %llu %d", &events, &calls, &failures) == 3) {
        done = true;
        result.events = events;
        result.calls = calls;
      }
    }
  }
  // A crash after the done line, say while the plug-in is unloaded, still fails the case. With 30
  // failures reported and 20 fail lines read, untold is 10.
  if (done && child.end == ChildEnd::kExited) {
    const int told = static_cast<int>(result.failures.size());
    result.untold = failures > told ? failures - told : 0;
    return result;
  }
  std::string ending;
  switch (child.end) {
  case ChildEnd::kCrashed:
    ending = "the plug-in crashed: " + CrashText(child.code);
    break;
  case ChildEnd::kTimedOut:
    ending = "the case did not end within " + TimeoutText(options.timeout) + " (a hang?)";
    break;
  case ChildEnd::kNotStarted:
    ending = "the case could not run: " + child.output;
    break;
  // The child exited without a done line, as when the plug-in calls exit().
  default:
    ending = "the case ended early with exit status " + std::to_string(child.code);
    break;
  }
  if (!step.empty()) {
    ending += ", in: " + step;
  }
  // For a child that was not started, the output is the reason and already stands in the text.
  if (child.end != ChildEnd::kNotStarted) {
    for (const std::string& line : tail) {
      ending += "\n      | " + line;
    }
  }
  result.failures.push_back(ending);
  return result;
}

std::string Rerun(const Options& options, const std::string& name, uint64_t seed) {
  return "hostsim validate " + options.plugin + " --filter " + name + " --seed " +
         std::to_string(seed) + " --strictness " + std::to_string(options.strictness);
}

// Flushed so that each result is out before the next case starts; with --in-process, a crash there
// would otherwise take it along.
void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// One line of JSON Lines: valid UTF-8 whatever bytes a plug-in's texts hold.
std::string JsonLine(const nlohmann::ordered_json& value) {
  // The library's default handler throws on invalid UTF-8; this one writes a replacement
  // character. The indent of -1 keeps the value on one line.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string Counts(const CaseResult& result) {
  // calls needs no test of its own: both places that set events set calls with it.
  if (!result.events) {
    return {};
  }
  return ": " + std::to_string(*result.events) + " events, " + std::to_string(*result.calls) +
         " host calls";
}

void Report(const CaseResult& result, const Options& options, uint64_t seed) {
  if (result.Passed() && options.onlyFailed) {
    return;
  }
  const std::string rerun = Rerun(options, result.name, seed);
  if (options.json) {
    const auto number = [](const std::optional<uint64_t>& n) {
      // An unfinished case gives null, to tell it from one with 0 events.
      return n ? nlohmann::ordered_json(*n) : nlohmann::ordered_json(nullptr);
    };
    const nlohmann::ordered_json line = {{"case", result.name},
                                         {"passed", result.Passed()},
                                         {"seed", seed},
                                         {"strictness", options.strictness},
                                         {"events", number(result.events)},
                                         {"calls", number(result.calls)},
                                         {"failures", result.failures},
                                         {"untold", result.untold},
                                         {"rerun", rerun}};
    Print(JsonLine(line));
    return;
  }
  if (result.Passed()) {
    Print("PASS " + result.name + Counts(result) + "\n");
    return;
  }
  std::string text =
      "FAIL " + result.name + " (seed " + std::to_string(seed) + ")" + Counts(result) + "\n";
  for (const std::string& failure : result.failures) {
    text += "  - " + failure + "\n";
  }
  if (result.untold > 0) {
    text += "  - and " + std::to_string(result.untold) + " more failures\n";
  }
  Print(text + "  rerun: " + rerun + "\n");
}

// Works on the clock's raw ticks: 5123456789 becomes 5123456, then 123456.
uint64_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Short enough to type: 0 to 999999.
  return static_cast<uint64_t>(ticks) / 1000 % 1000000;
}

} // namespace

int RunValidate(int argc, char** argv) {
  Options options;
  std::string error;
  if (!Parse(argc, argv, &options, &error)) {
    std::fprintf(stderr, "hostsim: %s\n%s", error.c_str(), kUsageText);
    return kUsage;
  }
  const std::vector<const ValidationCase*> cases = Selected(options.filter);
  if (cases.empty()) {
    std::fprintf(stderr, "hostsim: no case is named %s or has it in its name (see --list)\n",
                 options.filter.c_str());
    return kUsage;
  }
  if (options.list) {
    for (const ValidationCase* c : cases) {
      std::printf("%-18s %s\n", c->name, c->summary);
    }
    return kPassed;
  }
  if (options.child) {
    // Comes before the plug-in is loaded, so that a crash in its loading code also reaches the
    // parent as a crash.
    LeaveCrashesToTheParent();
  }
  // Loaded here even when the cases run in children: a plug-in that cannot be loaded then gives
  // one message and status 3, not a failure for each case.
  const auto plugin = LoadedPlugin::Load(options.plugin, &error);
  if (!plugin) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return kPluginFault;
  }
  const uint64_t seed = options.seed ? *options.seed : ClockSeed();
  if (options.child) {
    RunHere(*cases.front(), plugin->Main(), options, seed);
    // Returned for a failed case too, since the verdict travels in the protocol lines.
    return kPassed;
  }
  if (!options.json) {
    Print("hostsim validate " + options.plugin + ": seed " + std::to_string(seed) +
          ", strictness " + std::to_string(options.strictness) + ", " +
          std::to_string(cases.size()) + (cases.size() == 1 ? " case\n" : " cases\n"));
  }
  int failed = 0;
  for (const ValidationCase* c : cases) {
    const CaseResult result = options.inProcess ? RunHere(*c, plugin->Main(), options, seed)
                                                : RunInChild(*c, options, seed);
    failed += result.Passed() ? 0 : 1;
    Report(result, options, seed);
  }
  const size_t passed = cases.size() - static_cast<size_t>(failed);
  if (options.json) {
    Print(JsonLine({{"plugin", options.plugin},
                    {"seed", seed},
                    {"strictness", options.strictness},
                    {"cases", cases.size()},
                    {"passed", passed},
                    {"failed", failed}}));
  } else {
    Print(std::to_string(cases.size()) + (cases.size() == 1 ? " case: " : " cases: ") +
          std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n");
  }
  return failed == 0 ? kPassed : kFailed;
}
