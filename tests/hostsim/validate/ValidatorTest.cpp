// Tests of the validator's selection of cases and of how it reads a child's
// run of a case.
#include "hostsim/validate/Validator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Table-driven checks of two functions. SelectCases is compared by the names it returns, in order,
// which is what Names extracts. ChildCaseOutcome is given hand-built outcomes, with Lines writing
// the protocol text, so no child process is started here. Each table row pairs an input with its
// expected result.
std::vector<std::string> Names(const std::vector<const ValidationCase*>& cases) {
  std::vector<std::string> names;
  names.reserve(cases.size());
  for (const ValidationCase* c : cases) {
    names.emplace_back(c->name);
  }
  return names;
}

// Expected names stand in the validator's own order, not the patterns': "*-events" before
// "lifecycle" still yields lifecycle first. A pattern without wildcards need not be the whole
// name, as "hostile-v" finds two cases. Excludes win over includes: "*s" removes every case
// "hostile" selected.
TEST(Validator, PatternsIncludeAndExcludeCases) {
  struct Case {
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::vector<std::string> selected;
  } const cases[] = {
      {{"lifecycle"}, {}, {"lifecycle"}},
      {{"hostile-v"}, {}, {"hostile-versions", "hostile-views"}},
      {{"hostile-*"},
       {"hostile-views"},
       {"hostile-points", "hostile-counts", "hostile-units", "hostile-versions"}},
      {{"*-events", "lifecycle"}, {}, {"lifecycle", "random-events"}},
      {{"h?ndles"}, {}, {"handles"}},
      {{"hostile"}, {"*s"}, {}},
      {{"nothing"}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(SelectCases(c.includes, c.excludes)), c.selected)
        << testing::PrintToString(c.includes) << " without " << testing::PrintToString(c.excludes);
  }
  // With no includes every case is selected, so one exclude leaves exactly one fewer.
  const std::vector<std::string> all = Names(SelectCases({}, {}));
  ASSERT_EQ(all.size(), ValidationCases().size());
  EXPECT_EQ(Names(SelectCases({}, {"lifecycle"})).size(), all.size() - 1);
}

// The protocol lines a child writes: steps, told failures, done.
std::string Lines(int failures, bool done) {
  std::string out = std::string(kProtocolMark) + "step life 1\n";
  for (int i = 0; i < failures; ++i) {
    out += std::string(kProtocolMark) + "fail failure " + std::to_string(i) + "\n";
  }
  // Carries no mark, so it must not be taken for a step or a failure.
  out += "the plug-in's own output\n";
  if (done) {
    // The last number is the total found, five more than the fail lines written, so untold comes
    // to 5 whatever number was told.
    out += std::string(kProtocolMark) + "done 7 99 " + std::to_string(failures + 5) + "\n";
  }
  return out;
}

// Exit code 0 alone is no pass: the first two rows exit with 0 yet fail, because their done line
// reports failures. An untold of nullopt means the number can't be known.
TEST(Validator, AChildsEndGivesTheStatusAndWhatIsKnownOfItsFailures) {
  struct Case {
    ChildOutcome child;
    CaseStatus status;
    std::optional<int> untold;
    bool counted; // the events and calls are known
  } const cases[] = {
      {{ChildEnd::kExited, 0, Lines(0, true)}, CaseStatus::kFailed, 5, true},
      {{ChildEnd::kExited, 0, Lines(kToldFailures, true)}, CaseStatus::kFailed, 5, true},
      // Below the told limit every failure found was told; at it, more may
      // have been found before the crash or the hang.
      {{ChildEnd::kCrashed, 11, Lines(3, false)}, CaseStatus::kCrashed, 0, false},
      {{ChildEnd::kCrashed, 11, Lines(kToldFailures, false)},
       CaseStatus::kCrashed,
       std::nullopt,
       false},
      {{ChildEnd::kTimedOut, 0, Lines(kToldFailures, false)},
       CaseStatus::kTimedOut,
       std::nullopt,
       false},
      {{ChildEnd::kExited, 1, Lines(2, false)}, CaseStatus::kFailed, 0, false},
  };
  for (const Case& c : cases) {
    const CaseOutcome outcome = ChildCaseOutcome("lifecycle", c.child, 5);
    SCOPED_TRACE(c.child.output);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.untold, c.untold);
    EXPECT_EQ(outcome.events.has_value(), c.counted);
  }
  const CaseOutcome passed =
      ChildCaseOutcome("x", {ChildEnd::kExited, 0, std::string(kProtocolMark) + "done 1 2 0\n"}, 5);
  EXPECT_EQ(passed.status, CaseStatus::kPassed);
  EXPECT_EQ(passed.calls, 2u);
  const CaseOutcome hung = ChildCaseOutcome("x", {ChildEnd::kTimedOut, 0, Lines(1, false)}, 5);
  // One told failure plus the one added for the hang; the assertion guards the index below.
  ASSERT_EQ(hung.failures.size(), 2u);
  // A prefix match, so text may follow. The 5 is the limit passed in, and "life 1" comes from the
  // last step line.
  EXPECT_EQ(hung.failures[1].rfind("the case did not end within 5 s (a hang?), in: life 1", 0), 0u)
      << hung.failures[1];
}

} // namespace
