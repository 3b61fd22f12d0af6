// hostsim/cli/StandardOutput.cpp: standard output, its failures remembered.
#include "hostsim/cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The reason of the first write that failed.
std::string gFailure;

void Check(bool written) {
  if (!written && gFailure.empty()) {
    gFailure = errno != 0 ? std::strerror(errno) : "the write failed";
  }
}

} // namespace

void Print(std::string_view text) {
  errno = 0;
  Check(std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
        std::fflush(stdout) == 0);
}

std::string StandardOutputFailure() {
  errno = 0;
  Check(std::fflush(stdout) == 0 && std::ferror(stdout) == 0);
  return gFailure;
}
