// Kernel/KrCoordTypes.cpp
//
// The static identities behind SetToIdentity and IsIdentity, the checked
// comparisons, the rectangles, boxes and quadrilaterals with their report
// budgets, and the byte swaps of the coordinate records.
#include "kernel/KrCoordTypes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "kernel/KrFloat.h"

// ByteSwapDouble converts to and from big-endian by reversing bytes, which
// holds only where doubles are little-endian.
static_assert(std::endian::native == std::endian::little);

// The layout the host reads and writes by address.
struct WorldRectLayout {
  static_assert(offsetof(WorldRect, fTop) == 0 && offsetof(WorldRect, fLeft) == 8 &&
                offsetof(WorldRect, fBottom) == 16 && offsetof(WorldRect, fRight) == 24);
};

namespace {

// The owner of the box checks and TransformRect: the module, all categories.
TDebugObject ModuleOwner() {
  return TDebugObject("KrCoordTypes", 0xFFFFFFFF, kDebugCategoriesHigh, true);
}

// The developer owner (category 17) of the angle check.
TDebugObject AngleOwner() {
  return TDebugObject("KrAngles", 0x20000, 0, true);
}

// Two angles within this many radians of each other are equal; so is an
// angle this close to a full turn to 0.
constexpr double kAngleTolerance = 1e-8;

// Beyond this many turns an angle is folded by a remainder instead of turn
// by turn: the loop would take too long (at 1e15, 1.6e14 steps) and at last
// stall where adding a turn no longer changes the value.
constexpr double kMaxFoldTurns = 1024.0;

// The angle in [0, kTwoPi], a full turn (within the tolerance) made 0.
double FoldIntoOneTurn(double angle) {
  if (std::fabs(angle) > kMaxFoldTurns * kTwoPi) {
    angle = std::fmod(angle, kTwoPi);
  }
  while (angle < 0.0) {
    angle += kTwoPi;
  }
  while (angle > kTwoPi) {
    angle -= kTwoPi;
  }
  return std::fabs(angle - kTwoPi) <= kAngleTolerance ? 0.0 : angle;
}

// Report budgets, each shared by every rectangle or box for the whole
// process: the checks of Set from four coordinates and from two points, and
// the messages of the two IsEmpty.
TReportBudget gRectSetBudget(3);
TReportBudget gRectPointsSetBudget(3);
TReportBudget gRectEmptyBudget(4);
TReportBudget gCubeEmptyBudget(4);

// The smaller and the larger value, NaN when either is, so that a rectangle
// built from a point holding a NaN is rejected as Set rejects any NaN.
double Lower(double a, double b) {
  return std::isnan(a) ? a : MinCoord(a, b);
}
double Upper(double a, double b) {
  return std::isnan(a) ? a : MaxCoord(a, b);
}

const WorldTransform& IdentityTransform() {
  static const WorldTransform identity = [] {
    WorldTransform t;
    t.row0.Set(1.0, 0.0, 0.0);
    t.row1.Set(0.0, 1.0, 0.0);
    t.row2.Set(0.0, 0.0, 1.0);
    t.row3.Set(0.0, 0.0, 0.0);
    return t;
  }();
  return identity;
}

const WorldMatrix4& IdentityMatrix4() {
  static const WorldMatrix4 identity = [] {
    WorldMatrix4 m;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        m.m[row][column] = row == column ? 1.0 : 0.0;
      }
    }
    return m;
  }();
  return identity;
}

