// hostsim/validate/CrashGuard.h
//
// Turns a crash inside the plug-in into hostsim's own exit: a message on
// standard error and exit status 3, the status of a plug-in that broke the
// host contract, instead of the system's crash status. Builds with
// AddressSanitizer keep the sanitizer's own report.
//
//   InstallCrashGuard();   // once, before the plug-in runs
#pragma once

// Installs the handlers for the rest of the process.
void InstallCrashGuard();
