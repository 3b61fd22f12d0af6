// hostsim/validate/CrashGuard.cpp: a crash of the plug-in ends hostsim with status 3.
#include "hostsim/validate/CrashGuard.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <csignal>
#include <initializer_list>
#include <unistd.h>
#endif

#if defined(_WIN32)

namespace {

constexpr char kMessage[] = "hostsim: the plug-in crashed\n";

LONG WINAPI OnCrash(EXCEPTION_POINTERS*) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage, sizeof kMessage - 1, &written, nullptr);
  ExitProcess(3);
}

} // namespace

void InstallCrashGuard() {
  SetUnhandledExceptionFilter(&OnCrash);
}

#elif defined(__SANITIZE_ADDRESS__)

// AddressSanitizer reports the crash itself, with more than we could say.
void InstallCrashGuard() {}

#else

namespace {

constexpr char kMessage[] = "hostsim: the plug-in crashed\n";

void OnCrash(int) {
  const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(3);
}

} // namespace

void InstallCrashGuard() {
  for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) {
    std::signal(signal, &OnCrash);
  }
}

#endif
