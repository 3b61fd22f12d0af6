// Tests of the double helpers: classification, the overflow reports (their
// budgets last for the whole process, so those tests run in fresh
// processes), the decimal helpers and PinToFloat.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FreshProcess.h"
#include "ReportText.h"
#include "kernel/KrFloat.h"

namespace {

using platform::BoxAnswer;
using Pieces = std::vector<std::string>;

// A quiet NaN, with the top fraction bit set, so it belongs to kFloatQNaN. The signalling cases
// have to be built from their bits below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

double FromBits(uint64_t bits) {
  return std::bit_cast<double>(bits);
}

// The class follows from the bits: a NaN with its top fraction bit set is quiet and one with it
// clear is signalling, so 0xFFF7FFFFFFFFFFFF is signalling although its other 51 fraction bits are
// set. The denormal cases include both ends of the range: the smallest, and the neighbour of
// DBL_MIN toward zero.
TEST(FloatClassTest, MapsEveryClass) {
  struct Case {
    double x;
    int32_t expected;
  } const cases[] = {
      {0.0, kFloatZero},
      {-0.0, kFloatZero},
      {1.0, kFloatNormal},
      {-DBL_MAX, kFloatNormal},
      {DBL_MIN, kFloatNormal},
      {kDenormMin, kFloatDenormal},
      {-DBL_MIN / 2, kFloatDenormal},
      {std::nextafter(DBL_MIN, 0.0), kFloatDenormal},
      {kInf, kFloatInfinite},
      {-kInf, kFloatInfinite},
      {kNaN, kFloatQNaN},
      {FromBits(0xFFF8000000000000), kFloatQNaN},
      {FromBits(0x7FFFFFFFFFFFFFFF), kFloatQNaN},
      {FromBits(0x7FF0000000000001), kFloatSNaN},
      {FromBits(0xFFF7FFFFFFFFFFFF), kFloatSNaN},
  };
  for (const Case& c : cases) {
    // The bits are printed because a decimal print would not tell one NaN from another.
    EXPECT_EQ(FloatClass(c.x), c.expected) << std::hex << std::bit_cast<uint64_t>(c.x);
  }
  // These two pin the numeric values of the constants, which the table above, comparing by name,
  // would not notice changing.
  EXPECT_EQ(kFloatSNaN, 0);
  EXPECT_EQ(kFloatDenormal, 5);
}

// The stop of an overflow report: the developer owner's name, the message.
Pieces OverflowOutput(const std::string& message) {
  // The output is compared piece by piece, so a stop written in the same words but split
  // differently fails these tests.
  return {"DEBUGSTOP DSTOP", "(", "KrChecks", ")", ": ", message};
}

TEST(OverflowReportDeathTest, Num2ShortReportsWithinItsFirstThreeCalls) {
  ExpectInFreshProcess([] {
    {
      // Both harnesses live in one child process and draw on the same budget: this scope makes the
      // first call, the next one makes the second and third. The later 1e9 and -40000.0 would
      // overflow but come too late to be reported.
      DebugHarness harness{BoxAnswer::kNo};
      CheckNum2Short(40000.0);
      EXPECT_EQ(harness.Output().Pieces(), OverflowOutput("Num2Short overflow: 40000.000000\n"));
      ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
      EXPECT_EQ(harness.Boxes().Shown()[0].text, StopBoxText("Num2Short overflow: 40000.000000\n"));
    }
    {
      DebugHarness harness;
      CheckNum2Short(32767.0);
      CheckNum2Short(kNaN); // the third call: silent, and the budget is spent
      CheckNum2Short(1e9);
      CheckNum2Short(-40000.0);
      EXPECT_TRUE(harness.Output().Pieces().empty());
    }
  });
}

TEST(OverflowReportDeathTest, Num2ShortCountsNegativeMagnitudes) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo};
    // The magnitude is what is compared with 32767, so -32768.0 is reported although a 16-bit
    // integer can hold it. The silent -32767.0 still uses up the second call, and -inf is the
    // third and last that can report.
    CheckNum2Short(-32768.0);
    CheckNum2Short(-32767.0);
    CheckNum2Short(-kInf);
    ASSERT_EQ(harness.Boxes().Shown().size(), 2u);
    EXPECT_EQ(harness.Boxes().Shown()[0].text, StopBoxText("Num2Short overflow: -32768.000000\n"));
    EXPECT_EQ(harness.Boxes().Shown()[1].text, StopBoxText("Num2Short overflow: -inf\n"));
  });
}

