// Tests of the distance between doubles in ulps: steps across zero, to the
// infinities and between binades, and what counts as the same number.
#include "hostsim/compare/UlpDistance.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(UlpDistance, CountsTheDoublesFromOneToTheOther) {
  const double aboveOne = std::nextafter(1.0, 2.0);
  struct Case {
    double a;
    double b;
    uint64_t steps;
  } const cases[] = {
      {1, 1, 0},
      {1, aboveOne, 1},
      {aboveOne, 1, 1},
      {1, 1 + 4 * DBL_EPSILON, 4},
      {std::nextafter(1.0, 0.0), aboveOne, 2}, // across a binade's edge
      {1, 2, 1ULL << 52},
      {-1, -aboveOne, 1},
      {0.0, -0.0, 1},
      {-DBL_TRUE_MIN, DBL_TRUE_MIN, 3}, // through -0 and +0
      {DBL_MAX, kInf, 1},
      {-kInf, -DBL_MAX, 1},
      {-kInf, kInf, 0xFFE0000000000001ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UlpDistance(c.a, c.b), c.steps) << c.a << " to " << c.b;
  }
}

TEST(UlpDistance, HasNoneForANaN) {
  EXPECT_EQ(UlpDistance(kNaN, 1), std::nullopt);
  EXPECT_EQ(UlpDistance(0, -kNaN), std::nullopt);
  EXPECT_EQ(UlpDistance(kNaN, kNaN), std::nullopt);
}

TEST(NumbersAgree, AreTheSameDoubleOrWithinTheTolerance) {
  const double aboveOne = std::nextafter(1.0, 2.0);
  struct Case {
    double a;
    double b;
    uint64_t ulps;
    bool agree;
  } const cases[] = {
      {1, 1, 0, true},        {1, aboveOne, 0, false},
      {1, aboveOne, 1, true}, {1, 1 + 4 * DBL_EPSILON, 3, false},
      {0.0, -0.0, 0, false},  {0.0, -0.0, 1, true},
      {kInf, kInf, 0, true},  {kInf, DBL_MAX, 0, false},
      {kNaN, kNaN, 0, true},  {kNaN, -kNaN, 0, true},
      {kNaN, 1, 1000, false}, {kInf, kNaN, 1000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumbersAgree(c.a, c.b, c.ulps), c.agree)
        << c.a << " and " << c.b << " within " << c.ulps;
  }
}

} // namespace
