// hostsim/validate/CrashGuard.h
//
// Turns a fault of the plug-in that would end hostsim into hostsim's own
// exit with a message on standard error and status 3, the status of a
// plug-in that broke the host contract: a crash (POSIX: SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, also from a stack overflow, handled on a stack of its
// own; Windows: an unhandled exception), an abort (SIGABRT), and the
// plug-in ending the process itself (exit) while the guard lives. Builds
// with AddressSanitizer leave the crashes to the sanitizer's report (status
// 1) and guard aborts and exits.
//
//   const CrashGuard guard;      // before the plug-in is loaded
//   auto plugin = LoadedPlugin::Load(path, &error);
//   ...                          // abort() in the plug-in:
//                                // "hostsim: the plug-in crashed: signal 6 (SIGABRT)", status 3
#pragma once

class CrashGuard {
public:
  // Installs the handlers for the rest of the process; from now until the
  // guard goes, an exit is the plug-in's.
  CrashGuard();
  // The exits from now on are hostsim's own.
  ~CrashGuard();
  CrashGuard(const CrashGuard&) = delete;
  CrashGuard& operator=(const CrashGuard&) = delete;
};
