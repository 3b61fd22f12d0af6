// The service-request records keep the host's field order on every target
// (their exact 32-bit layouts are asserted where they are declared, and this
// file compiles those assertions on the 32-bit targets).
#include "host/BnKludgeRecords.h"

#include <cstddef>

#include <gtest/gtest.h>

namespace {

template <size_t N> bool StrictlyIncreasing(const size_t (&offsets)[N]) {
  for (size_t i = 1; i < N; ++i) {
    if (offsets[i] <= offsets[i - 1]) {
      return false;
    }
  }
  return true;
}

TEST(BnKludgeRecords, FieldsStayInTheHostsOrder) {
  const size_t check[] = {
      offsetof(TDebugCheckRecord, reserved),   offsetof(TDebugCheckRecord, ownerName),
      offsetof(TDebugCheckRecord, fileName),   offsetof(TDebugCheckRecord, line),
      offsetof(TDebugCheckRecord, expression), offsetof(TDebugCheckRecord, pointer),
      offsetof(TDebugCheckRecord, size)};
  const size_t stringCheck[] = {
      offsetof(TDebugStringCheckRecord, wantVerdict), offsetof(TDebugStringCheckRecord, reserved),
      offsetof(TDebugStringCheckRecord, ownerName),   offsetof(TDebugStringCheckRecord, fileName),
      offsetof(TDebugStringCheckRecord, line),        offsetof(TDebugStringCheckRecord, expression),
      offsetof(TDebugStringCheckRecord, string),      offsetof(TDebugStringCheckRecord, valueA),
      offsetof(TDebugStringCheckRecord, valueB)};
  const size_t conversion[] = {offsetof(CharConvRecord, kind),
                               offsetof(CharConvRecord, ansiToMacSource),
                               offsetof(CharConvRecord, macToAnsiSource),
                               offsetof(CharConvRecord, macToAnsiDestination),
                               offsetof(CharConvRecord, ansiToMacDestination),
                               offsetof(CharConvRecord, sourceCount),
                               offsetof(CharConvRecord, reserved)};
  EXPECT_TRUE(StrictlyIncreasing(check));
  EXPECT_TRUE(StrictlyIncreasing(stringCheck));
  EXPECT_TRUE(StrictlyIncreasing(conversion));
  // Packed on 2-byte boundaries: the owner's address follows the 2-byte head.
  EXPECT_EQ(offsetof(TDebugCheckRecord, ownerName), 2u);
  EXPECT_EQ(offsetof(TDebugStringCheckRecord, ownerName), 2u);
}

} // namespace
