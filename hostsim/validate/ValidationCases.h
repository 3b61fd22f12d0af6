// hostsim/validate/ValidationCases.h
//
// The cases of `hostsim validate`, each an attack on a plug-in the way real
// hosts and users eventually make it: the tool's life cycle, every action
// code, each host routine withheld, hostile values from the host, re-entry,
// handle misuse, the host calls each event makes, and random event
// sequences. A case runs in one CaseRun (hostsim/validate/ValidationHarness.h) and
// tells its failures there; it fails when it told any. The random parts
// grow with the strictness (1 to 10): more sequences, longer ones, more
// hostile values.
//
//   for (const ValidationCase& c : ValidationCases()) {
//     CaseRun run(main, CaseSeed(seed, c.name), strictness, observer);
//     c.run(run);                            // run.Failures() == 0: passed
//   }
#pragma once

#include <string>
#include <vector>

#include "hostsim/validate/ValidationHarness.h"

struct ValidationCase {
  const char* name;
  const char* summary; // one line, for --list
  void (*run)(CaseRun& run);
};

// Every case, in the order they run.
const std::vector<ValidationCase>& ValidationCases();
