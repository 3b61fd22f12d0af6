// Tests of the last system error's text.
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "kernel/BnDebug.h"

namespace {

// Sets the calling thread's last error to "file not found" (2 on both
// systems).
void SetLastErrorToFileNotFound() {
#if defined(_WIN32)
  SetLastError(ERROR_FILE_NOT_FOUND);
#else
  errno = ENOENT;
#endif
}

TEST(TSystemErrorText, HoldsTheSystemsTextWithoutItsLineEnds) {
  char* raw = platform::NewSystemErrorText(2);
  ASSERT_NE(raw, nullptr);
  std::string expected = raw;
  platform::ReleaseSystemErrorText(raw);
  while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) {
    expected.pop_back();
  }
  ASSERT_FALSE(expected.empty());

  SetLastErrorToFileNotFound();
  const TSystemErrorText error;
  EXPECT_EQ(std::string(error.Text()), expected);
}

} // namespace
