// hostsim/validate/ChildProcess.h
//
// Runs a program as a child process with a time limit and collects what it
// wrote: standard output and standard error together, in the order written,
// and apart from them the messages it wrote on a channel of its own to its
// parent, which nothing else in the child writes to unless it means to (an
// argument "{channel}" is replaced by the channel's number, a descriptor on
// POSIX, a handle on Windows, for the child's ParentChannel). The child's
// end is its own exit, whatever processes it started still hold its
// outputs: those it left running are ended (POSIX: its process group;
// Windows: its job object). A child that outlives the limit is ended with
// them. POSIX: posix_spawn, poll and waitpid, SIGKILL; Windows:
// CreateProcess, pipes read while the process runs, TerminateJobObject. The
// limit is wall time, meant only to end a child that hangs.
//
//   ChildOutcome child = RunChild({"/bin/sh", "-c", "echo hi; echo to-parent >&$0; kill -SEGV $$",
//                                  "{channel}"}, 60);
//   child.end;                     // ChildEnd::kCrashed
//   child.code;                    // 11 (SIGSEGV)
//   child.output;                  // "hi\n"
//   child.messages;                // "to-parent\n"
#pragma once

#include <string>
#include <string_view>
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
  std::string output;   // standard output and standard error, merged
  std::string messages; // what the child wrote on its channel to the parent
  // Processes the child started were still running when it ended (and were
  // ended then).
  bool leftRunning = false;
};

// The argument that stands for the channel's number.
inline constexpr std::string_view kChannelArgument = "{channel}";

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

// For a child: the channel to its parent, by the number RunChild gave.
//
//   ParentChannel parent(argument);   // "7"
//   parent.Tell("done 1 2 0");        // the parent's messages: "done 1 2 0\n"
class ParentChannel {
public:
  explicit ParentChannel(const std::string& number);
  // Writes the line and a newline, whole.
  void Tell(std::string_view line) const;

private:
  unsigned long long fNumber;
};

// The path of the running executable.
std::string ExecutablePath();
