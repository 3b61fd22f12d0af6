// hostsim/validate/CrashGuard.cpp: a fault of the plug-in ends hostsim with status 3.
#include "hostsim/validate/CrashGuard.h"

#include <cstdlib>

#include "hostsim/validate/ChildProcess.h"

#if defined(_WIN32)
#include <csignal>
#include <cstdio>
#include <windows.h>
#else
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>
#endif

namespace {

constexpr int kStatus = 3;

// Whether an exit now is the plug-in's: from a guard's making to its end.
volatile bool gExitIsThePlugins = false;

#if defined(_WIN32)

void Say(const char* text, size_t length) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  // No allocation here: the heap may be what broke.
  const unsigned code = exception->ExceptionRecord->ExceptionCode;
  const char* name = ExceptionName(code);
  char text[128];
  const int length = std::snprintf(
      text, sizeof text, "hostsim: the plug-in crashed: exception 0x%08X%s%s%s\n", code,
      name != nullptr ? " (" : "", name != nullptr ? name : "", name != nullptr ? ")" : "");
  Say(text, length > 0 ? static_cast<size_t>(length) : 0);
  ExitProcess(kStatus);
}

void OnAbort(int) {
  static constexpr char kText[] = "hostsim: the plug-in crashed: SIGABRT (abort)\n";
  Say(kText, sizeof kText - 1);
  ExitProcess(kStatus);
}

void OnExit() {
  if (gExitIsThePlugins) {
    static constexpr char kText[] = "hostsim: the plug-in ended the process\n";
    Say(kText, sizeof kText - 1);
    ExitProcess(kStatus);
  }
}

void Install() {
  // Room for the filter after a stack overflow.
  ULONG reserve = 64 * 1024;
  SetThreadStackGuarantee(&reserve);
  SetUnhandledExceptionFilter(&OnCrash);
  std::signal(SIGABRT, &OnAbort);
  std::atexit(&OnExit);
}

#else

void Say(const char* text, size_t length) {
  const ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
}

// The signals guarded, and what is said for each, made before any fault.
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reports the crashes itself, with more than we could say.
constexpr int kSignals[] = {SIGABRT};
#else
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
#endif
constexpr size_t kGuarded = sizeof kSignals / sizeof kSignals[0];
char gMessages[kGuarded][96];

// A stack for the handler, which a stack overflow has left none of.
alignas(16) char gHandlerStack[64 * 1024];

void OnSignal(int signal) {
  for (size_t i = 0; i < kGuarded; ++i) {
    if (kSignals[i] == signal) {
      Say(gMessages[i], std::strlen(gMessages[i]));
    }
  }
  _exit(kStatus);
}

void OnExit() {
  if (gExitIsThePlugins) {
    static constexpr char kText[] = "hostsim: the plug-in ended the process\n";
    Say(kText, sizeof kText - 1);
    _exit(kStatus);
  }
}

void Install() {
  stack_t stack{};
  stack.ss_sp = gHandlerStack;
  stack.ss_size = sizeof gHandlerStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kGuarded; ++i) {
    const std::string text =
        "hostsim: the plug-in crashed: " + CrashText(static_cast<unsigned>(kSignals[i])) + "\n";
    std::strncpy(gMessages[i], text.c_str(), sizeof gMessages[i] - 1);
    sigaction(kSignals[i], &action, nullptr);
  }
  std::atexit(&OnExit);
  std::at_quick_exit(&OnExit);
}

#endif

} // namespace

CrashGuard::CrashGuard() {
  static bool installed = false;
  if (!installed) {
    installed = true;
    Install();
  }
  gExitIsThePlugins = true;
}

CrashGuard::~CrashGuard() {
  gExitIsThePlugins = false;
}
