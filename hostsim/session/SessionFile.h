// hostsim/session/SessionFile.h
//
// Reads a session's text from a file, or from standard input for "-", in
// pieces and up to a bound, so that an endless input (a device, a pipe that
// never closes) or a huge file ends with an error instead of taking all the
// memory. Every failure to read is an error with the system's reason: a
// directory, a device that fails its reads and a closed standard input are
// never read as an empty session.
//
//   std::string text;
//   std::string error;
//   ReadSessionFile("demo.hostsim", &text, &error);   // true, text holds the file
//   ReadSessionFile("/", &text, &error);              // false
//   // error: "cannot read /: Is a directory"
//   ReadSessionFile("/dev/zero", &text, &error);      // false
//   // error: "/dev/zero is longer than 64 MiB, the most a session may be"
#pragma once

#include <cstddef>
#include <string>

// The most a session may be: far beyond any session a user writes (a path
// of a million points takes about 20 MiB).
inline constexpr size_t kSessionBytesLimit = size_t{64} << 20;

// The text of the file (or standard input for "-") in *text, or false with
// *error saying why.
bool ReadSessionFile(const std::string& name, std::string* text, std::string* error);
