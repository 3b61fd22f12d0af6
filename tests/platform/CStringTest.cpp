// tests/platform/CStringTest.cpp
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Platform.h"

namespace {

// Pins down how platform::StringLength and platform::StringCopy treat null pointers, empty strings
// and bytes above 0x7F.
TEST(StringLength, CountsBytesAndNullIsEmpty) {
  struct Case {
    const char* text;
    int32_t length;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"", 0}, Case{"abc", 3}, Case{"\x81\x40\xff", 3}}) {
    EXPECT_EQ(platform::StringLength(c.text), c.length) << (c.text ? c.text : "null");
  }
}

TEST(StringCopy, CopiesWithTheTerminatorAndReturnsTheDestination) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(platform::StringCopy(buffer, "ab\xe0"), buffer);
  // Three bytes and the terminator fill the first four places; the other four must still hold 'x',
  // so the copy does not pad the buffer.
  EXPECT_EQ(std::memcmp(buffer, "ab\xe0\0xxxx", sizeof buffer), 0);
  EXPECT_EQ(platform::StringCopy(buffer, ""), buffer);
  EXPECT_EQ(buffer[0], '\0');
  // Left over from "ab": copying "" writes the terminator alone.
  EXPECT_EQ(buffer[1], 'b');
}

TEST(StringCopy, NullArgumentCopiesNothingAndGivesNull) {
  char buffer[4] = {'x', 'y', 'z', '\0'};
  EXPECT_EQ(platform::StringCopy(buffer, nullptr), nullptr);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(platform::StringCopy(nullptr, "abc"), nullptr);
}

} // namespace
