// include/kernel/KrCoordTypes.h
//
// The value types in which the tool, the geometry library and the host
// application exchange positions and lengths: the scalar WorldCoord, the 2D
// point WorldPoint, the 3D point WorldPoint3, the 4-by-3 WorldTransform and
// the 4-by-4 WorldMatrix4, the rectangle WorldRect, the box WorldCube and the
// quadrilateral WorldQuad, with their constants, the nearly-equal comparisons
// on which every geometric test rests, and the checked comparisons of angles.
// The host fills and reads these records by address, so their layouts are
// fixed (checked below).
//
// The checks report misuse through the debug facility (kernel/BnDebug.h) and
// go on with a safe result; the rectangle and box checks make a limited
// number of reports per process.
//
//   WorldPoint p(3, 4);                      // memory: y = 4, then x = 3
//   p.Length();                              // 5.0
//   WorldPoint d = p - WorldPoint(1, 1);     // (2, 3)
//   NearlyEqual(1e6, 1e6 + 1e-8);            // true: relative to 1e6
//   NearlyEqual(1.0, 1.0 + 1e-12);           // false
//   WorldTransform t;
//   t.SetToIdentity();
//   t.IsIdentity();                          // true
//   WorldRect r(0, 10, 20, 0);               // left, top, right, bottom
//   r.Center();                              // (10, 5)
//   r.Intersects(WorldRect(20, 5, 30, 0));   // true: touching counts
//   AnglesEqual(-kHalfPi, kThreeHalfPi);     // true
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <type_traits>

#include "kernel/BnDebug.h"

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

  // Whether LengthSquared() is nearly 1 (IsNearlyOne, kernel/KrFloat.h). A
  // squared length beyond the normalised range is reported first, so this is
  // meant for vectors that are already close to unit length.
  //
  //   WorldPoint3(0.6, 0.8, 0).IsUnitLength();    // true
  //   WorldPoint3(2, 0, 0).IsUnitLength();        // false, after a report
  bool IsUnitLength() const;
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

  // Whether rows 0, 1 and 2 are each IsUnitLength and their triple product
  // is nearly 1 in magnitude: a rotation, possibly mirrored. Stops at the
  // first test that fails.
  bool IsOrthonormal() const;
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

// ---------------------------------------------------------------------------
// Checked comparisons

// The developer owner (category 14) of the rectangle, normalised-value and
// numeric-conversion checks.
TDebugObject KrCheckOwner();

// Whether x is a NaN or an infinity; zeros, normal and denormal values are
// legal.
//
//   IsIllegal(1e-310);                       // false
//   IsIllegal(INFINITY);                     // true
bool IsIllegal(double x);

// Whether two angles in radians are equal within 1e-8 once each is folded
// into one turn [0, 2*pi] (a full turn counting as 0). A NaN or infinite
// angle is reported and gives false. Every finite magnitude folds promptly.
//
//   AnglesEqual(0.0, kTwoPi);                // true
//   AnglesEqual(0.1, 0.1 + 1e-7);            // false
bool AnglesEqual(double angle1, double angle2);

// ---------------------------------------------------------------------------
// Rectangles, boxes and quadrilaterals

// An axis-aligned rectangle: top, left, bottom, right in memory (y grows
// upward), while every constructor and setter takes (left, top, right,
// bottom). It is empty when top < bottom or right < left, and must be empty
// in both dimensions or in neither. The canonical empty rectangle is made of
// the largest doubles (top = right = -DBL_MAX, bottom = left = +DBL_MAX).
//
// Setting a rectangle inverted in one dimension (or holding a NaN) reports it
// and leaves the canonical empty rectangle; coordinates beyond
// +-kMaxLegalWorldCoord are reported and kept. Reading a field of an empty
// rectangle reports it and gives 0. Each check reports a few times per
// process, then passes silently with the same results.
//
//   WorldRect r(0, 10, 20, 0);
//   r.Left();                                // 0
//   r.ContainsPoint(WorldPoint(20, 5));      // true: the border is inside
//   WorldRect e;                             // canonical empty
//   e.IsEmpty(true);                         // true, without a report
struct WorldRect {
  // The canonical empty rectangle.
  constexpr WorldRect() { SetEmpty(false); }

  // Set(left, top, right, bottom).
  WorldRect(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom);

