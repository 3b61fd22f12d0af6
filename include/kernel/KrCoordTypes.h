// include/kernel/KrCoordTypes.h
//
// The value types in which the tool, the geometry library and the host
// application exchange positions and lengths: the scalar WorldCoord, the 2D
// point WorldPoint, the 3D point WorldPoint3, the 4-by-3 WorldTransform and
// the 4-by-4 WorldMatrix4, with their constants and the nearly-equal
// comparisons on which every geometric test rests. The host fills and reads
// these records by address, so their layouts are fixed (checked below).
//
//   WorldPoint p(3, 4);                      // memory: y = 4, then x = 3
//   p.Length();                              // 5.0
//   WorldPoint d = p - WorldPoint(1, 1);     // (2, 3)
//   NearlyEqual(1e6, 1e6 + 1e-8);            // true: relative to 1e6
//   NearlyEqual(1.0, 1.0 + 1e-12);           // false
//   WorldTransform t;
//   t.SetToIdentity();
//   t.IsIdentity();                          // true
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>

// A coordinate or a length in the host's world units. Legal values lie
// within +-kMaxLegalWorldCoord.
using WorldCoord = double;

// Largest legal magnitude of a coordinate.
inline constexpr WorldCoord kMaxLegalWorldCoord = 1e100;

// Angle and unit factors, computed in double arithmetic from the double
// nearest to pi.
//
//   45.0 * kDegreesToRadians;                // 0.7853981633974483
inline constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;
inline constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;
inline constexpr double kThreeHalfPi = (3.0 * std::numbers::pi) / 2.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kInchesPerMM = 1.0 / 25.4;
inline constexpr double kSqMMPerSqInch = 25.4 * 25.4;
inline constexpr double kUnitFactor254000 = 25.4 / 254000.0;

// The default tolerance of NearlyEqual, and a looser one a hundred times as
// large (1.0000000000000001e-11, the product as rounded).
inline constexpr double kNearlyEqualEpsilon = 1e-13;
inline constexpr double kLooseEpsilon = kNearlyEqualEpsilon * 100.0;

// Whether a and b are equal within tol: absolutely when either value is tiny
// (|a| < 1e-13 or |b| <= 1e-13, whatever tol is), otherwise relative to the
// larger magnitude. A NaN is never nearly equal to anything.
//
//   NearlyEqual(1e-14, 0.0);                 // true
//   NearlyEqual(2e-13, 1e-13);               // true: |b| <= 1e-13, absolute
//   NearlyEqual(1e-13, 2e-13);               // false: relative
//   NearlyEqual(1.0, 1.001, 1e-2);           // true
inline bool NearlyEqual(double a, double b, double tol = kNearlyEqualEpsilon) {
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  // The tiny-value threshold is the default tolerance itself, also when the
  // caller passes another tol.
  if (absA < kNearlyEqualEpsilon || absB <= kNearlyEqualEpsilon) {
    return std::fabs(a - b) <= tol;
  }
  return std::fabs(a - b) <= tol * std::max(absA, absB);
}

// Whether |x| <= 1e-13.
//
//   IsNearlyZero(-1e-13);                    // true
inline bool IsNearlyZero(double x) {
  return NearlyEqual(x, 0.0);
}

// a > b by more than NearlyEqual's tolerance.
//
//   DefinitelyGreater(1.0, 1.0 - 1e-15);     // false
inline bool DefinitelyGreater(double a, double b) {
  return a > b && !NearlyEqual(a, b);
}

// a > b, or a nearly equal to b.
//
//   GreaterOrNearlyEqual(1.0 - 1e-15, 1.0);  // true
inline bool GreaterOrNearlyEqual(double a, double b) {
  return a > b || NearlyEqual(a, b);
}

// a < b, or a nearly equal to b.
//
//   LessOrNearlyEqual(1.0 + 1e-15, 1.0);     // true
inline bool LessOrNearlyEqual(double a, double b) {
  return a < b || NearlyEqual(a, b);
}

// The smaller and the larger of two values (b when they compare equal or
// either is a NaN).
inline double MinCoord(double a, double b) {
  return a < b ? a : b;
}
inline double MaxCoord(double a, double b) {
  return a > b ? a : b;
}

