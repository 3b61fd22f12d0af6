// hostsim/validate/ChildProcess.h
//
// Runs a program as a child process with a time limit and collects what it
// wrote: standard output and standard error together, in the order written.
// A child that outlives the limit is killed. POSIX: posix_spawn, poll and
// waitpid, SIGKILL on time-out; Windows: CreateProcess, a pipe read while the
// process runs, TerminateProcess on time-out. The limit is wall time, meant
// only to end a child that hangs.
//
//   ChildOutcome child = RunChild({"/bin/sh", "-c", "echo hi; kill -SEGV $$"}, 60);
//   child.end;                     // ChildEnd::kCrashed
//   child.code;                    // 11 (SIGSEGV)
//   child.output;                  // "hi\n"
#pragma once

#include <string>
#include <vector>

enum class ChildEnd {
  kExited,     // code is the exit status
  kCrashed,    // code is the signal (POSIX) or the exception code (Windows)
  kTimedOut,   // killed after the time limit
  kNotStarted, // output says why
};

struct ChildOutcome {
  ChildEnd end;
  unsigned code = 0;
  std::string output; // standard output and standard error, merged
};

// Runs arguments[0] (a path) with the arguments, for at most timeoutSeconds.
ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeoutSeconds);

// How a crash code reads: "signal 11 (SIGSEGV)" or "exception 0xC0000005
// (access violation)".
std::string CrashText(unsigned code);
#if defined(_WIN32)
// The name of a Windows exception code ("access violation"), or null.
const char* ExceptionName(unsigned code);
#endif

// For a child: a crash ends this process with the crash's own status, with
// no error box and no debugger (Windows: the exception code becomes the exit
// status), and leaves no core file (POSIX).
void LeaveCrashesToTheParent();

// The path of the running executable.
std::string ExecutablePath();
