/*
 * Pins down the coordinate types and helpers: memory layout, constants, tolerant comparisons,
 * vector arithmetic, identity transforms and byte swapping. Expected values are compared exactly,
 * either by value through the point matchers or bit for bit through Bits and BytesOf where
 * equality of doubles would hide a difference. Transforms and matrices start from NaN garbage, so
 * a value left unset is noticed. The swap tests take each record through two swaps and compare raw
 * bytes after both. No state is shared between tests, so they can run in any order.
 */
#include "kernel/KrCoordTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// NaN is unequal to everything, itself included, so tests check for it with isnan rather than
// through the matchers.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Comparing bits tells 0.0 from -0.0 and lets identical NaNs count as equal, neither of which ==
// does.
uint64_t Bits(double d) {
  return std::bit_cast<uint64_t>(d);
}

// Copies the object representation, so T must be trivially copyable. Padding would be compared
// too, which is harmless only while the records consist of doubles alone.
template <typename T> std::array<unsigned char, sizeof(T)> BytesOf(const T& value) {
  std::array<unsigned char, sizeof(T)> bytes;
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// The bytes of d as big-endian data, most significant byte first.
std::array<unsigned char, 8> BigEndianBytes(double d) {
  std::array<unsigned char, 8> bytes;
  for (int i = 0; i < 8; ++i) {
    // For i = 0 the shift is 56, which brings the top byte down; for i = 7 it is 0. The cast drops
    // the higher bits, so 1.0 gives 3F F0 and six zero bytes. Working on the value makes the
    // result independent of the machine's byte order.
    bytes[i] = static_cast<unsigned char>(Bits(d) >> (56 - 8 * i));
  }
  return bytes;
}

// The point matchers use ==, without a tolerance: -0.0 matches 0.0, and a NaN component never
// matches. Expected results must therefore be exact doubles.
MATCHER_P2(PointIs, x, y, "") {
  return arg.x == x && arg.y == y;
}
MATCHER_P3(Point3Is, x, y, z, "") {
  return arg.x == x && arg.y == y && arg.z == z;
}

TEST(WorldPointTest, TakesXThenYAndStoresYFirst) {
  WorldPoint p(3, 4);
  std::array<unsigned char, 16> expected;
  // The second constructor argument, y, is expected in the first 8 bytes and x in the next 8. Code
  // that reads or writes points as raw data depends on this order, which is the reverse of
  // WorldPoint3's x-first layout.
  std::memcpy(expected.data(), BytesOf(4.0).data(), 8);
  std::memcpy(expected.data() + 8, BytesOf(3.0).data(), 8);
  EXPECT_EQ(BytesOf(p), expected);
  EXPECT_EQ(p.Length(), 5.0);

  // Set has the same argument order as the constructor; the exchanged values would expose a Set
  // that stores x first.
  p.Set(4, 3);
  std::memcpy(expected.data(), BytesOf(3.0).data(), 8);
  std::memcpy(expected.data() + 8, BytesOf(4.0).data(), 8);
  EXPECT_EQ(BytesOf(p), expected);
}

TEST(WorldPoint3Test, TakesAndStoresXYZInOrder) {
  WorldPoint3 p(1, 2, 3);
  std::array<unsigned char, 24> expected;
  std::memcpy(expected.data(), BytesOf(1.0).data(), 8);
  std::memcpy(expected.data() + 8, BytesOf(2.0).data(), 8);
  std::memcpy(expected.data() + 16, BytesOf(3.0).data(), 8);
  EXPECT_EQ(BytesOf(p), expected);

  p.Set(6, 5, 4);
  EXPECT_THAT(p, Point3Is(6, 5, 4));
}

TEST(CoordConstantsTest, HoldTheTableValuesBitForBit) {
  struct Case {
    const char* name;
    double value;
    double expected;
  };
  const Case cases[] = {
      {"kMaxLegalWorldCoord", kMaxLegalWorldCoord, 1e100},
      {"kRadiansToDegrees", kRadiansToDegrees, 57.29577951308232},
      {"kDegreesToRadians", kDegreesToRadians, 0.017453292519943295},
      {"kHalfPi", kHalfPi, 1.5707963267948966},
      {"kThreeHalfPi", kThreeHalfPi, 4.71238898038469},
      {"kTwoPi", kTwoPi, 6.283185307179586},
      {"kInchesPerMM", kInchesPerMM, 0.03937007874015748},
      {"kSqMMPerSqInch", kSqMMPerSqInch, 645.16},
      {"kUnitFactor254000", kUnitFactor254000, 9.999999999999999e-05},
      {"kNearlyEqualEpsilon", kNearlyEqualEpsilon, 1e-13},
      {"kLooseEpsilon", kLooseEpsilon, 1.0000000000000001e-11},
  };
  for (const Case& c : cases) {
    // A difference in the last bit fails. kUnitFactor254000, for instance, must be
    // 9.999999999999999e-05 and not the neighbouring 1e-4.
    EXPECT_EQ(Bits(c.value), Bits(c.expected)) << c.name;
  }
}

TEST(NearlyEqualTest, FollowsTheAbsoluteAndRelativeBranches) {
  struct Case {
    double a;
    double b;
    double tol;
    bool expected;
  };
  const double eps = kNearlyEqualEpsilon;
  // NearlyEqual tests the absolute difference when either value is tiny, otherwise the relative
  // one. For 1e6 and 1e6 + 1e-8 the relative difference is about 1e-14, which passes; for 1.0 and
  // 1.0 + 1e-12 it is 1e-12, which fails. The last boundary makes the function asymmetric: (2e-13,
  // 1e-13) passes with an absolute 1e-13, while (1e-13, 2e-13) fails with a relative 0.5, so
  // exchanging arguments can change a result.
  const Case cases[] = {
      {1e-14, 0.0, eps, true},
      {0.0, 1e-14, eps, true},
      {1.0, 1.0 + 1e-12, eps, false},
      {1e6, 1e6 + 1e-8, eps, true}, // relative: an absolute test would fail
      {-1.0, 1.0, eps, false},
      // |a| < 1e-13 is strict, |b| <= 1e-13 is not: 1e-13 as a chooses the
      // relative test, as b the absolute one.
      {2e-13, 1e-13, eps, true},
      {1e-13, 2e-13, eps, false},
      {9e-14, 1.5e-13, eps, true},
      {1e-13, 1.9e-13, eps, false},
      // An explicit tolerance replaces the absolute and the relative bound,
      // but the tiny-value threshold stays 1e-13.
      {1.0, 1.001, 1e-2, true},
      {1.0, 1.001, 1e-4, false},
      {0.5, 0.0, 0.6, true},
      {5e-13, 1e-12, 1e-12, false},
      {kNaN, kNaN, eps, false},
      {kNaN, 0.0, eps, false},
      {0.0, kNaN, eps, false},
      {1.0, kNaN, 1e300, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearlyEqual(c.a, c.b, c.tol), c.expected)
        << "NearlyEqual(" << c.a << ", " << c.b << ", " << c.tol << ")";
  }
  // Without a tolerance argument the results agree with those for kNearlyEqualEpsilon above.
  EXPECT_TRUE(NearlyEqual(1e6, 1e6 + 1e-8));
  EXPECT_FALSE(NearlyEqual(1.0, 1.0 + 1e-12));
}

TEST(NearlyEqualTest, IsNearlyZeroUpToAndIncluding1e13) {
  struct Case {
    double x;
    bool expected;
  };
  // The next double above 1e-13 already fails, which fixes the bound as inclusive. NaN counts as
  // not zero.
  const Case cases[] = {
      {0.0, true},
      {-0.0, true},
      {1e-13, true},
      {-1e-13, true},
      {std::nextafter(1e-13, 1.0), false},
      {-2e-13, false},
      {kNaN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNearlyZero(c.x), c.expected) << "IsNearlyZero(" << c.x << ")";
  }
}

TEST(NearlyEqualTest, OrderingsTreatNearlyEqualValuesAsEqual) {
  struct Case {
    double a;
    double b;
    bool definitelyGreater;
    bool greaterOrNearlyEqual;
    bool lessOrNearlyEqual;
  };
  // The nearly equal pairs satisfy both inclusive orderings and not the strict one. With a NaN all
  // three are false, so DefinitelyGreater can't be replaced by the negation of LessOrNearlyEqual.
  const Case cases[] = {
      {2.0, 1.0, true, true, false},         {1.0, 2.0, false, false, true},
      {1.0, 1.0, false, true, true},         {1.0, 1.0 - 1e-15, false, true, true},
      {1.0 - 1e-15, 1.0, false, true, true}, {1e-14, 0.0, false, true, true},
      {2e-13, 0.0, true, true, false},       {kNaN, 1.0, false, false, false},
      {1.0, kNaN, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a = " << c.a << ", b = " << c.b);
    EXPECT_EQ(DefinitelyGreater(c.a, c.b), c.definitelyGreater);
    EXPECT_EQ(GreaterOrNearlyEqual(c.a, c.b), c.greaterOrNearlyEqual);
    EXPECT_EQ(LessOrNearlyEqual(c.a, c.b), c.lessOrNearlyEqual);
  }
}

TEST(NearlyEqualTest, MinAndMaxCoordGiveBWhenUnordered) {
  EXPECT_EQ(MinCoord(1.0, 2.0), 1.0);
  EXPECT_EQ(MinCoord(2.0, 1.0), 1.0);
  EXPECT_EQ(MaxCoord(1.0, 2.0), 2.0);
  EXPECT_EQ(MaxCoord(2.0, 1.0), 2.0);
  // A comparison with NaN is false, and both functions then fall back to their second argument. A
  // NaN in a is thus dropped, while a NaN in b is passed on, so the argument order matters to
  // callers.
  EXPECT_EQ(MinCoord(kNaN, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(MinCoord(1.0, kNaN)));
  EXPECT_EQ(MaxCoord(kNaN, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(MaxCoord(1.0, kNaN)));
}

TEST(WorldPointTest, ArithmeticIsComponentWise) {
  const WorldPoint a(1, 2);
  const WorldPoint b(3, 5);
  EXPECT_THAT(a + b, PointIs(4, 7));
  EXPECT_THAT(a - b, PointIs(-2, -3));
  EXPECT_THAT(a * 3.0, PointIs(3, 6));
  EXPECT_THAT(a / 4.0, PointIs(0.25, 0.5));
  EXPECT_THAT(-a, PointIs(-1, -2));
  // 1 x 3 + 2 x 5 = 13.
  EXPECT_EQ(Dot(a, b), 13.0);
  EXPECT_EQ(Dot(WorldPoint(3, 4), WorldPoint(-4, 3)), 0.0);
}

TEST(WorldPointTest, DivisionByZeroFollowsIeee) {
  const double zero = 0.0;
  // The division has no guard: a nonzero component becomes an infinity of its own sign and 0 / 0
  // becomes NaN, so callers must exclude a zero divisor themselves.
  EXPECT_THAT(WorldPoint(1, -1) / zero, PointIs(kInf, -kInf));
  const WorldPoint nan = WorldPoint(0, 0) / zero;
  EXPECT_TRUE(std::isnan(nan.x) && std::isnan(nan.y));
}

TEST(WorldPointTest, IsZeroNeedsBothComponentsNearlyZero) {
  // Each component is tested alone, not the length: this vector is about 1.4e-13 long and still
  // counts as zero.
  EXPECT_TRUE(WorldPoint(1e-13, -1e-13).IsZero());
  EXPECT_FALSE(WorldPoint(2e-13, 0).IsZero());
  EXPECT_FALSE(WorldPoint(0, 2e-13).IsZero());
}

TEST(WorldPointTest, NormalizeScalesToUnitLengthButLeavesZeroVectors) {
  WorldPoint p(3, 4);
  EXPECT_THAT(p.Normalized(), PointIs(0.6, 0.8));
  // Normalized works on a copy, whereas Normalize below changes the point itself.
  EXPECT_THAT(p, PointIs(3, 4));
  p.Normalize();
  EXPECT_THAT(p, PointIs(0.6, 0.8));

  // Both components are within 1e-13, so the vector counts as zero and keeps its values instead of
  // being divided by a tiny length. After Normalize a caller can't assume unit length.
  WorldPoint tiny(1e-13, -1e-14);
  tiny.Normalize();
  EXPECT_THAT(tiny, PointIs(1e-13, -1e-14));

  // Just above the threshold, the vector is scaled like any other.
  EXPECT_THAT(WorldPoint(0, -2e-13).Normalized(), PointIs(0, -1));
}

TEST(WorldPoint3Test, ArithmeticAndLengths) {
  EXPECT_THAT(WorldPoint3(5, 7, 9) - WorldPoint3(1, 2, 3), Point3Is(4, 5, 6));
  EXPECT_THAT(WorldPoint3(4, 6, 8) / 2.0, Point3Is(2, 3, 4));
  const WorldPoint3 abs = WorldPoint3(-1, 2, -0.0).Abs();
  EXPECT_THAT(abs, Point3Is(1, 2, 0));
  // Needed on top of the matcher, which accepts -0.0 as 0: Abs has to clear the sign of a negative
  // zero as well.
  EXPECT_FALSE(std::signbit(abs.z));
  // 1 + 4 + 4 = 9, whose root is exactly 3, so both lengths can be compared without a tolerance.
  EXPECT_EQ(WorldPoint3(1, -2, 2).LengthSquared(), 9.0);
  EXPECT_EQ(WorldPoint3(1, -2, 2).Length(), 3.0);
}

TEST(WorldPoint3Test, IsZeroNeedsAllComponentsNearlyZero) {
  EXPECT_TRUE(WorldPoint3(1e-13, -1e-13, 0).IsZero());
  EXPECT_FALSE(WorldPoint3(2e-13, 0, 0).IsZero());
  EXPECT_FALSE(WorldPoint3(0, 2e-13, 0).IsZero());
  EXPECT_FALSE(WorldPoint3(0, 0, 2e-13).IsZero());
}

TEST(WorldPoint3Test, NormalizeScalesToUnitLengthButLeavesZeroVectors) {
  WorldPoint3 p(0, 3, 4);
  EXPECT_THAT(p.Normalized(), Point3Is(0, 0.6, 0.8));
  EXPECT_THAT(p, Point3Is(0, 3, 4));
  p.Normalize();
  EXPECT_THAT(p, Point3Is(0, 0.6, 0.8));

  WorldPoint3 tiny(0, 0, 1e-14);
  // The bytes are kept so that even a change of a zero's sign would be noticed, which the matcher
  // would let through.
  const auto before = BytesOf(tiny);
  tiny.Normalize();
  EXPECT_EQ(BytesOf(tiny), before);

  EXPECT_THAT(WorldPoint3(0, 0, 2e-13).Normalized(), Point3Is(0, 0, 1));
}

TEST(WorldPoint3Test, CrossAndDot) {
  struct Case {
    WorldPoint3 a;
    WorldPoint3 b;
    WorldPoint3 cross;
  };
  // The unit axes fix a right-handed product: x cross y is z, and exchanging the operands flips
  // the sign. The last case gives (2x6 - 3x5, 3x4 - 1x6, 1x5 - 2x4) = (-3, 6, -3).
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "a = (" << c.a.x << ", " << c.a.y << ", " << c.a.z << "), b = (" << c.b.x
                 << ", " << c.b.y << ", " << c.b.z << ")");
    const WorldPoint3 cross = Cross(c.a, c.b);
    EXPECT_THAT(cross, Point3Is(c.cross.x, c.cross.y, c.cross.z));
    // The product is perpendicular to both operands. Exact zero can be demanded because small
    // whole numbers don't round: -3 + 12 - 9 = 0.
    EXPECT_EQ(Dot(cross, c.a), 0.0);
    EXPECT_EQ(Dot(cross, c.b), 0.0);
  }
  EXPECT_EQ(Dot(WorldPoint3(1, 2, 3), WorldPoint3(4, -5, 6)), 12.0);
}

// A transform whose 12 values are all NaN.
WorldTransform GarbageTransform() {
  WorldTransform t;
  // With every bit set, each double has a full exponent and a nonzero mantissa, hence is NaN. A
  // value that SetToIdentity skipped would fail its comparison.
  std::memset(&t, 0xFF, sizeof t);
  return t;
}

TEST(WorldTransformTest, SetToIdentityOverwritesEveryValue) {
  WorldTransform t = GarbageTransform();
  EXPECT_FALSE(t.IsIdentity());
  t.SetToIdentity();
  EXPECT_THAT(t.row0, Point3Is(1, 0, 0));
  EXPECT_THAT(t.row1, Point3Is(0, 1, 0));
  EXPECT_THAT(t.row2, Point3Is(0, 0, 1));
  EXPECT_THAT(t.row3, Point3Is(0, 0, 0));
  EXPECT_TRUE(t.IsIdentity());
}

TEST(WorldTransformTest, IsIdentityFailsForTheSmallestChangeOfAnyValue) {
  // Pointers to members let the loops reach each of the 12 values by row and column without
  // relying on the memory layout.
  WorldPoint3 WorldTransform::*const rows[] = {&WorldTransform::row0, &WorldTransform::row1,
                                               &WorldTransform::row2, &WorldTransform::row3};
  double WorldPoint3::*const columns[] = {&WorldPoint3::x, &WorldPoint3::y, &WorldPoint3::z};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      WorldTransform t = GarbageTransform();
      t.SetToIdentity();
      // A reference into t, so that the assignment below changes the transform and not a copy.
      double& value = t.*rows[row].*columns[column];
      // One step towards 2.0 turns 1 into the next larger double and 0 into the smallest
      // subnormal, 5e-324. IsIdentity must reject both, so it can't use a tolerance.
      value = std::nextafter(value, 2.0);
      EXPECT_FALSE(t.IsIdentity());
    }
  }
}

