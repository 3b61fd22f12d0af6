// hostsim/validate/Validator.cpp: running the cases, each in a child.
#include "hostsim/validate/Validator.h"

#include <cstdio>
#include <string_view>

namespace {

// The lines of a child's own output shown with a case that ended early.
constexpr size_t kOutputTail = 15;

// Whether text matches pattern, in which * stands for any run of
// characters and ? for any one.
bool GlobMatches(std::string_view pattern, std::string_view text) {
  // An empty pattern ends the recursion and matches only empty text, so the whole text has to be
  // used up: "host" does not match "hostile".
  if (pattern.empty()) {
    return text.empty();
  }
  if (pattern.front() == '*') {
    // The skip runs up to and including the text's size, because the star may stand for no
    // characters or for all that are left. With "ab*" and "ab", the star meets empty text, skip 0
    // leaves both sides empty, and the match holds.
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      if (GlobMatches(pattern.substr(1), text.substr(skip))) {
        return true;
      }
    }
    return false;
  }
  // The emptiness test has to come first: front() and substr(1) need at least one character.
  return !text.empty() && (pattern.front() == '?' || pattern.front() == text.front()) &&
         GlobMatches(pattern.substr(1), text.substr(1));
}

// The cases one pattern names.
std::vector<const ValidationCase*> Named(const std::string& pattern) {
  std::vector<const ValidationCase*> named;
  const bool glob = pattern.find_first_of("*?") != std::string::npos;
  for (const ValidationCase& c : ValidationCases()) {
    // An exact name wins over partial matches, even those already gathered: with cases
    // "hostile-views" and "views", the pattern "views" names only the second. An empty pattern is
    // contained in every name.
    if (!glob && c.name == pattern) {
      return {&c};
    }
    if (glob ? GlobMatches(pattern, c.name)
             : std::string_view(c.name).find(pattern) != std::string_view::npos) {
      named.push_back(&c);
    }
  }
  return named;
}

// Compares addresses, not names, so it relies on ValidationCases() handing out the same objects on
// each call.
bool Contains(const std::vector<const ValidationCase*>& cases, const ValidationCase* c) {
  for (const ValidationCase* d : cases) {
    if (d == c) {
      return true;
    }
  }
  return false;
}

std::string TimeoutText(int seconds) {
  return std::to_string(seconds) + " s";
}

} // namespace

const char* CaseStatusName(CaseStatus status) {
  switch (status) {
  case CaseStatus::kPassed:
    return "passed";
  case CaseStatus::kFailed:
    return "failed";
  case CaseStatus::kCrashed:
    return "crashed";
  case CaseStatus::kTimedOut:
    return "timed out";
  case CaseStatus::kSkipped:
    break;
  }
  return "skipped";
}

std::vector<const ValidationCase*> SelectCases(const std::vector<std::string>& includes,
                                               const std::vector<std::string>& excludes) {
  // A case that several patterns name appears here several times, which does no harm as the lists
  // are only searched.
  const auto namedByAny = [](const std::vector<std::string>& patterns) {
    std::vector<const ValidationCase*> named;
    for (const std::string& pattern : patterns) {
      for (const ValidationCase* c : Named(pattern)) {
        named.push_back(c);
      }
    }
    return named;
  };
  const std::vector<const ValidationCase*> included = namedByAny(includes);
  const std::vector<const ValidationCase*> excluded = namedByAny(excludes);
  std::vector<const ValidationCase*> selected;
  // Walking the cases rather than the patterns keeps their own order and lists each case at most
  // once.
  for (const ValidationCase& c : ValidationCases()) {
    // This asks whether patterns were given, not whether they matched: include patterns that match
    // nothing select nothing. An exclude wins over an include.
    if ((includes.empty() || Contains(included, &c)) && !Contains(excluded, &c)) {
      selected.push_back(&c);
    }
  }
  return selected;
}

CaseOutcome RunCaseHere(const ValidationCase& c, PluginMainProc main,
                        const ValidationSettings& settings) {
  CaseOutcome outcome;
  outcome.name = c.name;
  CaseObserver observer;
  // The callback writes into outcome by reference, so outcome has to outlive the run.
  observer.onFailure = [&](const std::string& text) { outcome.failures.push_back(text); };
  // The seed is derived from the same two values as in RunCaseForParent, whichever way the case is
  // run.
  CaseRun run(main, CaseSeed(settings.seed, c.name), settings.strictness, std::move(observer));
  c.run(run);
  outcome.events = run.events;
  outcome.calls = run.calls;
  outcome.untold = run.Failures() > kToldFailures ? run.Failures() - kToldFailures : 0;
  outcome.status = run.Failures() == 0 ? CaseStatus::kPassed : CaseStatus::kFailed;
  return outcome;
}

bool RunCaseForParent(const ValidationCase& c, const ValidationSettings& settings,
                      const ParentChannel& parent) {
  std::string error;
  const auto plugin = LoadedPlugin::Load(settings.plugin, &error);
  if (!plugin) {
    parent.Tell("unloadable " + error);
    return false;
  }
  // Told before the case starts, since ChildCaseOutcome reads any ending without this message as a
  // plug-in that did not load, and skips the case.
  parent.Tell("loaded");
  CaseObserver observer;
  observer.onStep = [&](const std::string& text) { parent.Tell("step " + text); };
  observer.onFailure = [&](const std::string& text) { parent.Tell("fail " + text); };
  CaseRun run(plugin->Main(), CaseSeed(settings.seed, c.name), settings.strictness,
              std::move(observer));
  c.run(run);
  // The order is events, calls, failures, as ChildCaseOutcome scans them. Sent after the case
  // returns, so a missing "done" means it did not finish.
  parent.Tell("done " + std::to_string(run.events) + " " + std::to_string(run.calls) + " " +
              std::to_string(run.Failures()));
  return true;
}

