// Tests of the child processes the validator runs its cases in: how each
// ends, and what it wrote. POSIX only: the programs run are the shell's.
#include "hostsim/validate/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#if !defined(_WIN32)

namespace {

// Whether the process is gone or has ended and waits to be reaped.
bool HasEnded(pid_t pid) {
  if (kill(pid, 0) != 0) {
    return true;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t name = line.rfind(')'); // the name may hold anything
  return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'Z';
}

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
  // Ended: a zombie until its new parent reaps it, which init may do late.
  bool ended = false;
  for (int tries = 0; tries < 100 && !ended; ++tries) {
    ended = HasEnded(left);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended) << "process " << left << " left running still runs";
}

TEST(ChildProcess, SaysWhenAProgramCannotStart) {
  const ChildOutcome child = RunChild({"/no/such/program"}, 60);
  EXPECT_EQ(child.end, ChildEnd::kNotStarted);
  EXPECT_NE(child.output.find("/no/such/program"), std::string::npos);
}

} // namespace

#endif
