// hostsim/cli/ShellQuoted.cpp: words quoted for a POSIX shell.
#include "hostsim/cli/ShellQuoted.h"

// Passes a word bare only if it is non-empty and made wholly of the listed characters; an empty
// word becomes '' and so stays an argument.
std::string ShellQuoted(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789_-./=:,+@%") == std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  for (const char c : word) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}