  // The rectangle whose opposite corners are a and b, whichever they are.
  //
  //   WorldRect(WorldPoint(5, 0), WorldPoint(1, 2));   // left 1, top 2, right 5, bottom 0
  WorldRect(const WorldPoint& a, const WorldPoint& b);

  // Stores the four values, then checks them: a proper rectangle is checked
  // for legal coordinates (and kept either way); one that is not, unless it
  // is the canonical empty rectangle, is reported as partially empty and
  // becomes the canonical empty rectangle.
  void Set(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom);

  // The square of half-side |radius| around centre.
  //
  //   r.SetAround(WorldPoint(1, 1), -2);       // left -1, top 3, right 3, bottom -1
  void SetAround(const WorldPoint& centre, WorldCoord radius);

  // The canonical empty rectangle, or with reduced the same pattern made of
  // DBL_MAX / 10, which is empty but not canonical. No checks.
  constexpr void SetEmpty(bool reduced = false) {
    const WorldCoord big =
        reduced ? std::numeric_limits<double>::max() / 10.0 : std::numeric_limits<double>::max();
    fTop = -big;
    fLeft = big;
    fBottom = big;
    fRight = -big;
  }

  // Whether all four values are the canonical empty rectangle's, exactly.
  bool IsCanonicalEmpty() const;

  // Whether top < bottom or right < left. Unless quiet, an empty rectangle
  // is reported, and so is one that is empty in only one dimension.
  bool IsEmpty(bool quiet = false) const;

  // The fields; 0 for an empty rectangle, after IsEmpty's report.
  WorldCoord Top() const { return IsEmpty() ? 0.0 : fTop; }
  WorldCoord Left() const { return IsEmpty() ? 0.0 : fLeft; }
  WorldCoord Bottom() const { return IsEmpty() ? 0.0 : fBottom; }
  WorldCoord Right() const { return IsEmpty() ? 0.0 : fRight; }

  // The middle point; (0, 0) for an empty rectangle, after IsEmpty's report.
  WorldPoint Center() const;

  // Whether the rectangles overlap or touch, within NearlyEqual's tolerance;
  // never for an empty one. No reports.
  //
  //   WorldRect(0, 10, 10, 0).Intersects(WorldRect(10.001, 10, 20, 0));  // false
  bool Intersects(const WorldRect& other) const;

  // Whether p lies inside or on the border, within NearlyEqual's tolerance;
  // never for an empty rectangle. No reports.
  bool ContainsPoint(const WorldPoint& p) const;

private:
  friend struct WorldQuad;
  friend struct WorldRectLayout;
  friend void ByteSwap(WorldRect& r);

  // Set, with the report budget of the caller's kind of check.
  void SetChecked(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom,
                  TReportBudget& budget);

  // Set's legality check. It stays in this header, whose name it reports.
  static void CheckLegal(TReportBudget& budget, WorldCoord left, WorldCoord top, WorldCoord right,
                         WorldCoord bottom) {
    static_cast<void>(
        BN_VERIFY_BUDGET_IN("include/kernel/KrCoordTypes.h", budget, KrCheckOwner(),
                            ((left >= -kMaxLegalWorldCoord) && (bottom >= -kMaxLegalWorldCoord) &&
                             (top <= kMaxLegalWorldCoord) && (right <= kMaxLegalWorldCoord))));
  }

  WorldCoord fTop;
  WorldCoord fLeft;
  WorldCoord fBottom;
  WorldCoord fRight;
};

// The canonical empty rectangle.
inline constexpr WorldRect kEmptyWorldRect{};

// An axis-aligned box: the high corner, then the low corner. It is empty when
// a low value exceeds its high value; only data makes empty boxes.
//
//   WorldCube c(WorldPoint3(1, 5, 3), WorldPoint3(4, 2, 3));  // high (4, 5, 3), low (1, 2, 3)
//   WorldCube d(WorldPoint3(0, 0, 0), WorldPoint3(1, 1, 9));
//   c.Unite(d);                              // high (4, 5, 9), low (0, 0, 3)
struct WorldCube {
  WorldPoint3 high;
  WorldPoint3 low;

  // Leaves the values unset, for a box filled from data.
  WorldCube() = default;
  // Set(p, q).
  WorldCube(const WorldPoint3& p, const WorldPoint3& q) { Set(p, q); }

