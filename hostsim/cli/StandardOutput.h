// hostsim/cli/StandardOutput.h
//
// The reports' way out: every command writes its standard output through
// Print, which remembers the first write that failed (a full disk, a closed
// descriptor), so that a report that was not written ends the command with
// status 2 instead of reading as success.
//
//   Print("PASS lifecycle\n");
//   StandardOutputFailure();   // "" when all was written;
//                              // "No space left on device" for > /dev/full
#pragma once

#include <string>
#include <string_view>

// Writes text to standard output and flushes it.
void Print(std::string_view text);

// Flushes standard output; why a write failed, or empty when none did.
std::string StandardOutputFailure();
