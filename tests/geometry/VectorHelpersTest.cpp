// tests/geometry/VectorHelpersTest.cpp
#include "geometry/VectorHelpers.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"

namespace {

// Checks the vector helpers against worked values and against each other: direction codes and
// angles, folding of degrees, angles between vectors, projections, weighted points and distances.
// Results that carry rounding are compared through the CloseTo predicates or an explicit
// tolerance, the others exactly. The tests share no state, and the triangle centroid is the one
// helper here that is handed a host entry.
constexpr double kPi = std::numbers::pi;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One vector with its expected direction code, its raw angle as the arctangent of y / x, within a
// quarter turn of 0, and its full angle in [0, 2 pi). For (-1, -1) the raw angle is pi/4, the same
// as for (1, 1); code 3 tells them apart, and half a turn more gives 5 pi/4.
struct DirectionCase {
  WorldPoint v;
  int16_t code;
  double raw;
  double angle;
};

TEST(VectorHelpersTest, DirectionsOfEveryClass) {
  // Components of 1e-14 count as zero, so that vector has no direction (code -1, angle 0), while
  // an x of -1e-13 still puts the last case in quadrant 2 rather than on the vertical axis.
  const DirectionCase cases[] = {
      {{0, 0}, -1, 0, 0},
      {{1e-14, -1e-14}, -1, 0, 0},
      {{0, 2}, 90, kPi / 2, kPi / 2},
      {{0, -2}, -90, -kPi / 2, 3 * kPi / 2},
      {{0, -1}, -90, -kPi / 2, 4.71238898038469},
      {{1, 0}, 0, 0, 0},
      {{-1, 0}, 180, -0.0, kPi},
      {{1, 1}, 1, kPi / 4, kPi / 4},
      {{-1, 1}, 2, -kPi / 4, 3 * kPi / 4},
      {{-1, -1}, 3, kPi / 4, 5 * kPi / 4},
      {{1, -1}, 4, -kPi / 4, 7 * kPi / 4},
      {{-1e-13, 3}, 2, std::atan(3 / -1e-13), std::atan(3 / -1e-13) + kPi},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ")");
    EXPECT_EQ(VectorDirectionCode(c.v), c.code);
    EXPECT_PRED2(CloseTo, VectorAngleRaw(c.v), c.raw);
    EXPECT_PRED2(CloseTo, VectorAngle(c.v), c.angle);
    EXPECT_GE(VectorAngle(c.v), 0.0);
    EXPECT_LT(VectorAngle(c.v), 2 * kPi);
  }
}

TEST(VectorHelpersTest, AnglesRoundTripThroughUnitVectors) {
  // The step of 7.5 is exact in binary, so the loop lands on 90, 180 and 270, where a cosine or
  // sine that rounds to about 1e-16 must still be taken as zero.
  for (double degrees = 0; degrees < 360; degrees += 7.5) {
    SCOPED_TRACE(degrees);
    const WorldPoint u = UnitFromDegrees(degrees);
    EXPECT_PRED2(CloseTo, u.Length(), 1.0);
    EXPECT_PRED2(SameCloseTo, UnitFromRadians(degrees * kDegreesToRadians), u);
    EXPECT_NEAR(VectorAngle(u) * kRadiansToDegrees, degrees, 1e-12);
  }
}

TEST(VectorHelpersTest, FoldDegreesStaysWithinOneTurn) {
  // Both ends of the range occur: 0 and 720 fold to 360, but -360 folds to 0. Otherwise whole
  // turns are added or removed, as in -725 + 3 * 360 = 355.
  const struct {
    double in;
    double out;
  } cases[] = {{-90, 270},  {0, 360}, {360, 360},  {-360, 0},        {45, 45},         {720, 360},
               {-450, 270}, {725, 5}, {-725, 355}, {kInfinity, 360}, {-kInfinity, 360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FoldDegrees(c.in), c.out);
  }
  for (const double huge : {1e300, -1e300, 3.6e7 + 0.5}) {
    EXPECT_GE(FoldDegrees(huge), 0.0);
    EXPECT_LE(FoldDegrees(huge), 360.0);
  }
  EXPECT_TRUE(std::isnan(FoldDegrees(std::nan(""))));
}

