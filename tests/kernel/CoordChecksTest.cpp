// Tests of the checked comparisons: IsIllegal, AnglesEqual, the normalised
// values, unit lengths and orthonormal transforms. None has a budget.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "ReportText.h"
#include "kernel/KrCoordTypes.h"
#include "kernel/KrFloat.h"

namespace {

using platform::BoxAnswer;

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// All exponent bits are set and the mantissa is nonzero with its top bit clear, which makes a
// signalling NaN. It is built from its bits because arithmetic would turn it into a quiet one.
const double kSignallingNaN = std::bit_cast<double>(uint64_t{0x7FF0000000000001});

// These two texts are quoted from the checks' source, spacing and parentheses included, so a
// rewording of a check has to be repeated here.
const char kAngleCondition[] = "!::IsIllegal(angle1) && !::IsIllegal(angle2)";
const char kNormalizedCondition[] = "(IsANormalizedValue(n1) && IsANormalizedValue(n2))";

// Keeps the break switch off while it lives, so that a Retry breaks nowhere.
class BreakSwitchOff {
public:
  // SetDebugBreak hands back the previous setting, which the destructor restores. Copying is
  // disabled because a copy would restore it a second time.
  BreakSwitchOff() : fPrevious(SetDebugBreak(false)) {}
  ~BreakSwitchOff() { SetDebugBreak(fPrevious); }
  BreakSwitchOff(const BreakSwitchOff&) = delete;
  BreakSwitchOff& operator=(const BreakSwitchOff&) = delete;

private:
  bool fPrevious;
};

// Zeros, subnormals such as 1e-310 and the largest finite values are legal. Only an exponent with
// all bits set, an infinity or any NaN, is not.
TEST(IsIllegalTest, OnlyNaNsAndInfinitiesAreIllegal) {
  struct Case {
    double x;
    bool illegal;
  } const cases[] = {
      {0.0, false},     {-0.0, false},  {1e-310, false},   {-5e-324, false},
      {DBL_MIN, false}, {1e308, false}, {-DBL_MAX, false}, {kInf, true},
      {-kInf, true},    {kNaN, true},   {-kNaN, true},     {kSignallingNaN, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsIllegal(c.x), c.illegal) << c.x;
  }
}

TEST(AnglesEqualTest, FoldsEachAngleIntoOneTurn) {
  DebugHarness harness;
  struct Case {
    double a, b;
    bool equal;
  } const cases[] = {
      {0, kTwoPi, true},
      {-kPi / 2, 3 * kPi / 2, true},
      {0.1, 0.1 + 1e-7, false},
      {0.1, 0.1 + 5e-9, true},
      {kTwoPi - 5e-9, 0, true}, // within 1e-8 of a full turn: 0
      {kTwoPi - 2e-8, 0, false},
      {2 * kTwoPi, 0, true},
      {-kTwoPi, kTwoPi, true},
      {1.0 + 3 * kTwoPi, 1.0 - 5 * kTwoPi, true},
      {-0.5, kTwoPi - 0.5, true},
      {kPi, -kPi, true},
      {kPi, 0, false},
      {1.0 + 1000 * kTwoPi, 1.0, true}, // turn by turn
      {1.0 + 1100 * kTwoPi, 1.0, true}, // by a remainder
      {1.0 - 1100 * kTwoPi, 1.0, true},
  };
  // Both orders are tried because each argument is folded on its own. For example, -pi/2 becomes 3
  // pi/2. Near a full turn only angles within 1e-8 snap to 0: kTwoPi - 2e-8 stays near 6.28 and so
  // differs from 0, however close the directions are.
  for (const Case& c : cases) {
    EXPECT_EQ(AnglesEqual(c.a, c.b), c.equal) << c.a << " and " << c.b;
    EXPECT_EQ(AnglesEqual(c.b, c.a), c.equal) << c.b << " and " << c.a;
  }
  // Large and negative angles are ordinary input and must not cause a report.
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// Folding turn by turn would take 1.6e14 steps at 1e15 and never end where a
// turn no longer changes the value; each angle is folded promptly instead.
TEST(AnglesEqualTest, EveryFiniteMagnitudeFoldsPromptly) {
  // From about 1e17 on, adding or subtracting one turn is smaller than the spacing of doubles, so
  // these values need the remainder path.
  const double magnitudes[] = {1e15, 3.7e15, 1e17, 0x1p60, 1e300, DBL_MAX};
  for (const double magnitude : magnitudes) {
    for (const double angle : {magnitude, -magnitude}) {
      // fmod keeps the sign of its first argument, so a negative angle gives a remainder in
      // (-kTwoPi, 0] and needs one turn added to land in the same range as the folded angle.
      double folded = std::fmod(angle, kTwoPi); // exact
      if (folded < 0) {
        folded += kTwoPi;
      }
      EXPECT_TRUE(AnglesEqual(angle, folded)) << angle;
      // Guards against a fold that gives up on large values and calls everything equal.
      EXPECT_FALSE(AnglesEqual(angle, folded + 1e-6)) << angle;
    }
  }
}

TEST(AnglesEqualTest, AnIllegalAngleIsReportedAndNeverEqual) {
  // Needed for the kRetry answers below, which would otherwise break into the debugger.
  const BreakSwitchOff noBreak;
  struct Case {
    double a, b;
  } const cases[] = {{kNaN, 0}, {0, kNaN}, {kInf, kInf}, {-kInf, 0}, {0, kSignallingNaN}};
  for (const Case& c : cases) {
    for (const BoxAnswer answer : {BoxAnswer::kIgnore, BoxAnswer::kRetry}) {
      // A new harness for each answer starts with an empty box list, so the count of one holds per
      // call. It stays one for two infinities too, since a single check covers both angles.
      DebugHarness harness{answer};
      EXPECT_FALSE(AnglesEqual(c.a, c.b)) << c.a << " and " << c.b;
      ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
      EXPECT_THAT(harness.Boxes().Shown()[0].text,
                  IsFailedCheck("Kernel/KrCoordTypes.cpp", "KrAngles", kAngleCondition));
    }
  }
}

// The bounds belong to the range: 1.000001 passes and 1.0000011 does not. NaN fails because it
// compares false with both bounds.
TEST(NormalizedValueTest, TheRangeReachesOneMillionthBeyondOne) {
  struct Case {
    double n;
    bool normalized;
  } const cases[] = {
      {0.0, true},        {1.0, true},         {-1.0, true}, {1.000001, true}, {-1.000001, true},
      {1.0000011, false}, {-1.0000011, false}, {2.0, false}, {kNaN, false},    {kInf, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsANormalizedValue(c.n), c.normalized) << c.n;
  }
}

TEST(NormalizedValueTest, EqualWithinOneMillionthRelativeOrAbsoluteAgainstZero) {
  DebugHarness harness;
  struct Case {
    double a, b;
    bool equal;
  } const cases[] = {
      {0.0, 1e-6, true},         {0.0, 1.1e-6, false},     {-0.0, -9e-7, true}, {1e-7, 0.0, true},
      {0.5, 0.5 + 4e-7, true},   {0.5, 0.5 + 6e-7, false}, // absolute would pass, relative does not
      {1e-7, 2e-7, false},                                 // relative to 2e-7
      {-1.0, -1.0 + 9e-7, true}, {1.0, -1.0, false},       {1.0, 1.0, true},
  };
  // The difference is measured against the larger magnitude unless one value is zero. For 0.5 and
  // 0.5 + 6e-7 that gives about 1.2e-6, too much; for 4e-7 it gives 8e-7, which passes. So 1e-7
  // equals 0 but not 2e-7.
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizedValuesEqual(c.a, c.b), c.equal) << c.a << " and " << c.b;
    EXPECT_EQ(NormalizedValuesEqual(c.b, c.a), c.equal) << c.b << " and " << c.a;
  }
  EXPECT_TRUE(IsNearlyOne(1.0 + 9e-7));
  EXPECT_TRUE(IsNearlyOne(1.0 - 9e-7));
  EXPECT_FALSE(IsNearlyOne(1.0 - 1.1e-6));
  EXPECT_FALSE(IsNearlyOne(0.0));
  EXPECT_TRUE(harness.Boxes().Shown().empty()) << "values in the range report nothing";
}

