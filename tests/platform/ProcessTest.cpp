// tests/platform/ProcessTest.cpp
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Platform.h"

#ifndef _WIN32
#include <csignal>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

TEST(EndProcessDeathTest, EndsWithTheExitCode) {
  EXPECT_EXIT(platform::EndProcess(0), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(platform::EndProcess(7), testing::ExitedWithCode(7), "");
}

// In a child process of its own, which no debugger of the test program
// follows: a break there would end it by the breakpoint.
TEST(BreakIntoDebuggerDeathTest, WithoutDebuggerIsSkipped) {
  EXPECT_EXIT(std::_Exit(platform::BreakIntoDebugger() ? 1 : 0), testing::ExitedWithCode(0), "");
}

#ifndef _WIN32
// A child traced by this test: its break stops it with SIGTRAP for the
// tracer, which lets it go on without the signal.
TEST(BreakIntoDebugger, UnderTracerStopsForIt) {
  constexpr int kBroke = 10, kSkipped = 11, kNoTracing = 12;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      _exit(kNoTracing);
    }
    _exit(platform::BreakIntoDebugger() ? kBroke : kSkipped);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoTracing) {
    GTEST_SKIP() << "ptrace is not permitted here";
  }
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTRAP);
  ASSERT_EQ(ptrace(PTRACE_CONT, child, nullptr, nullptr), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), kBroke);
}
#endif

} // namespace
