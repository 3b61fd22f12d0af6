// hostsim/validate/Validate.h
//
// `hostsim validate PLUGIN`: the conformance and stress suite for a plug-in
// of this host (the cases are in hostsim/validate/ValidationCases.h).
//
//   hostsim validate PLUGIN [--list] [--filter NAME] [--seed N] [--strictness 1..10]
//                           [--json] [--only-failed] [--in-process] [--timeout SECONDS]
//
// By default each case runs in a child process: hostsim runs itself again
// as `validate PLUGIN --child --filter NAME --seed N --strictness S`, and
// the child runs that case in its own process and writes its steps and
// failures to its standard output as lines the parent reads (kProtocolMark,
// then "step", "fail" or "done"). A child that crashes, aborts or outlives
// the time limit fails its case, with its signal (or Windows exception
// code) and the step it was in; the run goes on with the next case.
// --in-process runs the cases in this process instead (for a debugger): a
// crash ends the run.
//
// Randomness comes from --seed (by default one taken from the clock), printed
// in the heading and with every failure together with the command that runs
// the failed case again. Exit status: 0 when every case passed, 1 when one
// failed, 2 for a usage error, 3 when the plug-in cannot be loaded.
//
//   hostsim validate build/linux/bin/Tapeline.so --strictness 10
//   // hostsim validate build/linux/bin/Tapeline.so: seed 42, strictness 10, 12 cases
//   // PASS lifecycle: 720 events, 5843 host calls
//   // ...
//   // 12 cases: 12 passed, 0 failed
#pragma once

// Runs the command; argv[1] is "validate". Returns the exit status.
int RunValidate(int argc, char** argv);

// The beginning of each line a child writes for its parent.
inline constexpr const char* kProtocolMark = "@@hostsim-validate ";
