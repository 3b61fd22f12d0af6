// tests/platform/SystemErrorTest.cpp
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/Platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Two codes that both systems have texts for: 2 is ENOENT and
// ERROR_FILE_NOT_FOUND; 13 is EACCES and ERROR_INVALID_DATA.
constexpr uint32_t kNotFound = 2;
constexpr uint32_t kOther = 13;

void SetLastSystemError(uint32_t code) {
#ifdef _WIN32
  SetLastError(code);
#else
  errno = static_cast<int>(code);
#endif
}

TEST(SystemError, LastErrorIsTheOneJustSet) {
  for (const uint32_t code : {kNotFound, kOther}) {
    SetLastSystemError(code);
    EXPECT_EQ(platform::LastSystemError(), code);
  }
}

// Owned text, distinct per code; released with the matching release (the
// sanitizer build catches a mismatched or double release).
TEST(SystemError, KnownCodeGivesItsOwnText) {
  char* const notFound = platform::NewSystemErrorText(kNotFound);
  char* const other = platform::NewSystemErrorText(kOther);
  ASSERT_NE(notFound, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(std::string(notFound), "");
  EXPECT_NE(std::string(notFound), std::string(other));
  platform::ReleaseSystemErrorText(notFound);
  platform::ReleaseSystemErrorText(other);
}

#ifdef _WIN32
TEST(SystemError, CodeWithoutSystemTextGivesNull) {
  // An application-defined code (bit 29): the system has no text for it.
  EXPECT_EQ(platform::NewSystemErrorText(0x20001234u), nullptr);
}

// ERROR_BAD_EXE_FORMAT's text has an insert sequence, and nobody passes an
// argument for it: it stays in the text (without FORMAT_MESSAGE_IGNORE_INSERTS
// the system would read an argument that is not there, or give no text).
TEST(SystemError, TextWithInsertsKeepsThem) {
  char* const text = platform::NewSystemErrorText(ERROR_BAD_EXE_FORMAT);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text).find("%1"), std::string::npos) << text;
  platform::ReleaseSystemErrorText(text);
}
#endif

} // namespace