TEST(WorldTransformTest, IsIdentityComparesByValueSoNegativeZeroPasses) {
  WorldTransform t;
  t.SetToIdentity();
  // -0.0 == 0.0 holds although the bytes differ, so replacing the comparison with a memcmp would
  // break this.
  t.row3.x = -0.0;
  t.row0.y = -0.0;
  EXPECT_TRUE(t.IsIdentity());
}

TEST(WorldMatrix4Test, SetToIdentityOverwritesEveryValue) {
  WorldMatrix4 m;
  // The same NaN filling as for the transforms, here for the 16 values of the full matrix.
  std::memset(&m, 0xFF, sizeof m);
  m.SetToIdentity();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(m.m[row][column], row == column ? 1.0 : 0.0)
          << "row " << row << ", column " << column;
    }
  }
}

TEST(ByteSwapTest, ByteSwapDoubleGivesBigEndianBytes) {
  double d = 1.0;
  ByteSwapDouble(&d);
  // 1.0 is 0x3FF0000000000000, so its most significant bytes 3F and F0 must come first in memory.
  const std::array<unsigned char, 8> expected = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(BytesOf(d), expected);
  // Reversing the bytes twice restores them, so the same function serves for reading and for
  // writing.
  ByteSwapDouble(&d);
  EXPECT_EQ(d, 1.0);
}

