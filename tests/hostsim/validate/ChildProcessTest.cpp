// Tests of the child processes the validator runs its cases in: how each
// ends, and what it wrote. POSIX only: the programs run are the shell's.
#include "hostsim/validate/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#if !defined(_WIN32)

namespace {

TEST(ChildProcess, ReportsTheExitStatusAndBothOutputsInOrder) {
  const ChildOutcome child = RunChild({"/bin/sh", "-c", "echo one; echo two >&2; exit 3"}, 60);
  EXPECT_EQ(child.end, ChildEnd::kExited);
  EXPECT_EQ(child.code, 3u);
  EXPECT_EQ(child.output, "one\ntwo\n");
}

TEST(ChildProcess, ReportsTheSignalOfACrash) {
  const ChildOutcome child = RunChild({"/bin/sh", "-c", "echo before; kill -SEGV $$"}, 60);
  EXPECT_EQ(child.end, ChildEnd::kCrashed);
  EXPECT_EQ(child.code, 11u);
  EXPECT_EQ(CrashText(child.code), "signal 11 (SIGSEGV)");
  EXPECT_EQ(child.output, "before\n");
}

TEST(ChildProcess, KillsAChildThatOutlivesTheLimit) {
  const ChildOutcome child = RunChild({"/bin/sh", "-c", "echo started; exec sleep 60"}, 1);
  EXPECT_EQ(child.end, ChildEnd::kTimedOut);
  EXPECT_EQ(child.output, "started\n");
}

TEST(ChildProcess, TheChildsMessagesComeOnTheirOwnChannel) {
  const ChildOutcome child = RunChild(
      {"/bin/sh", "-c", "echo out; echo message >&$0; echo err >&2", std::string(kChannelArgument)},
      60);
  EXPECT_EQ(child.end, ChildEnd::kExited);
  EXPECT_EQ(child.output, "out\nerr\n");
  EXPECT_EQ(child.messages, "message\n");
  EXPECT_FALSE(child.leftRunning);
}

// The child's end is its own exit, though a process it left holds its
// outputs open; what it left is ended.
TEST(ChildProcess, EndsWhatAChildLeftRunning) {
  const auto start = std::chrono::steady_clock::now();
  const ChildOutcome child = RunChild({"/bin/sh", "-c", "sleep 60 & echo $!; exit 4"}, 30);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(child.end, ChildEnd::kExited);
  EXPECT_EQ(child.code, 4u);
  EXPECT_TRUE(child.leftRunning);
  const pid_t left = static_cast<pid_t>(std::stol(child.output));
  // Ended: gone once its new parent has reaped it.
  bool gone = false;
  for (int tries = 0; tries < 100 && !gone; ++tries) {
    gone = kill(left, 0) != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(gone) << "process " << left << " left running still runs";
}

TEST(ChildProcess, SaysWhenAProgramCannotStart) {
  const ChildOutcome child = RunChild({"/no/such/program"}, 60);
  EXPECT_EQ(child.end, ChildEnd::kNotStarted);
  EXPECT_NE(child.output.find("/no/such/program"), std::string::npos);
}

} // namespace

#endif