// A 2D point or vector. In memory y comes first, then x; every constructor
// and setter takes (x, y). Default construction leaves both values unset.
//
//   WorldPoint v(3, 4);
//   v.Normalize();                           // (0.6, 0.8)
struct WorldPoint {
  WorldCoord y;
  WorldCoord x;

  WorldPoint() = default;
  WorldPoint(WorldCoord x, WorldCoord y) : y(y), x(x) {}

  // Stores x and y.
  void Set(WorldCoord newX, WorldCoord newY) {
    x = newX;
    y = newY;
  }

  // sqrt(x*x + y*y).
  WorldCoord Length() const { return std::sqrt(x * x + y * y); }

  // Whether both components are IsNearlyZero.
  bool IsZero() const { return IsNearlyZero(x) && IsNearlyZero(y); }

  // Scales the vector to unit length; a zero vector (IsZero) stays as it is.
  void Normalize() {
    if (!IsZero()) {
      const WorldCoord length = Length();
      x /= length;
      y /= length;
    }
  }

  // A normalized copy.
  WorldPoint Normalized() const {
    WorldPoint copy = *this;
    copy.Normalize();
    return copy;
  }
};

// Component-wise arithmetic; division by 0 follows IEEE arithmetic.
//
//   WorldPoint(1, 2) + WorldPoint(3, 5);     // (4, 7)
//   WorldPoint(1, 2) * 2.0;                  // (2, 4)
inline WorldPoint operator+(const WorldPoint& a, const WorldPoint& b) {
  return WorldPoint(a.x + b.x, a.y + b.y);
}
inline WorldPoint operator-(const WorldPoint& a, const WorldPoint& b) {
  return WorldPoint(a.x - b.x, a.y - b.y);
}
inline WorldPoint operator*(const WorldPoint& a, double s) {
  return WorldPoint(a.x * s, a.y * s);
}
inline WorldPoint operator/(const WorldPoint& a, double s) {
  return WorldPoint(a.x / s, a.y / s);
}
inline WorldPoint operator-(const WorldPoint& a) {
  return WorldPoint(-a.x, -a.y);
}

// a.x*b.x + a.y*b.y.
//
//   Dot(WorldPoint(1, 2), WorldPoint(3, 5)); // 13
inline double Dot(const WorldPoint& a, const WorldPoint& b) {
  return a.x * b.x + a.y * b.y;
}

// A 3D point or vector: x, y, z in memory and in every constructor and
// setter. Default construction leaves the values unset.
//
//   WorldPoint3 v(1, 2, 2);
//   v.Length();                              // 3.0
struct WorldPoint3 {
  WorldCoord x;
  WorldCoord y;
  WorldCoord z;

  WorldPoint3() = default;
  WorldPoint3(WorldCoord x, WorldCoord y, WorldCoord z) : x(x), y(y), z(z) {}