TEST(OverflowReportDeathTest, DoubleToLongReportsWithinItsFirstThreeCalls) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
    // If the two checks shared one budget, 2147483648.0 below would be the fourth call and stay
    // silent, and the third box would be missing.
    CheckNum2Short(1e9); // a budget of its own
    CheckDoubleToLong(-3e9);
    // The largest 32-bit integer is still in range: nothing is reported, but the call counts
    // toward the three.
    CheckDoubleToLong(2147483647.0);
    CheckDoubleToLong(2147483648.0);
    CheckDoubleToLong(1e12); // the fourth call: silent
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, StopBoxText("Num2Short overflow: 1000000000.000000\n"));
    EXPECT_EQ(shown[1].text, StopBoxText("DoubleToLong overflow: -3000000000.000000\n"));
    EXPECT_EQ(shown[2].text, StopBoxText("DoubleToLong overflow: 2147483648.000000\n"));
    Pieces expected;
    for (const char* message :
         {"Num2Short overflow: 1000000000.000000\n", "DoubleToLong overflow: -3000000000.000000\n",
          "DoubleToLong overflow: 2147483648.000000\n"}) {
      const Pieces stop = OverflowOutput(message);
      expected.insert(expected.end(), stop.begin(), stop.end());
    }
    EXPECT_EQ(harness.Output().Pieces(), expected);
  });
}

// The power is ten to the number of digits: 123.0 has 3 and gives 1000. Both results stop growing
// at 1e15, and infinities and NaN share that last row of 16 digits and 1e16. The double just below
// 1.0 must still count as having no integer digits.
TEST(DecimalHelpersTest, IntegerDigitsAndThePowerOfTenAbove) {
  struct Case {
    double x;
    int16_t digits;
    double power;
  } const cases[] = {
      {0.0, 0, 1},      {-0.0, 0, 1},     {0.5, 0, 1},       {std::nextafter(1.0, 0.0), 0, 1},
      {1.0, 1, 10},     {9.99, 1, 10},    {-9.99, 1, 10},    {10.0, 2, 100},
      {-10.0, 2, 100},  {123.0, 3, 1e3},  {1e14, 15, 1e15},  {999999999999999.0, 15, 1e15},
      {1e15, 16, 1e16}, {5e15, 16, 1e16}, {1e300, 16, 1e16}, {kInf, 16, 1e16},
      {kNaN, 16, 1e16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerDigits(c.x), c.digits) << c.x;
    EXPECT_EQ(PowerOfTenAbove(c.x), c.power) << c.x;
  }
}

// The digits of the integer part of |x| as the C library prints them.
int16_t PrintedDigits(double x) {
  // Room for DBL_MAX, whose integer part has 309 digits.
  char text[400];
  // Truncation has to come before printing, since %.0f rounds: 9.99 would print as 10 and count
  // two digits instead of one. Taking the magnitude keeps a minus sign out of the length.
  const int length = std::snprintf(text, sizeof text, "%.0f", std::trunc(std::fabs(x)));
  return static_cast<int16_t>(length == 1 && text[0] == '0' ? 0 : length);
}

