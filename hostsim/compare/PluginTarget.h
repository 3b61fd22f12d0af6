// hostsim/compare/PluginTarget.h
//
// The target a plug-in (or a hostsim) was built for, read from its file's
// header, and the hostsim that plays it: this one for a plug-in of its own
// target (or of none it knows: its loader then says what is wrong), else
// the build of hostsim for that target beside the plug-in, as each build
// folder holds its target's hostsim and plug-in side by side; a Windows
// build runs under wine (from the PATH) on Linux. A Linux plug-in cannot be
// played from Windows. When the hostsim or wine needed is missing, the error
// says so and what would play the plug-in.
//
//   FileTarget("build/win32/bin/Tapeline.dll");      // Target::kWindowsI386
//   std::string error;
//   auto player = PlayerFor("build/win32/bin/Tapeline.dll", ExecutablePath(), &error);
//   player->command;   // {"/usr/bin/wine", "build/win32/bin/hostsim.exe"}
//   player->own;       // false: another target's hostsim
//   PlayerFor("build/linux/bin/Tapeline.so", ExecutablePath(), &error)->own;   // true
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class Target {
  kUnknown, // not a library or program of the targets below
  kLinuxX86_64,
  kLinuxI386,
  kWindowsI386,
};

// "Linux x86-64", "Linux i386", "Windows PE32", "unknown".
const char* TargetName(Target target);

// The target of the file's code: ELF for x86-64 or i386, PE32 for i386.
Target FileTarget(const std::string& path);

// The target this hostsim was built for.
Target OwnTarget();

// What plays a plug-in: the command that starts its hostsim, and whether that
// is this hostsim itself.
struct Player {
  std::vector<std::string> command;
  bool own = false;
};

// The player of the plug-in, with self the path of this hostsim; none, with
// *error saying what is missing, when none can play it.
std::optional<Player> PlayerFor(const std::string& plugin, const std::string& self,
                                std::string* error);