// Swaps record once, expecting each of its doubles in big-endian order in its
// own place, then again, expecting the bytes it started from.
template <typename Record> void ExpectByteSwapOfEveryValue(Record record) {
  // Derived from the size, which is right only for records made up entirely of doubles.
  constexpr size_t kCount = sizeof(Record) / sizeof(double);
  const auto original = BytesOf(record);
  double before[kCount];
  // The values before the swap are kept in storage order, so index i stands for the double at byte
  // 8 x i, whatever the member is called.
  std::memcpy(before, &record, sizeof record);

  ByteSwap(record);
  // The swapped record is examined as bytes only. Loading its values as doubles could alter them.
  const auto swapped = BytesOf(record);
  for (size_t i = 0; i < kCount; ++i) {
    // The eight bytes of value i must be reversed in place; a swap across the whole record would
    // move values to other positions and fail here.
    EXPECT_THAT(std::vector<unsigned char>(swapped.begin() + 8 * i, swapped.begin() + 8 * i + 8),
                ElementsAreArray(BigEndianBytes(before[i])))
        << "value " << i;
  }

  ByteSwap(record);
  EXPECT_EQ(BytesOf(record), original);
}

// Swapped, this value is a signalling NaN, which a round trip through the x87
// registers of the 32-bit targets would quiet.
const double kSwapsToSignallingNaN = std::bit_cast<double>(uint64_t{0x010000000000F07F});

