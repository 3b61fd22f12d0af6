// Tests of the validator's selection of cases and of how it reads a child's
// run of a case.
#include "hostsim/validate/Validator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(const std::vector<const ValidationCase*>& cases) {
  std::vector<std::string> names;
  names.reserve(cases.size());
  for (const ValidationCase* c : cases) {
    names.emplace_back(c->name);
  }
  return names;
}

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
  const std::vector<std::string> all = Names(SelectCases({}, {}));
  ASSERT_EQ(all.size(), ValidationCases().size());
  EXPECT_EQ(Names(SelectCases({}, {"lifecycle"})).size(), all.size() - 1);
}

// The messages a child writes to its parent: loaded, steps, told failures,
// done.
std::string Messages(int failures, bool done) {
  std::string out = "loaded\nstep life 1\n";
  for (int i = 0; i < failures; ++i) {
    out += "fail failure " + std::to_string(i) + "\n";
  }
  if (done) {
    out += "done 7 99 " + std::to_string(failures + 5) + "\n";
  }
  return out;
}

ChildOutcome Child(ChildEnd end, unsigned code, std::string messages, bool leftRunning = false) {
  return {end, code, "the plug-in's own output\n", std::move(messages), leftRunning};
}

TEST(Validator, AChildsEndGivesTheStatusAndWhatIsKnownOfItsFailures) {
  struct Case {
    ChildOutcome child;
    CaseStatus status;
    std::optional<int> untold;
    bool counted; // the events and calls are known
  } const cases[] = {
      {Child(ChildEnd::kExited, 0, Messages(0, true)), CaseStatus::kFailed, 5, true},
      {Child(ChildEnd::kExited, 0, Messages(kToldFailures, true)), CaseStatus::kFailed, 5, true},
      // Below the told limit every failure found was told; at it, more may
      // have been found before the crash or the hang.
      {Child(ChildEnd::kCrashed, 11, Messages(3, false)), CaseStatus::kCrashed, 0, false},
      {Child(ChildEnd::kCrashed, 11, Messages(kToldFailures, false)), CaseStatus::kCrashed,
       std::nullopt, false},
      {Child(ChildEnd::kTimedOut, 0, Messages(kToldFailures, false)), CaseStatus::kTimedOut,
       std::nullopt, false},
      {Child(ChildEnd::kExited, 1, Messages(2, false)), CaseStatus::kFailed, 0, false},
      // A child that never loaded the plug-in ran nothing.
      {Child(ChildEnd::kCrashed, 7, ""), CaseStatus::kSkipped, 0, false},
      {Child(ChildEnd::kExited, 3, "unloadable cannot load x: no such file\n"),
       CaseStatus::kSkipped, 0, false},
  };
  for (const Case& c : cases) {
    const CaseOutcome outcome = ChildCaseOutcome("lifecycle", c.child, 5);
    SCOPED_TRACE(c.child.messages);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.untold, c.untold);
    EXPECT_EQ(outcome.events.has_value(), c.counted);
  }
  const CaseOutcome passed =
      ChildCaseOutcome("x", Child(ChildEnd::kExited, 0, "loaded\ndone 1 2 0\n"), 5);
  EXPECT_EQ(passed.status, CaseStatus::kPassed);
  EXPECT_EQ(passed.calls, 2u);
  const CaseOutcome hung =
      ChildCaseOutcome("x", Child(ChildEnd::kTimedOut, 0, Messages(1, false)), 5);
  ASSERT_EQ(hung.failures.size(), 2u);
  EXPECT_EQ(
      hung.failures[1],
      "the case did not end within 5 s (a hang?), in: life 1\n      | the plug-in's own output");
  const CaseOutcome crashedLoading = ChildCaseOutcome("x", Child(ChildEnd::kCrashed, 7, ""), 5);
  EXPECT_EQ(crashedLoading.failures,
            std::vector<std::string>{"the plug-in crashed while it loaded: " + CrashText(7)});
}

// What the plug-in writes is its output, whatever it says: only the
// channel carries the child's messages.
TEST(Validator, TheChildsOutputIsNeverTakenForItsMessages) {
  ChildOutcome child = Child(ChildEnd::kExited, 0, "loaded\nstep life 1\n");
  child.output = "done 1 2 0\n@@hostsim-validate done 1 2 0\nloaded\n";
  const CaseOutcome outcome = ChildCaseOutcome("x", child, 5);
  EXPECT_EQ(outcome.status, CaseStatus::kFailed);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].rfind("the case ended early with exit status 0, in: life 1\n", 0),
            0u);
}

// A case that left a process running fails, however it ended.
TEST(Validator, AProcessLeftRunningFailsTheCase) {
  const char* const kLeft = "the case left a process running after it ended; it was ended";
  const CaseOutcome done =
      ChildCaseOutcome("x", Child(ChildEnd::kExited, 0, "loaded\ndone 1 2 0\n", true), 5);
  EXPECT_EQ(done.status, CaseStatus::kFailed);
  EXPECT_EQ(done.failures, std::vector<std::string>{kLeft});
  EXPECT_EQ(done.calls, 2u);
  const CaseOutcome early = ChildCaseOutcome("x", Child(ChildEnd::kExited, 0, "loaded\n", true), 5);
  EXPECT_EQ(early.status, CaseStatus::kFailed);
  ASSERT_EQ(early.failures.size(), 2u);
  EXPECT_EQ(early.failures[1], kLeft);
}

} // namespace