// Unlike IntegerDigits, this count does not stop at 16 (1e22 has 23 digits), and it gives 0 for
// infinities and NaN.
TEST(DecimalHelpersTest, IntegerDigitCountCountsAtEveryMagnitude) {
  struct Case {
    double x;
    int16_t count;
  } const cases[] = {
      {0.5, 0},    {9.99, 1},  {-12345.6, 5}, {1e15, 16}, {2e15, 16}, {1e16, 17},
      {-1e16, 17}, {1e22, 23}, {kInf, 0},     {-kInf, 0}, {kNaN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerDigitCount(c.x), c.count) << c.x;
  }
}

TEST(DecimalHelpersTest, IntegerDigitCountMatchesThePrintedDigits) {
  std::vector<double> values;
  // Around every power of ten from 1e15 on: a few doubles either side.
  for (int k = 15; k <= 308; ++k) {
    // The nearest double to a power of ten may lie below it: 1e23 is stored as a little less and
    // has 23 digits, not 24. The expected count is therefore taken from the printed digits and not
    // from k.
    const double power = std::stod("1e" + std::to_string(k));
    double below = power;
    double above = power;
    for (int step = 0; step < 4; ++step) {
      values.push_back(below);
      values.push_back(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kInf);
    }
  }
  values.push_back(DBL_MAX);
  values.push_back(9007199254740993.0); // 2^53 + 1 rounds to 2^53
  values.push_back(9999999999999998.0);
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(20240607);
  for (int i = 0; i < 2000; ++i) {
    // A random significand at a random exponent from 2^49 to 2^1023.
    const uint64_t exponent = 1072 + random() % 974;
    // The exponent field is at most 1072 + 973 = 2045, so no infinity or NaN arises, and the shift
    // by 12 leaves 52 bits, which cannot spill into the exponent.
    values.push_back(FromBits((exponent << 52) | (random() >> 12)));
  }
  for (const double x : values) {
    EXPECT_EQ(IntegerDigitCount(x), PrintedDigits(x)) << std::hexfloat << x;
    EXPECT_EQ(IntegerDigitCount(-x), PrintedDigits(x)) << std::hexfloat << -x;
  }
}

TEST(DecimalHelpersTest, SplitFractionSnapsWithinTheScaledTolerance) {
  struct Case {
    double x, tol;
    double fraction, whole;
  } const cases[] = {
      {2.9999999, 1e-6, 0.0, 3.0}, // t = 1e-6 * 10
      {2.5, 1e-6, 0.5, 2.0},
      {-2.5, 1e-6, -0.5, -2.0},
      {3.0000001, 1e-6, 0.0, 3.0},
      {0.0000001, 1e-6, 0.0, 0.0},   // t = 1e-6 * 1
      {0.9999995, 1e-6, 0.0, 1.0},   // 5e-7 from 1, within t
      {0.99999, 1e-6, 0.99999, 0.0}, // 1e-5 from 1, beyond t
      {-0.0000001, 1e-6, 0.0, -0.0},
      {123456.7, 1e-6, 0.0, 123456.0}, // t = 1e-6 * 1e6: everything snaps to 0
      {123456.75, 1e-7, 0.75, 123456.0},
      {1e15 + 0.5, 1e-6, 0.0, 1e15}, // from 1e15 on, never a fraction
      {-3e300, 1e-6, 0.0, -3e300},
  };
  for (const Case& c : cases) {
    // A value that no case expects, so a whole part left unwritten shows up.
    double whole = 42.0;
    const double fraction = SplitFraction(c.x, &whole, c.tol);
    EXPECT_EQ(fraction, c.fraction) << c.x;
    EXPECT_EQ(whole, c.whole) << c.x;
    // Equality treats -0.0 and 0.0 as the same, so the sign of the whole part needs a check of its
    // own.
    EXPECT_EQ(std::signbit(whole), std::signbit(c.whole)) << c.x;
  }
}

