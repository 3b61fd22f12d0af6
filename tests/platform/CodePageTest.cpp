// tests/platform/CodePageTest.cpp
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/Platform.h"
#include "tests/support/ScopedCodePage.h"

#ifdef _WIN32
#include <mbctype.h>
#endif

namespace {

using platform::CodePage;

// Which of the 256 bytes are lead bytes and which are trail bytes, in the
// selected code page.
struct ByteKinds {
  // Both arrays start all false, so a default ByteKinds describes a page without double-byte
  // characters.
  std::array<bool, 256> lead{};
  std::array<bool, 256> trail{};
  bool operator==(const ByteKinds&) const = default;
};

ByteKinds Kinds() {
  ByteKinds kinds;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) {
    kinds.lead[b] = platform::IsLeadByte(static_cast<uint8_t>(b));
    kinds.trail[b] = platform::IsTrailByte(static_cast<uint8_t>(b));
  }
  return kinds;
}

TEST(CodePage, ShiftJisRangesAtTheirBoundaries) {
  struct Case {
    uint8_t byte;
    bool lead;
    bool trail;
  };
  // The values sit on both sides of each range edge. Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC;
  // trail bytes are 0x40 to 0xFC except 0x7F, so 0x80 and 0xA0 can only be trail bytes.
  const Case cases[] = {
      {0x00, false, false}, {0x3F, false, false}, {0x40, false, true}, {0x7E, false, true},
      {0x7F, false, false}, {0x80, false, true},  {0x81, true, true},  {0x9F, true, true},
      {0xA0, false, true},  {0xDF, false, true},  {0xE0, true, true},  {0xFC, true, true},
      {0xFD, false, false}, {0xFF, false, false},
  };
  const ScopedCodePage shiftJis(CodePage::kShiftJis);
  for (const Case& c : cases) {
    // The cast to int prints the byte as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(platform::IsLeadByte(c.byte), c.lead) << std::hex << int{c.byte};
    EXPECT_EQ(platform::IsTrailByte(c.byte), c.trail) << std::hex << int{c.byte};
  }
}

// Whether the selected page has any lead byte at all.
bool AnyLeadByte() {
  const ByteKinds kinds = Kinds();
  for (const bool lead : kinds.lead) {
    if (lead) {
      return true;
    }
  }
  return false;
}

TEST(CodePage, HasLeadBytesTellsWhetherAnyByteLeads) {
  EXPECT_EQ(platform::HasLeadBytes(), AnyLeadByte());
  const ScopedCodePage shiftJis(CodePage::kShiftJis);
  EXPECT_TRUE(platform::HasLeadBytes());
}

TEST(CodePage, SelectingReturnsThePreviousAndSwitchingBackRestoresTheProcessPage) {
  const ByteKinds process = Kinds();
  EXPECT_EQ(platform::SelectCodePage(CodePage::kShiftJis), CodePage::kProcess);
  EXPECT_EQ(platform::SelectCodePage(CodePage::kProcess), CodePage::kShiftJis);
  EXPECT_EQ(Kinds(), process);
}

#ifdef _WIN32
// The process page is the C runtime's: with the runtime on code page 932 it
// answers as the built-in table does.
TEST(CodePage, ProcessPageFollowsTheRuntimesMultibyteCodePage) {
  const int previous = _getmbcp();
  ASSERT_EQ(_setmbcp(932), 0);
  const ByteKinds runtime = Kinds();
  const bool runtimeHasLeadBytes = platform::HasLeadBytes();
  _setmbcp(previous);
  EXPECT_TRUE(runtimeHasLeadBytes);
  EXPECT_EQ(platform::HasLeadBytes(), AnyLeadByte()) << "after switching back";
  const ScopedCodePage shiftJis(CodePage::kShiftJis);
  EXPECT_EQ(runtime, Kinds());
}
#else
TEST(CodePage, ProcessPageHasSingleBytesOnly) {
  EXPECT_EQ(Kinds(), ByteKinds{});
}
#endif

} // namespace
