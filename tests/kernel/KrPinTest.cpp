// Tests of the pinning cast: clamping into the pin type's range, for every
// mix of integer and floating types, and the explanations of its misuses.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "ReportText.h"
#include "kernel/KrPin.h"

namespace {

using platform::BoxAnswer;
using Pieces = std::vector<std::string>;

// Checks that Pin<PinType>(owner, value) returns the value in its source type, limited to the pin
// type's range, and that pointless or oversized uses are reported instead. The clamping tests give
// the DebugHarness no answers and finish by checking that no box was shown. The misuse tests
// supply one kNo per expected box and compare the shown text with complete explanations built by
// Lines.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Makes the owner that the reports name: "PinDev" appears among the output pieces and in the box
// title. Bit 24 gives it a category, without which an owner can neither stop nor ask.
TDebugObject Dev() {
  return TDebugObject("PinDev", 0x1000000, 0, false);
}

TEST(PinTest, ClampsDoublesIntoTheShortRange) {
  DebugHarness harness;
  EXPECT_EQ(Pin<int16_t>(Dev(), 40000.0), 32767.0);
  EXPECT_EQ(Pin<int16_t>(Dev(), -40000.0), -32768.0);
  EXPECT_EQ(Pin<int16_t>(Dev(), 32767.0), 32767.0);
  // Truncation would also give -32768, but the value lies below the limit and so has to come back
  // as the limit itself.
  EXPECT_EQ(Pin<int16_t>(Dev(), -32768.5), -32768.0);
  EXPECT_EQ(Pin<int16_t>(Dev(), 12.75), 12.75) << "clamped, not rounded";
  EXPECT_EQ(Pin<int16_t>(Dev(), kInf), 32767.0);
  // NaN compares false with both limits, so it must come through as NaN and not as either limit.
  EXPECT_TRUE(std::isnan(Pin<int16_t>(Dev(), kNaN)));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(PinTest, ClampsDoublesIntoTheFloatRange) {
  DebugHarness harness;
  // The expected number is the largest finite float, written as a double.
  EXPECT_EQ(Pin<float>(Dev(), 1e39), 3.4028234663852886e38);
  EXPECT_EQ(Pin<float>(Dev(), -1e39), -3.4028234663852886e38);
  EXPECT_EQ(Pin<float>(Dev(), -kInf), -3.4028234663852886e38);
  // A detour through float would turn 0.1 into about 0.100000001 and fail this comparison; 1e-300
  // below would become 0.
  EXPECT_EQ(Pin<float>(Dev(), 0.1), 0.1) << "the value stays a double, unrounded";
  EXPECT_EQ(Pin<float>(Dev(), 1e-300), 1e-300);
  EXPECT_TRUE(std::isnan(Pin<float>(Dev(), -kNaN)));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// Integer limits beyond a floating source's significand round up in it: the
// limit is the largest source value that still converts.
TEST(PinTest, AFloatingSourceIsPinnedToIntegersItCanConvertTo) {
  DebugHarness harness;
  const double int64High = Pin<int64_t>(Dev(), 1e19);
  // Just below 2^63 doubles lie 1024 apart, so the largest that converts is 2^63 - 1024, which is
  // max - 1023. The limit max itself would round up to 2^63, and converting that to int64_t is
  // undefined.
  EXPECT_EQ(static_cast<int64_t>(int64High), std::numeric_limits<int64_t>::max() - 1023);
  // The lower limit is a power of two, which a double holds exactly, so no step back is needed on
  // this side.
  EXPECT_EQ(Pin<int64_t>(Dev(), -1e19), -0x1p63);
  // The same one binade higher: doubles below 2^64 lie 2048 apart, giving 2^64 - 2048, or max -
  // 2047.
  EXPECT_EQ(static_cast<uint64_t>(Pin<uint64_t>(Dev(), 1e30)),
            std::numeric_limits<uint64_t>::max() - 2047);
  EXPECT_EQ(Pin<uint64_t>(Dev(), -1.0), 0.0);
  // Floats just below 2^31 lie 128 apart: 2147483648 - 128 = 2147483520.
  EXPECT_EQ(static_cast<int32_t>(Pin<int32_t>(Dev(), 3e9f)), 2147483520);
  EXPECT_EQ(Pin<int32_t>(Dev(), -3e9f), -0x1p31f);
  EXPECT_EQ(Pin<int32_t>(Dev(), 2147483647.0), 2147483647.0) << "a double holds it exactly";
  EXPECT_EQ(Pin<uint8_t>(Dev(), 300.5f), 255.0f);
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// Integers of either sign: only the sides of the pin type's range that the
// source type passes are tested.
TEST(PinTest, IntegersArePinnedExactlyWhateverTheirSigns) {
  DebugHarness harness;
  EXPECT_EQ(Pin<uint8_t>(Dev(), int32_t{-5}), 0);
  EXPECT_EQ(Pin<uint8_t>(Dev(), int32_t{300}), 255);
  EXPECT_EQ(Pin<uint8_t>(Dev(), int32_t{77}), 77);
  EXPECT_EQ(Pin<int8_t>(Dev(), uint32_t{200}), 127u);
  // An unsigned source cannot pass the lower limit. Were -128 compared with it anyway, it would
  // convert to 4294967168 and make 0 look too small.
  EXPECT_EQ(Pin<int8_t>(Dev(), uint32_t{0}), 0u);
  EXPECT_EQ(Pin<uint32_t>(Dev(), int32_t{-1}), 0);
  // The upper limit 4294967295 is out of reach for an int32_t; squeezed into the source type it
  // would become -1 and wrongly cap this value.
  EXPECT_EQ(Pin<uint32_t>(Dev(), int32_t{2147483647}), 2147483647);
  EXPECT_EQ(Pin<int32_t>(Dev(), uint32_t{3000000000}), 2147483647u);
  EXPECT_EQ(Pin<int32_t>(Dev(), int64_t{-5000000000}), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Pin<uint32_t>(Dev(), int64_t{5000000000}), 4294967295);
  EXPECT_EQ(Pin<int64_t>(Dev(), std::numeric_limits<uint64_t>::max()),
            static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  EXPECT_EQ(Pin<uint64_t>(Dev(), std::numeric_limits<int64_t>::min()), 0);
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// The lines of a misuse's explanation, as the stop receives them.
std::string Lines(std::initializer_list<const char*> lines) {
  // A newline follows the last line too, so a final "" yields a blank line, and StopBoxText finds
  // the newline it wants and adds no other before its question.
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

// These texts are compared character for character, trailing spaces included, so a change to the
// report's wording has to be made here as well.
const std::string kTooLarge = Lines({
    "PINNING WITH LARGER THAN SUPPORTED TYPE. PLEASE STOP AND EVALUATE.",
    "",
    "Pinning has occured where the size of one or both ",
    "of the source and pin types is greater ",
    "than the pinning function's maximum supported size ",
    "of 8 bytes.",
    "",
    "Please remove the use of this pinning function,",
    "or submit a bug that includes steps on how to reproduce this assert.",
    "",
});
const std::string kIdentical = Lines({
    "PINNING BETWEEN IDENTICAL TYPES. PLEASE STOP AND EVALUATE.",
    "",
    "Pinning has occurred where no pin should be required.",
    "",
    "Please remove the use of this pinning function,",
    "or submit a bug that includes steps on how to reproduce this assert.",
    "",
});
const std::string kToLarger = Lines({
    "PINNING TO LARGER TYPE. PLEASE STOP AND EVALUATE.",
    "",
    "Pinning has occured where no pin should be required.",
    "",
    "Please remove the use of this pinning function,",
    "or submit a bug that includes steps on how to reproduce this assert.",
    "",
});

TEST(PinMisuseTest, IdenticalTypesAreExplainedAndPassUnchanged) {
  DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo};
  EXPECT_EQ(Pin<double>(Dev(), 5.0), 5.0);
  EXPECT_EQ(Pin<int16_t>(Dev(), int16_t{-7}), -7);
  // One report reaches the output as six separate pieces, the explanation being the last; two
  // reports make twelve.
  EXPECT_EQ(harness.Output().Pieces(),
            (Pieces{"DEBUGSTOP DSTOP", "(", "PinDev", ")", ": ", kIdentical, "DEBUGSTOP DSTOP", "(",
                    "PinDev", ")", ": ", kIdentical}));
  ASSERT_EQ(harness.Boxes().Shown().size(), 2u);
  EXPECT_EQ(harness.Boxes().Shown()[0].text, StopBoxText(kIdentical));
  EXPECT_EQ(harness.Boxes().Shown()[0].title, "DSTOP from PinDev");
  ASSERT_EQ(harness.Requests().size(), 2u);
  EXPECT_EQ(harness.Requests()[0].text, kIdentical);
}

TEST(PinMisuseTest, PinningToATypeThatHoldsEverySourceValueIsExplained) {
  DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo,
                       BoxAnswer::kNo};
  EXPECT_EQ(Pin<double>(Dev(), 3e38f), 3e38f);
  EXPECT_EQ(Pin<int64_t>(Dev(), int32_t{-9}), -9);
  EXPECT_EQ(Pin<int32_t>(Dev(), uint16_t{65535}), 65535);
  // Float's range covers int64_t although its significand does not hold each value. The result
  // keeps the source type, so max comes back unrounded.
  EXPECT_EQ(Pin<float>(Dev(), std::numeric_limits<int64_t>::max()),
            std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Pin<double>(Dev(), uint64_t{1}), 1u);
  const auto& shown = harness.Boxes().Shown();
  ASSERT_EQ(shown.size(), 5u);
  for (const auto& box : shown) {
    EXPECT_EQ(box.text, StopBoxText(kToLarger));
  }
}

TEST(PinMisuseTest, TypesBeyondEightBytesAreExplainedAndPassUnclamped) {
  // The size of long double depends on the platform; where it is no larger than the limit, these
  // calls would not reach the size report.
  if (sizeof(long double) <= kMaxPinSize) {
    GTEST_SKIP() << "long double has only " << sizeof(long double) << " bytes here";
  }
  DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
  EXPECT_EQ(Pin<int16_t>(Dev(), 1e6L), 1e6L) << "no clamp after the report";
  EXPECT_EQ(Pin<long double>(Dev(), 2.5), 2.5);
  EXPECT_EQ(Pin<long double>(Dev(), 1.5L), 1.5L) << "the size test comes before the type test";
  const auto& shown = harness.Boxes().Shown();
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& box : shown) {
    EXPECT_EQ(box.text, StopBoxText(kTooLarge));
  }
  EXPECT_EQ(std::count(kTooLarge.begin(), kTooLarge.end(), '\n'), 10);
}

} // namespace
