// platform/MessageBoxPosix.h
//
// The POSIX box's dialogue at a terminal, on any pair of streams so that it
// can be tried without one. ShowBox uses it with standard input and standard
// error when standard input is a terminal.
//
//   // in holds "x\nr\n"
//   AskAtTerminal({.text = "t", .title = "T",
//                  .buttons = BoxButtons::kAbortRetryIgnore}, in, out);
//   // kRetry; out shows the box and asks twice: "Abort, Retry, Ignore? "
#pragma once

#include <cstdio>

#include "platform/Platform.h"

namespace platform {

// Writes the box's title and text to out, then asks on out and reads lines
// from in until a line begins (after blanks) with the first letter of one of
// the box's buttons, in either case. The end of in gives SafeAnswer.
BoxAnswer AskAtTerminal(const Box& box, std::FILE* in, std::FILE* out);

} // namespace platform
