// Tests of the validator's cases: a plug-in without faults passes every one
// (no case fails what it should not), and a seed draws the same run again.
#include "hostsim/validate/ValidationCases.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/hostsim/validate/SoundMain.h"

namespace {

// RunCase runs one validation case against SoundMain and gathers its steps, failures and counts in
// a Recorded, which the tests then check for failures or compare between seeds.
struct Recorded {
  std::vector<std::string> steps;
  std::vector<std::string> failures;
  uint64_t events = 0;
  uint64_t calls = 0;
};

Recorded RunCase(const ValidationCase& c, uint64_t seed, int strictness) {
  Recorded recorded;
  // The case's name goes into the seed along with the number given. The observers write into
  // recorded, which is declared before run and so outlives it.
  CaseRun run(&SoundMain, CaseSeed(seed, c.name), strictness,
              {[&](const std::string& s) { recorded.steps.push_back(s); },
               [&](const std::string& f) { recorded.failures.push_back(f); }});
  c.run(run);
  recorded.events = run.events;
  recorded.calls = run.calls;
  return recorded;
}

TEST(ValidationCases, APluginWithoutFaultsPassesEveryCase) {
  for (const ValidationCase& c : ValidationCases()) {
    const Recorded run = RunCase(c, 1, 5);
    EXPECT_TRUE(run.failures.empty()) << c.name << ": " << testing::PrintToString(run.failures);
    // A case that sent no event would have no failures either, so passing must include some
    // events.
    EXPECT_GT(run.events, 0u) << c.name;
  }
}

TEST(ValidationCases, NamesAreDistinctAndNoneHoldsAnother) {
  std::set<std::string> names;
  for (const ValidationCase& a : ValidationCases()) {
    EXPECT_TRUE(names.insert(a.name).second) << a.name;
    for (const ValidationCase& b : ValidationCases()) {
      // Comparing addresses skips a case's match with itself, which relies on ValidationCases()
      // giving the same objects on each call.
      EXPECT_TRUE(&a == &b || std::string(a.name).find(b.name) == std::string::npos)
          << a.name << " holds " << b.name;
    }
  }
}

TEST(ValidationCases, ASeedDrawsTheSameRunAgainAndAnotherSeedAnother) {
  const ValidationCase* random = nullptr;
  for (const ValidationCase& c : ValidationCases()) {
    // The pointer is used after the loop, so the cases must outlive it.
    random = std::string(c.name) == "random-events" ? &c : random;
  }
  ASSERT_NE(random, nullptr);
  const Recorded first = RunCase(*random, 5, 6);
  const Recorded again = RunCase(*random, 5, 6);
  const Recorded other = RunCase(*random, 6, 6);
  EXPECT_EQ(first.steps, again.steps);
  EXPECT_EQ(first.calls, again.calls);
  EXPECT_NE(first.steps, other.steps);
}

} // namespace
