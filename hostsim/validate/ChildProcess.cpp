// hostsim/validate/ChildProcess.cpp: a child process with a time limit.
#include "hostsim/validate/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the
// parent's environment.
extern char** environ;
#endif

namespace {

using Clock = std::chrono::steady_clock;

ChildOutcome NotStarted(std::string why) {
  return {ChildEnd::kNotStarted, 0, std::move(why), {}, false};
}

// Never negative, because poll takes a negative time as no limit at all. A rest of less than a
// millisecond counts as 0, which RunChild takes as the deadline reached.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

#if defined(_WIN32)

// One argument as the C runtime's command-line parser reads it back.
std::string Quoted(const std::string& argument) {
  // Backslashes alone need no quoting, as they are special only before a quote. An empty argument
  // does, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
    return argument;
  }
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    // Held back until the next character shows whether they must be doubled: one backslash before
    // a quote becomes three, before a letter it stays one.
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

#endif

} // namespace

#if defined(_WIN32)

namespace {

// Appends what the pipe holds to *text, without waiting for more.
void Drain(HANDLE pipe, std::string* text) {
  DWORD available = 0;
  // ReadFile would wait on an empty pipe, so it is called only when bytes are there. The peek
  // fails once the pipe is empty and its writers are gone, which ends the loop too.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD read = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) || read == 0) {
      return;
    }
    text->append(buffer, read);
  }
}

// Whether a process of the job is still running.
bool JobRuns(HANDLE job) {
  // A query that fails counts as nothing running.
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  return QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                   nullptr) &&
         info.ActiveProcesses > 0;
}

} // namespace

// Starts the child with two pipes, one for its output and one for its messages, and empties both
// until it ends or the time is up. What it started is then ended with its job.
ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeoutSeconds) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  HANDLE channelRead = nullptr;
  HANDLE channelWrite = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    return NotStarted("cannot make a pipe");
  }
  if (!CreatePipe(&channelRead, &channelWrite, &inherit, 0)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    return NotStarted("cannot make a pipe");
  }
  // Both ends were made inheritable; the child is to have the write ends only.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(channelRead, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine;
  for (const std::string& argument : arguments) {
    // An inherited handle has the same value in the child, so its number can be passed as text and
    // read back by ParentChannel.
    const std::string given = argument == kChannelArgument
                                  ? std::to_string(reinterpret_cast<uintptr_t>(channelWrite))
                                  : argument;
    commandLine += (commandLine.empty() ? "" : " ") + Quoted(given);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // One pipe for both streams keeps the output in the order it was written.
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // Suspended until it is in the job, so that all it starts is in it too.
  const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
  // The child has its own copies now. While the parent held these, the pipes would never count as
  // closed.
  CloseHandle(writeEnd);
  CloseHandle(channelWrite);
  if (!started) {
    CloseHandle(readEnd);
    CloseHandle(channelRead);
    return NotStarted("cannot start " + arguments[0]);
  }
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job != nullptr && !AssignProcessToJobObject(job, process.hProcess)) {
    CloseHandle(job);
    job = nullptr; // then what it starts is not ended
  }
  ResumeThread(process.hThread);
  ChildOutcome outcome{ChildEnd::kExited, 0, {}, {}, false};
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // Emptied on every turn, since a child that fills a pipe would block in its write until the
    // time is up. The 10 ms wait below sets the pace.
    Drain(readEnd, &outcome.output);
    Drain(channelRead, &outcome.messages);
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
      break;
    }
    if (MillisecondsLeft(deadline) == 0) {
      TerminateProcess(process.hProcess, 1);
      // TerminateProcess returns before the process is gone; the exit code and the last output are
      // read after it.
      WaitForSingleObject(process.hProcess, INFINITE);
      outcome.end = ChildEnd::kTimedOut;
      break;
    }
  }
  // Fetches what the child wrote between the last turn and its end.
  Drain(readEnd, &outcome.output);
  Drain(channelRead, &outcome.messages);
  if (job != nullptr) {
    // Asked before the job is ended, or nothing would be left to find. After a timeout leftRunning
    // stays false.
    outcome.leftRunning = outcome.end == ChildEnd::kExited && JobRuns(job);
    TerminateJobObject(job, 1);
    CloseHandle(job);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (outcome.end == ChildEnd::kExited) {
    // An exception code (a crash the child's filter turned into its exit).
    outcome.end = (code & 0xF0000000u) == 0xC0000000u ? ChildEnd::kCrashed : ChildEnd::kExited;
    outcome.code = code;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(readEnd);
  CloseHandle(channelRead);
  return outcome;
}

// Null for a code without a name here; CrashText then shows the number alone.
const char* ExceptionName(unsigned code) {
  switch (code) {
  case EXCEPTION_ACCESS_VIOLATION:
    return "access violation";
  case EXCEPTION_STACK_OVERFLOW:
    return "stack overflow";
  case EXCEPTION_INT_DIVIDE_BY_ZERO:
    return "integer division by zero";
  case EXCEPTION_ILLEGAL_INSTRUCTION:
    return "illegal instruction";
  case EXCEPTION_BREAKPOINT:
    return "breakpoint";
  default:
    return nullptr;
  }
}

// 0xC0000005 gives "exception 0xC0000005 (access violation)".
std::string CrashText(unsigned code) {
  char text[64];
  std::snprintf(text, sizeof text, "exception 0x%08X", code);
  const char* name = ExceptionName(code);
  return name != nullptr ? std::string(text) + " (" + name + ")" : std::string(text);
}

namespace {

// Makes the exception's code the exit code, from which RunChild tells a crash. ExitProcess does
// not return, so no value is given.
LONG WINAPI ExitWithExceptionCode(EXCEPTION_POINTERS* exception) {
  ExitProcess(exception->ExceptionRecord->ExceptionCode);
}

} // namespace

// Called in the child, for the whole process: without the error mode, a crash could open a system
// dialog and hold the child until its time is up.
void LeaveCrashesToTheParent() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(&ExitWithExceptionCode);
}

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path that does not fit gives a length of MAX_PATH; the answer is then empty rather than a
  // cut path, as it is on failure.
  return std::string(path, length < MAX_PATH ? length : 0);
}