TEST(NormalizedValueTest, ValuesOutsideTheRangeAreReportedAndStillCompared) {
  struct Case {
    double a, b;
    bool equal;
  } const cases[] = {
      {2.0, 2.0, true},        {2.0, 2.000001, true},        {2.0, 3.0, false},
      {1.0, 1.0000015, false}, {1.0000011, 1.0000011, true}, {kNaN, kNaN, false},
      {-5.0, 0.0, false},
  };
  for (const Case& c : cases) {
    // One answer is enough because both values are tested in a single condition: one value out of
    // range, as in 1.0 and 1.0000015, or two give one report.
    DebugHarness harness{BoxAnswer::kIgnore};
    // Ignoring the report lets the comparison go on as usual: 2.0 and 2.000001 differ by a
    // relative 5e-7 and are equal, while NaN never equals itself.
    EXPECT_EQ(NormalizedValuesEqual(c.a, c.b), c.equal) << c.a << " and " << c.b;
    ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << c.a << " and " << c.b;
    EXPECT_THAT(harness.Boxes().Shown()[0].text,
                IsFailedCheck("include/kernel/KrFloat.h", "KrChecks", kNormalizedCondition));
  }
}

TEST(UnitLengthTest, IsUnitLengthComparesTheSquaredLength) {
  DebugHarness harness;
  EXPECT_TRUE(WorldPoint3(0.6, 0.8, 0).IsUnitLength());
  EXPECT_TRUE(WorldPoint3(0, 0, -1).IsUnitLength());
  EXPECT_TRUE(WorldPoint3(1, 0, 1e-4).IsUnitLength()) << "squared: 1 + 1e-8";
  // Squared this is 0.998001, about 2e-3 short of one. It is still inside the normalised range, so
  // a vector that is too short gives false without a report.
  EXPECT_FALSE(WorldPoint3(0.999, 0, 0).IsUnitLength());
  EXPECT_FALSE(WorldPoint3(0, 0, 0).IsUnitLength());
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// The squared length 4 leaves the range of normalised values, so unlike a short vector a long one
// also raises the check of the comparison underneath.
TEST(UnitLengthTest, ALongVectorIsReported) {
  DebugHarness harness{BoxAnswer::kIgnore};
  EXPECT_FALSE(WorldPoint3(2, 0, 0).IsUnitLength());
  ASSERT_EQ(harness.Boxes().Shown().size(), 1u);
  EXPECT_THAT(harness.Boxes().Shown()[0].text,
              IsFailedCheck("include/kernel/KrFloat.h", "KrChecks", kNormalizedCondition));
}

// Builds a transform from its three direction rows. The large translation in row3 would upset the
// result if the orthonormal test ever looked at it.
WorldTransform Rows(const WorldPoint3& row0, const WorldPoint3& row1, const WorldPoint3& row2) {
  WorldTransform t;
  t.SetToIdentity();
  t.row0 = row0;
  t.row1 = row1;
  t.row2 = row2;
  t.row3.Set(100, -200, 300); // the translation plays no part
  return t;
}

TEST(OrthonormalTest, RotationsAndMirrorsAreOrthonormal) {
  DebugHarness harness;
  WorldTransform identity;
  identity.SetToIdentity();
  EXPECT_TRUE(identity.IsOrthonormal());
  // A rotation: both rows have squared length 0.64 + 0.36 = 1, and their dot product -0.48 + 0.48
  // is 0.
  EXPECT_TRUE(Rows({0.8, 0.6, 0}, {-0.6, 0.8, 0}, {0, 0, 1}).IsOrthonormal());
  EXPECT_TRUE(Rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0}).IsOrthonormal());
  EXPECT_TRUE(Rows({1, 0, 0}, {0, 1, 0}, {0, 0, -1}).IsOrthonormal()) << "mirrored";
  // Every row here has unit length, so only the test of the angles between rows can reject it. The
  // same holds for the skewed case, where the dot product is 0.6.
  EXPECT_FALSE(Rows({1, 0, 0}, {1, 0, 0}, {0, 0, 1}).IsOrthonormal()) << "two equal rows";
  EXPECT_FALSE(Rows({1, 0, 0}, {0.6, 0.8, 0}, {0, 0, 1}).IsOrthonormal()) << "skewed";
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

// Each case has one more good row in front, so that each of the three length tests is the first to
// fail once, with squared lengths 4, 9 and 16.
TEST(OrthonormalTest, StopsAtTheFirstRowThatIsNotUnitLength) {
  struct Case {
    WorldTransform t;
  } const cases[] = {
      {Rows({2, 0, 0}, {0, 3, 0}, {0, 0, 4})},
      {Rows({1, 0, 0}, {0, 3, 0}, {0, 0, 4})},
      {Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 4})},
  };
  for (const Case& c : cases) {
    // Only one answer is scripted, matching the single report expected before the test of the
    // transform gives up.
    DebugHarness harness{BoxAnswer::kIgnore};
    EXPECT_FALSE(c.t.IsOrthonormal());
    EXPECT_EQ(harness.Boxes().Shown().size(), 1u) << "one report: the later rows are not tested";
  }
}

} // namespace
