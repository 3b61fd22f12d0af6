// hostsim/validate/Validator.h
//
// Runs the validator's cases (hostsim/validate/ValidationCases.h) against a
// plug-in and tells how each ended. By default each case runs in a child
// process: hostsim runs itself again as `validate PLUGIN --child --channel
// C --filter NAME --seed N --strictness S`, and the child loads the plug-in
// and runs that one case (RunCaseForParent), telling its parent on a
// channel of its own (ChildProcess.h), which the plug-in does not write to:
// "loaded" or "unloadable REASON", then "step", "fail" and "done" lines. The
// plug-in's own output is only shown. A child that crashes, aborts, ends
// early or outlives the time limit fails its case, with its signal (or
// Windows exception code) and the step it was in; one that leaves a process
// running fails it too; one that never loaded the plug-in skips it. In-process
// runs (for a debugger) end with the process when the plug-in crashes.
//
//   const ValidationSettings settings{"build/linux/bin/Tapeline.so", 42, 10, 180};
//   for (const ValidationCase* c : SelectCases({"hostile-*"}, {"hostile-views"})) {
//     const CaseOutcome outcome = RunCaseInChild(*c, settings);
//     outcome.status;                        // CaseStatus::kPassed
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/model/PluginLoader.h"
#include "hostsim/validate/ChildProcess.h"
#include "hostsim/validate/ValidationCases.h"

// How a case ended.
enum class CaseStatus {
  kPassed,
  kFailed,   // it told failures, or its process ended early
  kCrashed,  // its process crashed (a signal, an exception, an abort)
  kTimedOut, // its process outlived the time limit and was ended
  kSkipped,  // it did not run: the plug-in could not be loaded
};

// "passed", "failed", "crashed", "timed out", "skipped".
const char* CaseStatusName(CaseStatus status);

struct CaseOutcome {
  std::string name;
  CaseStatus status = CaseStatus::kPassed;
  std::vector<std::string> failures; // as told, at most kToldFailures, then how it ended
  // Failures beyond those told; unknown when the case did not end and had
  // told as many as are told (it may have found more).
  std::optional<int> untold = 0;
  std::optional<uint64_t> events; // when the case ran to its end
  std::optional<uint64_t> calls;
};

struct ValidationSettings {
  std::string plugin;
  uint64_t seed = 0;
  int strictness = 5;
  int timeout = 180; // seconds a child may take
};

// The cases a selection names, in their order. A pattern with * or ? is
// matched against the whole name; one without selects the case of that
// name, or else every case whose name contains it. No include pattern
// includes every case; an exclude pattern drops what it matches.
std::vector<const ValidationCase*> SelectCases(const std::vector<std::string>& includes,
                                               const std::vector<std::string>& excludes);

// Runs the case in a child process, or in this one.
CaseOutcome RunCaseInChild(const ValidationCase& c, const ValidationSettings& settings);
CaseOutcome RunCaseHere(const ValidationCase& c, PluginMainProc main,
                        const ValidationSettings& settings);

// How a child's run of the case reads, from its messages, its output and
// the way its process ended (RunCaseInChild's second half). A case whose
// child never loaded the plug-in is skipped, its one failure the reason.
CaseOutcome ChildCaseOutcome(const std::string& name, const ChildOutcome& child,
                             int timeoutSeconds);

// The child's side of RunCaseInChild: loads the plug-in, runs the case and
// tells the parent on its channel. Whether the plug-in loaded.
bool RunCaseForParent(const ValidationCase& c, const ValidationSettings& settings,
                      const ParentChannel& parent);