void ParentChannel::Tell(std::string_view line) const {
  const std::string text = std::string(line) + "\n";
  DWORD written = 0;
  WriteFile(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(fNumber)), text.data(),
            static_cast<DWORD>(text.size()), &written, nullptr);
}

#else

namespace {

// Reads what the descriptor holds into *text: false once it is closed.
bool ReadInto(int descriptor, std::string* text) {
  char buffer[4096];
  const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
  if (read > 0) {
    text->append(buffer, static_cast<size_t>(read));
    return true;
  }
  // A read broken off by a signal is not the end: true with nothing added, so the caller tries
  // again.
  return read < 0 && errno == EINTR;
}

// Appends what the descriptor holds to *text, without waiting for more (a
// process left running may hold it open and write on). At most 1 MiB.
void Drain(int descriptor, std::string* text) {
  // 256 reads of 4096 bytes make the 1 MiB.
  for (int reads = 0; reads < 256; ++reads) {
    pollfd readable{descriptor, POLLIN, 0};
    if (poll(&readable, 1, 0) <= 0 || !ReadInto(descriptor, text)) {
      return;
    }
  }
}

} // namespace

// The same contract as on Windows, with a process group in the place of the job. The first
// argument must be there and be a path, since posix_spawn does not search PATH.
ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeoutSeconds) {
  int outputEnds[2];
  int channelEnds[2];
  if (pipe(outputEnds) != 0) {
    return NotStarted("cannot make a pipe");
  }
  if (pipe(channelEnds) != 0) {
    close(outputEnds[0]);
    close(outputEnds[1]);
    return NotStarted("cannot make a pipe");
  }
  // The child keeps only its ends: the output on 1 and 2, the channel by
  // its own number.
  fcntl(outputEnds[0], F_SETFD, FD_CLOEXEC);
  // The channel's write end is left without this flag on purpose: it has to stay open in the child
  // under the same number.
  fcntl(channelEnds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its input finds the end at once instead of waiting.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputEnds[1], STDERR_FILENO);
  // The actions run in the order they are added, so this close must follow both copies.
  posix_spawn_file_actions_addclose(&actions, outputEnds[1]);
  // A process group of its own, so that what it leaves running can be ended.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // posix_spawn wants writable strings, so a copy is used. It must not change once argv points
  // into it.
  std::vector<std::string> given = arguments;
  for (std::string& argument : given) {
    argument = argument == kChannelArgument ? std::to_string(channelEnds[1]) : argument;
  }
  std::vector<char*> argv;
  argv.reserve(given.size() + 1);
  for (std::string& argument : given) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is returned, not left in errno, so strerror gets the result itself.
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // With the parent's copies closed, a read reports the end once no process holds the write end.
  close(outputEnds[1]);
  close(channelEnds[1]);
  if (spawned != 0) {
    close(outputEnds[0]);
    close(channelEnds[0]);
    return NotStarted("cannot start " + arguments[0] + ": " + std::strerror(spawned));
  }
  ChildOutcome outcome{ChildEnd::kExited, 0, {}, {}, false};
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  // open and into go by the same index: 0 is the output, 1 the messages.
  pollfd open[2] = {{outputEnds[0], POLLIN, 0}, {channelEnds[0], POLLIN, 0}};
  std::string* const into[2] = {&outcome.output, &outcome.messages};
  int status = 0;
  for (;;) {
    // Until the child has ended: a process it left running may hold the
    // pipes open for ever.
    if (poll(open, 2, std::min(MillisecondsLeft(deadline), 100)) > 0) {
      for (int i = 0; i < 2; ++i) {
        if (open[i].revents != 0 && !ReadInto(open[i].fd, into[i])) {
          open[i].fd = -1; // closed: poll passes it over
        }
      }
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      break;
    }
    if (open[0].fd < 0 && open[1].fd < 0) {
      usleep(10000);
    }
    if (MillisecondsLeft(deadline) == 0) {
      // The group has the child's own pid as its number, and the minus sign addresses the whole
      // group, so its children end too.
      kill(-pid, SIGKILL);
      // Collects the killed child, so that no zombie stays behind.
      waitpid(pid, &status, 0);
      outcome.end = ChildEnd::kTimedOut;
      break;
    }
  }
  // The child may have written just before it ended. A pipe already seen closed has -1 and is
  // passed over.
  for (int i = 0; i < 2; ++i) {
    if (open[i].fd >= 0) {
      Drain(open[i].fd, into[i]);
    }
  }
  close(outputEnds[0]);
  close(channelEnds[0]);
  // The group outlives its first process while a process of it runs.
  if (kill(-pid, 0) == 0) {
    // Signal 0 sends nothing and only tests whether the group exists. The child itself has been
    // collected by now, so a group still there means other processes; after a timeout they are not
    // counted as left running.
    outcome.leftRunning = outcome.end == ChildEnd::kExited;
    kill(-pid, SIGKILL);
  }
  if (outcome.end == ChildEnd::kExited) {
    // The code's meaning goes with the end: a child that exits with 3 gives kExited and 3, one
    // killed by signal 11 gives kCrashed and 11.
    outcome.end = WIFSIGNALED(status) ? ChildEnd::kCrashed : ChildEnd::kExited;
    outcome.code =
        static_cast<unsigned>(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
  }
  return outcome;
}

std::string CrashText(unsigned code) {
  // The abbreviation comes without its prefix: 11 gives "signal 11 (SIGSEGV)" on Linux. An unknown
  // number gives null and is shown alone.
  const char* name = sigabbrev_np(static_cast<int>(code));
  return "signal " + std::to_string(code) +
         (name != nullptr ? std::string(" (SIG") + name + ")" : std::string());
}

void LeaveCrashesToTheParent() {
  // Stops core files only; the signal still ends the child, and the parent learns it from waitpid.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink writes no final zero, so the length decides; a failure gives an empty path.
  return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
}

void ParentChannel::Tell(std::string_view line) const {
  const std::string text = std::string(line) + "\n";
  size_t done = 0;
  // A pipe may take only part of the text at once, so the writing goes on from where it stopped.
  while (done < text.size()) {
    const ssize_t written =
        write(static_cast<int>(fNumber), text.data() + done, text.size() - done);
    if (written <= 0 && errno != EINTR) {
      return;
    }
    done += written > 0 ? static_cast<size_t>(written) : 0;
  }
}

#endif

// Reads back the decimal number RunChild put in place of kChannelArgument: a handle on Windows, a
// descriptor elsewhere.
ParentChannel::ParentChannel(const std::string& number)
    : fNumber(std::strtoull(number.c_str(), nullptr, 10)) {}
