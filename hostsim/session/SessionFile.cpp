// hostsim/session/SessionFile.cpp: reading a session's text, in bounded pieces.
#include "hostsim/session/SessionFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The bytes read at a time.
constexpr size_t kPiece = size_t{64} << 10;

} // namespace

// Reads piece by piece until a short read or the limit; on failure *text may hold what was read so
// far, so callers should use it only after true.
bool ReadSessionFile(const std::string& name, std::string* text, std::string* error) {
  const bool standardInput = name == "-";
  const std::string shown = standardInput ? "standard input" : name;
  std::FILE* file = stdin;
  if (standardInput) {
#if defined(_WIN32)
    // Bytes as they are: no CR LF translation, and 0x1A is no end of file.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
  } else {
    file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      *error = "cannot read " + shown + ": " + std::strerror(errno);
      return false;
    }
  }
  text->clear();
  bool tooLong = false;
  // Cleared so that a read which fails without setting errno is reported as "the read failed", not
  // with a stale reason.
  errno = 0;
  while (!tooLong) {
    const size_t had = text->size();
    text->resize(had + kPiece);
    const size_t read = std::fread(text->data() + had, 1, kPiece, file);
    text->resize(had + read);
    // Checked after each piece, so *text passes the limit by at most 64 KiB; exactly 64 MiB is
    // still accepted.
    tooLong = text->size() > kSessionBytesLimit;
    if (read < kPiece) {
      break;
    }
  }
  // Taken before fclose, which may change errno.
  const int reason = errno;
  const bool failed = std::ferror(file) != 0;
  if (!standardInput) {
    std::fclose(file);
  }
  if (tooLong) {
    *error = shown + " is longer than " + std::to_string(kSessionBytesLimit >> 20) +
             " MiB, the most a session may be";
    return false;
  }
  if (failed) {
    *error =
        "cannot read " + shown + ": " + (reason != 0 ? std::strerror(reason) : "the read failed");
    return false;
  }
  return true;
}
