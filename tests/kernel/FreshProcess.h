// tests/kernel/FreshProcess.h
//
// Runs a test body in a fresh process, for the tests of process-wide state
// that only ever decreases, such as the report budgets. Natively every test
// case is a process of its own already, but under wine a whole test program
// is one. The body runs in a child that re-executes the program (a
// threadsafe death test); the child prints each failure of the body, and a
// child with failures fails the test.
//
//   TEST(WorldRectDeathTest, SetReportsThreeTimes) {
//     ExpectInFreshProcess([] {
//       DebugHarness harness{...};
//       EXPECT_EQ(harness.Boxes().Shown().size(), 3u);
//     });
//   }
#pragma once

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace fresh_process_detail {

// Runs body, prints its failures to the standard error and ends the process:
// status 0 when the body passed, 1 otherwise.
template <typename Body> [[noreturn]] void RunAndExit(const Body& body) {
  testing::TestPartResultArray results;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    body();
  }
  int failures = 0;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    if (result.failed()) {
      ++failures;
      std::fprintf(stderr, "%s:%d: %s\n", result.file_name() != nullptr ? result.file_name() : "?",
                   result.line_number(), result.message());
    }
  }
  std::fflush(stderr);
  std::exit(failures == 0 ? 0 : 1);
}

} // namespace fresh_process_detail

// Runs body in a fresh process; its failures fail the calling test.
template <typename Body> void ExpectInFreshProcess(const Body& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fresh_process_detail::RunAndExit(body), ::testing::ExitedWithCode(0), "");
}
