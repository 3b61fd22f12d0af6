// hostsim/cli/ShellQuoted.h
//
// A word of a command as a POSIX shell reads it back, for the commands that
// hostsim prints to be pasted (validate's reruns, compare's replays): a
// plain word as it is, any other in single quotes.
//
//   ShellQuoted("build/linux/bin/Tapeline.so");   // build/linux/bin/Tapeline.so
//   ShellQuoted("a folder/It's.so");              // 'a folder/It'\''s.so'
#pragma once

#include <string>

std::string ShellQuoted(const std::string& word);