TEST(VectorHelpersTest, AngleBetweenVectorsIsNeverNaN) {
  // Normalising such vectors can give a dot product a rounding above 1.
  for (double t = 0.01; t < 100; t *= 1.37) {
    const WorldPoint v(t, 3 * t + 0.1);
    SCOPED_TRACE(t);
    // Within the rounding of the cosine: acos(1 - 1 ulp) is about 1.5e-8.
    EXPECT_LT(AngleBetweenVectors(v, v * 7.0), 3e-8);
    EXPECT_GT(AngleBetweenVectors(v, -v), kPi - 3e-8);
  }
  EXPECT_PRED2(CloseTo, AngleBetweenVectorsDegrees({1, 0}, {0, 5}), 90.0);
  // The smaller way round counts: 20 across zero, not 340.
  EXPECT_PRED2(CloseTo, AngleBetweenDirections(350, 10), 20.0);
  EXPECT_PRED2(CloseTo, AngleBetweenDirections(-90, 90), 180.0);
}

TEST(VectorHelpersTest, Projections) {
  EXPECT_EQ(ScalarProjection({3, 4}, {2, 0}), 3.0);
  EXPECT_EQ(ScalarProjection({3, 4}, {0, 0}), 0.0);
  // The scalar projection is -4 along the unit vector (0, -1); the two signs cancel to give (0,
  // 4).
  EXPECT_PRED2(SameCloseTo, VectorProjection({3, 4}, {0, -2}), WorldPoint(0, 4));
  EXPECT_PRED2(SameCloseTo, VectorProjection({3, 4}, {0, 0}), WorldPoint(0, 0));
  EXPECT_PRED2(SameCloseTo, NormalProjection({3, 4}, {2, 0}), WorldPoint(0, 4));
  // Without a direction the normal part is zero too, not the whole vector, so the sum below holds
  // only for a nonzero b.
  EXPECT_PRED2(SameCloseTo, NormalProjection({3, 4}, {0, 0}), WorldPoint(0, 0));
  // The two projections add up to the vector.
  const WorldPoint a(2.5, -7), b(-1, 3);
  EXPECT_PRED2(SameCloseTo, VectorProjection(a, b) + NormalProjection(a, b), a);
  EXPECT_PRED2(SameCloseTo, ScaledAlong({0, -4}, 3), WorldPoint(0, -3));
  EXPECT_PRED2(SameCloseTo, ScaledVector(3, {1, -2}), WorldPoint(3, -6));
}

TEST(VectorHelpersTest, WeightedPoints) {
  EXPECT_PRED2(SameCloseTo, WeightedPoint(1, {0, 0}, 3, {4, 0}), WorldPoint(3, 0));
  EXPECT_PRED2(SameCloseTo, WeightedPoint(2, {0, 0}, 2, {4, 2}), WorldPoint(2, 1));
  EXPECT_PRED2(SameCloseTo, WeightedPoint(0, {1, 1}, 0, {3, 1}), WorldPoint(2, 1));
  EXPECT_PRED2(SameCloseTo, WeightedPoint(1, {5, 5}, 9, {5, 5}), WorldPoint(5, 5));
  // Weights that sum to 0 have no centre of mass: the midpoint, not an
  // infinite point.
  EXPECT_PRED2(SameCloseTo, WeightedPoint(-1, {0, 0}, 1, {4, 0}), WorldPoint(2, 0));
}

TEST(VectorHelpersTest, MeasuresOfPoints) {
  EXPECT_EQ(Square(-3), 9.0);
  EXPECT_PRED2(SameCloseTo, Midpoint({1, 2}, {3, -6}), WorldPoint(2, -2));
  // Distances run from the first point only: 5, 1 and 6. The pair (3, 4) and (-6, 0) lies further
  // apart, about 9.8, and does not count.
  EXPECT_EQ(MaxDistance({0, 0}, {3, 4}, {0, 1}, {-6, 0}), 6.0);
  EXPECT_EQ(MaxDistance({0, 0}, {0, 7}, {0, 1}, {-6, 0}), 7.0);
}

TEST(VectorHelpersTest, TriangleCentroidCrossesTheMedians) {
  FakeDrawing drawing;
  EXPECT_PRED2(SameCloseTo, TriangleCentroid(drawing.Entry(), {0, 0}, {6, 0}, {0, 9}),
               WorldPoint(2, 3));
  EXPECT_PRED2(SameCloseTo, TriangleCentroid(drawing.Entry(), {-1, 4}, {5, 1}, {2, -2}),
               WorldPoint(2, 1));
  // Without the host's routine: the untouched start value.
  FakeHost bare;
  EXPECT_PRED2(SameCloseTo, TriangleCentroid(bare.Entry(), {0, 0}, {6, 0}, {0, 9}),
               WorldPoint(0, 0));
}

} // namespace