bool SameValues(const WorldPoint3& a, const WorldPoint3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

void WorldTransform::SetToIdentity() {
  *this = IdentityTransform();
}

bool WorldTransform::IsIdentity() const {
  const WorldTransform& identity = IdentityTransform();
  return SameValues(row0, identity.row0) && SameValues(row1, identity.row1) &&
         SameValues(row2, identity.row2) && SameValues(row3, identity.row3);
}

void WorldMatrix4::SetToIdentity() {
  *this = IdentityMatrix4();
}

// ---------------------------------------------------------------------------
// Checked comparisons

TDebugObject KrCheckOwner() {
  return TDebugObject("KrChecks", 0x4000, 0, false);
}

bool IsIllegal(double x) {
  const int32_t floatClass = FloatClass(x);
  return floatClass != kFloatZero && floatClass != kFloatNormal && floatClass != kFloatDenormal;
}

bool AnglesEqual(double angle1, double angle2) {
  if (!BN_VERIFY(AngleOwner(), !::IsIllegal(angle1) && !::IsIllegal(angle2))) {
    return false;
  }
  return std::fabs(FoldIntoOneTurn(angle1) - FoldIntoOneTurn(angle2)) <= kAngleTolerance;
}

bool WorldPoint3::IsUnitLength() const {
  return IsNearlyOne(LengthSquared());
}

bool WorldTransform::IsOrthonormal() const {
  return row0.IsUnitLength() && row1.IsUnitLength() && row2.IsUnitLength() &&
         IsNearlyOne(std::fabs(Dot(Cross(row0, row1), row2)));
}

// ---------------------------------------------------------------------------
// WorldRect

WorldRect::WorldRect(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom) {
  Set(left, top, right, bottom);
}

WorldRect::WorldRect(const WorldPoint& a, const WorldPoint& b) {
  SetChecked(Lower(a.x, b.x), Upper(a.y, b.y), Upper(a.x, b.x), Lower(a.y, b.y),
             gRectPointsSetBudget);
}

void WorldRect::Set(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom) {
  SetChecked(left, top, right, bottom, gRectSetBudget);
}

void WorldRect::SetAround(const WorldPoint& centre, WorldCoord radius) {
  const WorldCoord h = std::fabs(radius);
  Set(centre.x - h, centre.y + h, centre.x + h, centre.y - h);
}

void WorldRect::SetChecked(WorldCoord left, WorldCoord top, WorldCoord right, WorldCoord bottom,
                           TReportBudget& budget) {
  fTop = top;
  fLeft = left;
  fBottom = bottom;
  fRight = right;
  // Both comparisons hold only for a proper rectangle without a NaN.
  if (left <= right && bottom <= top) {
    CheckLegal(budget, left, top, right, bottom);
    return;
  }
  if (IsCanonicalEmpty()) {
    return;
  }
  BN_STOP_BUDGET(budget, KrCheckOwner(),
                 "Invalid partially empty WorldRect specified. Check for uninitialized values.");
  SetEmpty(false);
}

bool WorldRect::IsCanonicalEmpty() const {
  const WorldCoord big = std::numeric_limits<double>::max();
  return fTop == -big && fRight == -big && fBottom == big && fLeft == big;
}

bool WorldRect::IsEmpty(bool quiet) const {
  const bool emptyY = fTop < fBottom;
  const bool emptyX = fRight < fLeft;
  if (!quiet) {
    if (emptyY || emptyX) {
      BN_STOP_BUDGET(gRectEmptyBudget, KrCheckOwner(),
                     "Trying to operate on or access individual fields of an empty rect.");
    }
    if (emptyY != emptyX) {
      BN_STOP_BUDGET(
          gRectEmptyBudget, KrCheckOwner(),
          "If Rect is empty in one dimension it should be empty in the other dimension too");
    }
  }
  return emptyY || emptyX;
}

WorldPoint WorldRect::Center() const {
  if (IsEmpty()) {
    return WorldPoint(0.0, 0.0);
  }
  return WorldPoint((fLeft + fRight) / 2.0, (fBottom + fTop) / 2.0);
}

bool WorldRect::Intersects(const WorldRect& other) const {
  if (IsEmpty(true) || other.IsEmpty(true)) {
    return false;
  }
  return GreaterOrNearlyEqual(fTop, other.fBottom) && GreaterOrNearlyEqual(fRight, other.fLeft) &&
         LessOrNearlyEqual(fLeft, other.fRight) && LessOrNearlyEqual(fBottom, other.fTop);
}

bool WorldRect::ContainsPoint(const WorldPoint& p) const {
  if (IsEmpty(true)) {
    return false;
  }
  return LessOrNearlyEqual(fLeft, p.x) && GreaterOrNearlyEqual(fRight, p.x) &&
         LessOrNearlyEqual(fBottom, p.y) && GreaterOrNearlyEqual(fTop, p.y);
}

// ---------------------------------------------------------------------------
// WorldCube

void WorldCube::Set(const WorldPoint3& p, const WorldPoint3& q) {
  double WorldPoint3::*const axes[] = {&WorldPoint3::x, &WorldPoint3::y, &WorldPoint3::z};
  for (double WorldPoint3::*axis : axes) {
    const bool pIsHigh = p.*axis > q.*axis;
    high.*axis = pIsHigh ? p.*axis : q.*axis;
    low.*axis = pIsHigh ? q.*axis : p.*axis;
  }
}

bool WorldCube::IsEmpty(bool quiet) const {
  const bool emptyX = low.x > high.x;
  const bool emptyY = low.y > high.y;
  const bool emptyZ = low.z > high.z;
  const bool empty = emptyX || emptyY || emptyZ;
  if (!quiet) {
    if (empty) {
      BN_STOP_BUDGET(gCubeEmptyBudget, ModuleOwner(),
                     "Trying to operate on or access individual fields of an empty cube.");
    }
    if (empty && !(emptyX && emptyY && emptyZ)) {
      BN_STOP_BUDGET(
          gCubeEmptyBudget, ModuleOwner(),
          "If cube is empty in one dimension it should be empty in the other dimensions too");
    }
  }
  return empty;
}

void WorldCube::Unite(const WorldCube& other) {
  if (IsEmpty(true)) {
    *this = other;
    return;
  }
  if (other.IsEmpty(true)) {
    return;
  }
  high.Set(MaxCoord(high.x, other.high.x), MaxCoord(high.y, other.high.y),
           MaxCoord(high.z, other.high.z));
  low.Set(MinCoord(low.x, other.low.x), MinCoord(low.y, other.low.y), MinCoord(low.z, other.low.z));
}

WorldCube operator|(const WorldCube& a, const WorldCube& b) {
  WorldCube united = a;
  united.Unite(b);
  return united;
}

// ---------------------------------------------------------------------------
// WorldQuad

WorldQuad::WorldQuad(const WorldPoint& a, const WorldPoint& b, const WorldTransform& m) {
  const WorldPoint d = b - a;
  const WorldPoint u(m.row0.x, m.row0.y);
  const WorldPoint v(m.row1.x, m.row1.y);
  corners[0] = a + v * Dot(v, d);
  corners[1] = b;
  corners[2] = a;
  corners[3] = a + u * Dot(u, d);
}

WorldRect WorldQuad::Bounds() const {
  WorldRect bounds;
  bounds.fLeft = bounds.fRight = corners[0].x;
  bounds.fTop = bounds.fBottom = corners[0].y;
  for (const WorldPoint& corner : corners) {
    bounds.fLeft = MinCoord(bounds.fLeft, corner.x);
    bounds.fRight = MaxCoord(bounds.fRight, corner.x);
    bounds.fBottom = MinCoord(bounds.fBottom, corner.y);
    bounds.fTop = MaxCoord(bounds.fTop, corner.y);
  }
  return bounds;
}

void TransformRect(const WorldTransform& m, const WorldRect& c, WorldQuad& out) {
  if (!BN_VERIFY_TEXT(ModuleOwner(), !c.IsEmpty(true), "!c.IsEmpty()")) {
    return;
  }
  const auto corner = [&m](WorldCoord x, WorldCoord y) {
    return WorldPoint((x * m.row0.x + y * m.row1.x) + m.row3.x,
                      (x * m.row0.y + y * m.row1.y) + m.row3.y);
  };
  out.corners[0] = corner(c.Left(), c.Top());
  out.corners[1] = corner(c.Right(), c.Top());
  out.corners[2] = corner(c.Left(), c.Bottom());
  out.corners[3] = corner(c.Right(), c.Bottom());
}

void ByteSwapDouble(double* p) {
  unsigned char bytes[sizeof(double)];
  std::memcpy(bytes, p, sizeof bytes);
  std::reverse(bytes, bytes + sizeof bytes);
  std::memcpy(p, bytes, sizeof bytes);
}

void ByteSwap(WorldPoint& p) {
  ByteSwapDouble(&p.y);
  ByteSwapDouble(&p.x);
}

void ByteSwap(WorldPoint3& p) {
  ByteSwapDouble(&p.x);
  ByteSwapDouble(&p.y);
  ByteSwapDouble(&p.z);
}

void ByteSwap(WorldTransform& t) {
  ByteSwap(t.row0);
  ByteSwap(t.row1);
  ByteSwap(t.row2);
  ByteSwap(t.row3);
}

void ByteSwap(WorldRect& r) {
  ByteSwapDouble(&r.fTop);
  ByteSwapDouble(&r.fLeft);
  ByteSwapDouble(&r.fBottom);
  ByteSwapDouble(&r.fRight);
}

void ByteSwap(WorldCube& c) {
  ByteSwap(c.high);
  ByteSwap(c.low);
}