TEST(ByteSwapTest, SwapsEveryValueOfEachRecordAndBack) {
  ExpectByteSwapOfEveryValue(WorldPoint(1.1, -2.2));
  // Byte-reversed, 0x010000000000F07F reads 0x7FF0000000000001, a signalling NaN. It sits in the
  // middle so that both neighbours are checked around it.
  ExpectByteSwapOfEveryValue(WorldPoint3(3.3, kSwapsToSignallingNaN, -5.5e-300));
  WorldTransform t;
  double values[12];
  for (int i = 0; i < 12; ++i) {
    // Twelve different values, so that a value swapped into the wrong place can't go unnoticed.
    values[i] = (i + 1) * 1.1;
  }
  values[7] = kSwapsToSignallingNaN;
  // Fills the transform in storage order from raw memory, which leaves the bit patterns untouched.
  std::memcpy(&t, values, sizeof t);
  ExpectByteSwapOfEveryValue(t);
  ExpectByteSwapOfEveryValue(WorldRect(-1.5, 4.25, 3e-300, -7.0));
  WorldCube c;
  // Takes as many leading values as the cube holds. The copy stays within the array only while a
  // WorldCube has no more than 12 doubles.
  std::memcpy(&c, values, sizeof c);
  ExpectByteSwapOfEveryValue(c);
}

} // namespace