CaseOutcome RunCaseInChild(const ValidationCase& c, const ValidationSettings& settings) {
  // The time limit is not among the arguments: it goes to RunChild, on the parent's side.
  const ChildOutcome child =
      RunChild({ExecutablePath(), "validate", settings.plugin, "--child", "--channel",
                std::string(kChannelArgument), "--filter", c.name, "--seed",
                std::to_string(settings.seed), "--strictness", std::to_string(settings.strictness)},
               settings.timeout);
  return ChildCaseOutcome(c.name, child, settings.timeout);
}

namespace {

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final line end adds no empty line, but empty lines in between are kept: "a\r\n\nb" gives
  // "a", "" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end;
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Why the plug-in did not load, when the child never said it had.
std::string UnloadedReason(const ChildOutcome& child, int timeoutSeconds) {
  // Reached only when neither "loaded" nor "unloadable" was told, so the way the process ended is
  // all there is to go by.
  switch (child.end) {
  case ChildEnd::kCrashed:
    return "the plug-in crashed while it loaded: " + CrashText(child.code);
  case ChildEnd::kTimedOut:
    return "the plug-in did not load within " + TimeoutText(timeoutSeconds);
  case ChildEnd::kNotStarted:
    return "the case could not run: " + child.output;
  case ChildEnd::kExited:
    break;
  }
  return "the process ended with exit status " + std::to_string(child.code) +
         " while the plug-in loaded";
}

} // namespace

CaseOutcome ChildCaseOutcome(const std::string& name, const ChildOutcome& child,
                             int timeoutSeconds) {
  CaseOutcome outcome;
  outcome.name = name;
  std::string step;
  bool loaded = false;
  bool done = false;
  int failures = 0;
  for (const std::string& message : LinesOf(child.messages)) {
    if (message == "loaded") {
      loaded = true;
    } else if (message.rfind("unloadable ", 0) == 0) {
      // Returns at once, so how the process ended no longer matters. 11 is the length of
      // "unloadable " with its space; the other offsets skip their prefixes likewise.
      return {name, CaseStatus::kSkipped, {message.substr(11)}, 0, std::nullopt, std::nullopt};
    } else if (message.rfind("step ", 0) == 0) {
      // Each step replaces the one before, leaving the last one told for the ending text.
      step = message.substr(5);
    } else if (message.rfind("fail ", 0) == 0) {
      outcome.failures.push_back(message.substr(5));
    } else if (message.rfind("done ", 0) == 0) {
      unsigned long long events = 0;
      unsigned long long calls = 0;
      // Counts only when all three numbers are read: "done 1200 35 0" gives 1200 events, 35 calls
      // and no failures. With fewer, the case is treated as not finished and events and calls stay
      // unset.
      if (std::sscanf(message.c_str() + 5, "%llu %llu %d", &events, &calls, &failures) == 3) {
        done = true;
        outcome.events = events;
        outcome.calls = calls;
      }
    }
  }
  if (!loaded) {
    return {name, CaseStatus::kSkipped, {UnloadedReason(child, timeoutSeconds)},
            0,    std::nullopt,         std::nullopt};
  }
  // Counted before any text about the ending is appended, as those entries are not failures the
  // case found.
  const int told = static_cast<int>(outcome.failures.size());
  constexpr const char* kLeftRunning =
      "the case left a process running after it ended; it was ended";
  // Both are needed: a child that told "done" and then crashed or ran out of time is judged by
  // that ending below. The exit status plays no part here.
  if (done && child.end == ChildEnd::kExited) {
    outcome.untold = failures > told ? failures - told : 0;
    outcome.status = failures == 0 ? CaseStatus::kPassed : CaseStatus::kFailed;
    // Overrides a pass, even when the case itself found no failures.
    if (child.leftRunning) {
      outcome.failures.emplace_back(kLeftRunning);
      outcome.status = CaseStatus::kFailed;
    }
    return outcome;
  }
  // The child tells each failure as it finds it, up to kToldFailures: below
  // that every failure found was told; at it, more may have been found.
  outcome.untold = told < kToldFailures ? std::optional<int>(0) : std::nullopt;
  std::string ending;
  switch (child.end) {
  case ChildEnd::kCrashed:
    outcome.status = CaseStatus::kCrashed;
    ending = "the plug-in crashed: " + CrashText(child.code);
    break;
  case ChildEnd::kTimedOut:
    outcome.status = CaseStatus::kTimedOut;
    ending = "the case did not end within " + TimeoutText(timeoutSeconds) + " (a hang?)";
    break;
  default:
    outcome.status = CaseStatus::kFailed;
    ending = "the case ended early with exit status " + std::to_string(child.code);
    break;
  }
  if (!step.empty()) {
    ending += ", in: " + step;
  }
  // The last lines of the child's own output.
  const std::vector<std::string> lines = LinesOf(child.output);
  // With 40 lines this starts at index 25 and shows the last 15. The size is compared first
  // because the subtraction is unsigned and would wrap for shorter output.
  for (size_t i = lines.size() > kOutputTail ? lines.size() - kOutputTail : 0; i < lines.size();
       ++i) {
    ending += "\n      | " + lines[i];
  }
  // The ending and the output lines form one entry, placed after the failures the child told.
  outcome.failures.push_back(ending);
  if (child.leftRunning) {
    outcome.failures.emplace_back(kLeftRunning);
  }
  return outcome;
}