  // Per axis, the greater value is the high one, however little greater, so
  // that the box holds both points.
  void Set(const WorldPoint3& p, const WorldPoint3& q);

  // Whether any low value exceeds its high value. Unless quiet, an empty box
  // is reported, and so is one that is empty in some dimensions only.
  bool IsEmpty(bool quiet = false) const;

  // Grows this box to hold other too; an empty box becomes a copy of other,
  // and an empty other changes nothing.
  void Unite(const WorldCube& other);
};

// A copy of a, united with b.
WorldCube operator|(const WorldCube& a, const WorldCube& b);

// A rectangle carried through a transform: its four corners, top-left,
// top-right, bottom-left and bottom-right (named after the rectangle they
// came from).
//
//   WorldTransform m;
//   m.SetToIdentity();
//   WorldQuad q;
//   TransformRect(m, WorldRect(0, 10, 20, 0), q);  // (0, 10), (20, 10), (0, 0), (20, 0)
//   q.Bounds();                                    // left 0, top 10, right 20, bottom 0
struct WorldQuad {
  WorldPoint corners[4];

  // Leaves the corners unset.
  WorldQuad() = default;

  // The rectangle with bottom-left corner a and top-right corner b in the
  // frame turned by m: with d = b - a and u, v the x and y columns of m's
  // rows 0 and 1, the corners are a + v * Dot(v, d), b, a and a + u * Dot(u, d).
  WorldQuad(const WorldPoint& a, const WorldPoint& b, const WorldTransform& m);

  // The smallest rectangle holding the four corners, stored without checks.
  WorldRect Bounds() const;
};

// The corners of c carried through the 2D part of m (rows 0, 1 and the
// translation row 3). An empty c is reported and leaves out untouched.
void TransformRect(const WorldTransform& m, const WorldRect& c, WorldQuad& out);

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
void ByteSwap(WorldRect& r);
void ByteSwap(WorldCube& c);

// The layouts the host reads and writes by address.
static_assert(sizeof(WorldPoint) == 16 && offsetof(WorldPoint, y) == 0 &&
              offsetof(WorldPoint, x) == 8);
static_assert(sizeof(WorldPoint3) == 24 && offsetof(WorldPoint3, x) == 0 &&
              offsetof(WorldPoint3, y) == 8 && offsetof(WorldPoint3, z) == 16);
static_assert(sizeof(WorldTransform) == 96 && offsetof(WorldTransform, row0) == 0 &&
              offsetof(WorldTransform, row1) == 24 && offsetof(WorldTransform, row2) == 48 &&
              offsetof(WorldTransform, row3) == 72);
static_assert(sizeof(WorldMatrix4) == 128 && offsetof(WorldMatrix4, m) == 0);
static_assert(sizeof(WorldRect) == 32); // field offsets: Kernel/KrCoordTypes.cpp
static_assert(sizeof(WorldCube) == 48 && offsetof(WorldCube, high) == 0 &&
              offsetof(WorldCube, low) == 24);
static_assert(sizeof(WorldQuad) == 64 && offsetof(WorldQuad, corners) == 0);
static_assert(std::is_standard_layout_v<WorldPoint> && std::is_standard_layout_v<WorldPoint3> &&
              std::is_standard_layout_v<WorldTransform> &&
              std::is_standard_layout_v<WorldMatrix4> && std::is_standard_layout_v<WorldRect> &&
              std::is_standard_layout_v<WorldCube> && std::is_standard_layout_v<WorldQuad>);
static_assert(std::is_trivially_copyable_v<WorldPoint> &&
              std::is_trivially_copyable_v<WorldPoint3> &&
              std::is_trivially_copyable_v<WorldTransform> &&
              std::is_trivially_copyable_v<WorldMatrix4> &&
              std::is_trivially_copyable_v<WorldRect> && std::is_trivially_copyable_v<WorldCube> &&
              std::is_trivially_copyable_v<WorldQuad>);
// Default construction leaves the values unset (a WorldRect's is empty).
static_assert(std::is_trivially_default_constructible_v<WorldPoint> &&
              std::is_trivially_default_constructible_v<WorldPoint3> &&
              std::is_trivially_default_constructible_v<WorldTransform> &&
              std::is_trivially_default_constructible_v<WorldMatrix4> &&
              std::is_trivially_default_constructible_v<WorldCube> &&
              std::is_trivially_default_constructible_v<WorldQuad>);