  // Stores x, y and z.
  void Set(WorldCoord newX, WorldCoord newY, WorldCoord newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  // The component-wise absolute values.
  WorldPoint3 Abs() const { return WorldPoint3(std::fabs(x), std::fabs(y), std::fabs(z)); }

  // x*x + y*y + z*z.
  WorldCoord LengthSquared() const { return x * x + y * y + z * z; }

  // sqrt(LengthSquared()).
  WorldCoord Length() const { return std::sqrt(LengthSquared()); }

  // Whether all three components are IsNearlyZero.
  bool IsZero() const { return IsNearlyZero(x) && IsNearlyZero(y) && IsNearlyZero(z); }

  // Scales the vector to unit length; a zero vector (IsZero) stays as it is.
  void Normalize() {
    if (!IsZero()) {
      const WorldCoord length = Length();
      x /= length;
      y /= length;
      z /= length;
    }
  }

  // A normalized copy.
  WorldPoint3 Normalized() const {
    WorldPoint3 copy = *this;
    copy.Normalize();
    return copy;
  }
};

// Component-wise difference and division; division by 0 follows IEEE
// arithmetic.
//
//   WorldPoint3(4, 6, 8) / 2.0;              // (2, 3, 4)
inline WorldPoint3 operator-(const WorldPoint3& a, const WorldPoint3& b) {
  return WorldPoint3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline WorldPoint3 operator/(const WorldPoint3& a, double s) {
  return WorldPoint3(a.x / s, a.y / s, a.z / s);
}

// The cross product a x b.
//
//   Cross(WorldPoint3(1, 0, 0), WorldPoint3(0, 1, 0));  // (0, 0, 1)
inline WorldPoint3 Cross(const WorldPoint3& a, const WorldPoint3& b) {
  return WorldPoint3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// a.x*b.x + a.y*b.y + a.z*b.z.
//
//   Dot(WorldPoint3(1, 2, 3), WorldPoint3(4, 5, 6));   // 32
inline double Dot(const WorldPoint3& a, const WorldPoint3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// An affine transform in the row-vector convention: row0, row1 and row2 are
// the images of the x, y and z axes, row3 the translation, so p maps to
// p.x*row0 + p.y*row1 + p.z*row2 + row3. Default construction leaves it unset.
//
//   WorldTransform t;
//   t.SetToIdentity();
//   t.row3.x = 5;                            // a move by 5 along x
//   t.IsIdentity();                          // false
struct WorldTransform {
  WorldPoint3 row0;
  WorldPoint3 row1;
  WorldPoint3 row2;
  WorldPoint3 row3;

  // Rows (1, 0, 0), (0, 1, 0), (0, 0, 1) and a zero translation, copied from
  // a static identity built on first use.
  void SetToIdentity();

  // Whether each of the 12 values equals the identity's exactly (by ==, so
  // -0.0 counts as 0.0); there is no tolerance.
  bool IsIdentity() const;
};

// A 4-by-4 matrix, row-major: m[row][column].
//
//   WorldMatrix4 m;
//   m.SetToIdentity();                       // m.m[2][2] == 1, m.m[2][3] == 0
struct WorldMatrix4 {
  double m[4][4];

  // The 4-by-4 identity, copied from a static instance built on first use.
  void SetToIdentity();
};

// Reverses the 8 bytes of the double at p in place: converts between this
// system's little-endian doubles and big-endian data, either way.
//
//   double d = 1.0;                          // bytes 00 .. 00 F0 3F
//   ByteSwapDouble(&d);                      // bytes 3F F0 00 .. 00
void ByteSwapDouble(double* p);

// ByteSwapDouble applied to every value of a record, in place.
//
//   WorldPoint p(3, 4);
//   ByteSwap(p);                             // p.x and p.y in big-endian order
//   ByteSwap(p);                             // (3, 4) again
void ByteSwap(WorldPoint& p);
void ByteSwap(WorldPoint3& p);
void ByteSwap(WorldTransform& t);

// The layouts the host reads and writes by address.
static_assert(sizeof(WorldPoint) == 16 && offsetof(WorldPoint, y) == 0 &&
              offsetof(WorldPoint, x) == 8);
static_assert(sizeof(WorldPoint3) == 24 && offsetof(WorldPoint3, x) == 0 &&
              offsetof(WorldPoint3, y) == 8 && offsetof(WorldPoint3, z) == 16);
static_assert(sizeof(WorldTransform) == 96 && offsetof(WorldTransform, row0) == 0 &&
              offsetof(WorldTransform, row1) == 24 && offsetof(WorldTransform, row2) == 48 &&
              offsetof(WorldTransform, row3) == 72);
static_assert(sizeof(WorldMatrix4) == 128 && offsetof(WorldMatrix4, m) == 0);
static_assert(std::is_standard_layout_v<WorldPoint> && std::is_standard_layout_v<WorldPoint3> &&
              std::is_standard_layout_v<WorldTransform> && std::is_standard_layout_v<WorldMatrix4>);
static_assert(std::is_trivially_copyable_v<WorldPoint> &&
              std::is_trivially_copyable_v<WorldPoint3> &&
              std::is_trivially_copyable_v<WorldTransform> &&
              std::is_trivially_copyable_v<WorldMatrix4>);
// Default construction leaves the values unset.
static_assert(std::is_trivially_default_constructible_v<WorldPoint> &&
              std::is_trivially_default_constructible_v<WorldPoint3> &&
              std::is_trivially_default_constructible_v<WorldTransform> &&
              std::is_trivially_default_constructible_v<WorldMatrix4>);