TEST(DecimalHelpersTest, SplitFractionDoesNotSnapNegativeFractionsTowardMinusOne) {
  // The fraction is about 1e-7 from -1, well within the scaled tolerance of 1e-5, yet it stays.
  // The positive counterpart in the table above becomes 3.0 with no fraction.
  double whole = 0.0;
  const double fraction = SplitFraction(-2.9999999, &whole, 1e-6);
  // Written as a sum because the comparison is exact and the literal -0.9999999 need not be the
  // same double.
  EXPECT_EQ(fraction, -2.9999999 + 2.0);
  EXPECT_EQ(whole, -2.0);

  // For an infinity or a NaN the whole part takes x itself and the fraction is a plain 0, not the
  // NaN that subtracting infinity from itself would give.
  EXPECT_EQ(SplitFraction(kInf, &whole, 1e-6), 0.0);
  EXPECT_EQ(whole, kInf);
  EXPECT_EQ(SplitFraction(kNaN, &whole, 1e-6), 0.0);
  EXPECT_TRUE(std::isnan(whole));
}

TEST(PinToFloatTest, ValuesInTheFloatRangePassWithoutAReport) {
  DebugHarness harness;
  const double values[] = {1.5, 0.1, -0.1, 0.0, -0.0, FLT_MAX, -FLT_MAX, 1e-50, kDenormMin};
  for (const double x : values) {
    const float pinned = PinToFloat(x);
    // Comparing bits also catches a lost sign on -0.0. The tiny 1e-50 and kDenormMin become 0.0f
    // here, which is not reported either.
    EXPECT_EQ(std::bit_cast<uint32_t>(pinned), std::bit_cast<uint32_t>(static_cast<float>(x))) << x;
  }
  EXPECT_TRUE(harness.Boxes().Shown().empty()) << "rounding to a float is not reported";
}

TEST(PinToFloatTest, ClampedValuesAndNaNsAreReported) {
  struct Case {
    double x;
    float expected;
  } const cases[] = {
      {1e39, FLT_MAX},
      {-1e39, -FLT_MAX},
      {std::nextafter(static_cast<double>(FLT_MAX), kInf), FLT_MAX},
      {kInf, FLT_MAX},
      {-kInf, -FLT_MAX},
      {DBL_MAX, FLT_MAX},
      {kNaN, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh harness, so exactly one box is expected per value. The neighbour just
    // above FLT_MAX would round to FLT_MAX in a plain cast, but it counts as clamped. A NaN passes
    // through unchanged and is reported because it never equals itself.
    DebugHarness harness{BoxAnswer::kIgnore};
    const float pinned = PinToFloat(c.x);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(pinned));
    } else {
      EXPECT_EQ(pinned, c.expected) << c.x;
    }
    ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << c.x;
    EXPECT_THAT(harness.Boxes().Shown()[0].text,
                IsFailedCheck("Kernel/KrFloat.cpp", "KrChecks", "(pinnedDouble == dblVal)"));
  }
  // Pins the limit as a double, the form in which values are compared with it.
  EXPECT_EQ(static_cast<double>(FLT_MAX), 3.4028234663852886e38);
}

// The header of the double helpers offers the extended conversions too.
TEST(ExtendedConversionsTest, ComeWithTheDoubleHelpers) {
  // -2.5 is -1.25 times 2^1: the exponent is 16383 + 1 = 0x4000, the sign bit makes it 0xC000, and
  // 1.25 times 2^63 is the significand 0xA000000000000000.
  const double d = -2.5;
  Extended80 e{};
  dtox80(&d, &e);
  EXPECT_EQ(e.Significand(), 0xA000000000000000u);
  EXPECT_EQ(e.SignExponent(), 0xC000u);
  SwapExtended80(&e);
  EXPECT_EQ(e.bytes[0], 0xC0u);
  // The swap has to be undone first, as x80tod reads the order that dtox80 wrote.
  SwapExtended80(&e);
  EXPECT_EQ(x80tod(&e), d);
}

} // namespace
