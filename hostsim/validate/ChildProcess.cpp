// hostsim/validate/ChildProcess.cpp: a child process with a time limit.
#include "hostsim/validate/ChildProcess.h"

#include <chrono>
#include <cstdio>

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

extern char** environ;
#endif

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

#if defined(_WIN32)

// One argument as the C runtime's command-line parser reads it back.
std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
    return argument;
  }
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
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

ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeoutSeconds) {
  std::string commandLine;
  for (const std::string& argument : arguments) {
    commandLine += (commandLine.empty() ? "" : " ") + Quoted(argument);
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    return {ChildEnd::kNotStarted, 0, "cannot make a pipe"};
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return {ChildEnd::kNotStarted, 0, "cannot start " + arguments[0]};
  }
  ChildOutcome outcome{ChildEnd::kExited, 0, {}};
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  // Reads what is there without blocking, until the child has ended.
  const auto drain = [&] {
    DWORD available = 0;
    while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char buffer[4096];
      DWORD read = 0;
      if (!ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) || read == 0) {
        return;
      }
      outcome.output.append(buffer, read);
    }
  };
  for (;;) {
    drain();
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
      break;
    }
    if (MillisecondsLeft(deadline) == 0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
      outcome.end = ChildEnd::kTimedOut;
      break;
    }
  }
  drain();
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
  return outcome;
}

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

std::string CrashText(unsigned code) {
  char text[64];
  std::snprintf(text, sizeof text, "exception 0x%08X", code);
  const char* name = ExceptionName(code);
  return name != nullptr ? std::string(text) + " (" + name + ")" : std::string(text);
}

namespace {

LONG WINAPI ExitWithExceptionCode(EXCEPTION_POINTERS* exception) {
  ExitProcess(exception->ExceptionRecord->ExceptionCode);
}

} // namespace

void LeaveCrashesToTheParent() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(&ExitWithExceptionCode);
}

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length < MAX_PATH ? length : 0);
}

#else

ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeoutSeconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    return {ChildEnd::kNotStarted, 0, "cannot make a pipe"};
  }
  fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return {ChildEnd::kNotStarted, 0,
            "cannot start " + arguments[0] + ": " + std::strerror(spawned)};
  }
  ChildOutcome outcome{ChildEnd::kExited, 0, {}};
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  bool open = true;
  int status = 0;
  for (;;) {
    if (open) {
      pollfd readable{pipeEnds[0], POLLIN, 0};
      if (poll(&readable, 1, MillisecondsLeft(deadline)) > 0) {
        char buffer[4096];
        const ssize_t read = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (read > 0) {
          outcome.output.append(buffer, static_cast<size_t>(read));
        } else if (read == 0 || errno != EINTR) {
          open = false; // the child closed its end, most likely by ending
        }
      }
    } else if (waitpid(pid, &status, WNOHANG) == pid) {
      break;
    } else {
      usleep(10000);
    }
    if (MillisecondsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.end = ChildEnd::kTimedOut;
      break;
    }
  }
  close(pipeEnds[0]);
  if (outcome.end == ChildEnd::kExited) {
    outcome.end = WIFSIGNALED(status) ? ChildEnd::kCrashed : ChildEnd::kExited;
    outcome.code =
        static_cast<unsigned>(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
  }
  return outcome;
}

std::string CrashText(unsigned code) {
  const char* name = sigabbrev_np(static_cast<int>(code));
  return "signal " + std::to_string(code) +
         (name != nullptr ? std::string(" (SIG") + name + ")" : std::string());
}

void LeaveCrashesToTheParent() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
}

#endif
