// hostsim/cli/ExitStatus.h
//
// The exit statuses of every hostsim command (docs/hostsim.md, Exit status).
//
//   return static_cast<int>(ExitStatus::kUsage);   // 2
#pragma once

enum class ExitStatus {
  kOk = 0,          // it ran, and everything checked held
  kFailed = 1,      // an expect or a case failed (or a problem, with --strict)
  kUsage = 2,       // the command line, the input or an output was at fault
  kPluginFault = 3, // the plug-in could not be loaded, broke the host contract or crashed
};
