// Kernel/KrCoordTypes.cpp
//
// The static identities behind SetToIdentity and IsIdentity, and the byte
// swaps of the coordinate records.
#include "kernel/KrCoordTypes.h"

#include <algorithm>
#include <bit>
#include <cstring>

// ByteSwapDouble converts to and from big-endian by reversing bytes, which
// holds only where doubles are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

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
