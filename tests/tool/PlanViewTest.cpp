// Tests of the axis-aligned matrix test behind the plan-view test.
#include "tool/PlanView.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Fills the three rows that take part in the test. The last row gets a huge value, a negative one
// and a NaN, so a check that read it would fail the aligned cases.
WorldTransform WithRows(WorldPoint3 row0, WorldPoint3 row1, WorldPoint3 row2) {
  WorldTransform m;
  m.row0 = row0;
  m.row1 = row1;
  m.row2 = row2;
  m.row3 = WorldPoint3(1e9, -7, std::nan("")); // never read
  return m;
}

TEST(IsAxisAlignedMatrix, SignedUnitAxesPassAndNothingElse) {
  // About 0.707: the absolute values of the first row add up to about 1.414, while the signed
  // second row adds up to 0.
  const double c = std::cos(kHalfPi / 2);
  // The smallest double above 1. Its case must fail, so the comparison with 1 has to stay exact,
  // without a tolerance.
  const double step = std::nextafter(1.0, 2.0);
  struct Case {
    const char* name;
    WorldTransform m;
    bool aligned;
  } const cases[] = {
      {"identity", WithRows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), true},
      {"quarter turn", WithRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), true},
      {"mirrored", WithRows({-1, 0, 0}, {0, 0, -1}, {0, 1, 0}), true},
      {"45 degrees about z", WithRows({c, c, 0}, {-c, c, 0}, {0, 0, 1}), false},
      {"one step above 1", WithRows({step, 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"scaled", WithRows({2, 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"nan", WithRows({std::nan(""), 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
      // (0.5 + 0.25) + 0.25 is exactly 1.0: the sums, not the axes, decide.
      {"sum of parts", WithRows({0.5, 0.25, 0.25}, {0, 1, 0}, {0, 0, 1}), true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(IsAxisAlignedMatrix(k.m), k.aligned) << k.name;
  }
}

} // namespace
