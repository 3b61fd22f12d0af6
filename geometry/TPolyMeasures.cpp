// geometry/TPolyMeasures.cpp: lengths along the path, angles, perimeter,
// area and centroid, vertex searches, drawing, and the reorderings of a host
// polygon or polyline.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/TPolyGeometry.h"
#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"
#include "tool/TriangleArea.h"

namespace {

// The most vertices RotateStart holds aside in one pass.
constexpr int32_t kRotatePass = 256;

// The largest vertex index there is.
constexpr int32_t kMaxIndex = INT16_MAX;

} // namespace

double TPolyGeometry::PathLengthTo(WorldPoint p) const {
  if (fClosed && NearlySamePoint(p, GetVertex(1))) {
    return Perimeter();
  }
  const int16_t m = NearestEdgeIndex(p);
  double sum = 0.0;
  for (int32_t i = 1; i < m; ++i) {
    sum += EdgeLength(static_cast<int16_t>(i));
  }
  return sum + ProjectOnEdge(RelativeToVertex(p, m), m);
}

int16_t TPolyGeometry::EdgeAtLength(double length) const {
  // A negative length lies before the path; NaN and infinity nowhere on it.
  if (fHandle == 0 || fCount < 1 || !std::isfinite(length) || length < 0.0) {
    return 0;
  }
  double round = 0.0;
  for (int32_t i = 1; i <= fCount; ++i) {
    round += EdgeLength(static_cast<int16_t>(i));
  }
  // No edge has length: every length lies at vertex 1, where edge 1 starts.
  // Walking until the lengths exceed it would never end.
  if (round == 0.0) {
    return 1;
  }
  // Whole rounds are skipped rather than walked, so that a huge length ends
  // at once; within the first round the walk is the plain one. fmod is exact
  // and its rest lies below the round, so the walk below ends within one
  // round (the same sum, in the same order, reaches the round).
  const double rest = std::fmod(length, round);
  const double rounds = std::round((length - rest) / round);
  double sum = 0.0;
  int32_t a = 1;
  while (sum <= rest && a <= fCount) {
    sum += EdgeLength(Wrap(a));
    ++a;
  }
  const int32_t edge = a - 1;
  // Counted on through the rounds while the index fits, else the same edge
  // wrapped.
  if (rounds * fCount + edge <= kMaxIndex) {
    return static_cast<int16_t>(static_cast<int32_t>(rounds) * fCount + edge);
  }
  return Wrap(edge);
}

int16_t TPolyGeometry::RotateStart(int16_t k) {
  if (fHandle == 0) {
    return 0;
  }
  const int32_t n = fCount;
  int32_t rem = Wrap(k);
  std::array<VertexRecord, kRotatePass> held;
  while (rem > 1) {
    // One pass turns the order by `size`: the first `size` vertices are held
    // aside, the others move down, and the held ones fill the end.
    const int32_t size = std::min(rem - 1, kRotatePass);
    for (int32_t e = 0; e < size; ++e) {
      held[static_cast<size_t>(e)] = ReadRecord(Wrap(e + 1));
    }
    for (int32_t pos = size + 1; pos <= n; ++pos) {
      WriteRecord(Wrap(pos - size), ReadRecord(Wrap(pos)));
    }
    for (int32_t e = 0; e < size; ++e) {
      WriteRecord(Wrap(n - size + 1 + e), held[static_cast<size_t>(e)]);
    }
    rem -= kRotatePass;
  }
  return static_cast<int16_t>(rem);
}

void TPolyGeometry::RotateStartTo(WorldPoint p) {
  RotateStart(static_cast<int16_t>(EdgeAtLength(PathLengthTo(p)) - 1));
}

int16_t TPolyGeometry::RemoveDuplicateVertices() {
  WorldPoint prev = GetVertex(fCount);
  // A single vertex would be compared with itself and removed.
  for (int32_t q = 1; q <= fCount && fCount > 1; ++q) {
    const WorldPoint cur = GetVertex(static_cast<int16_t>(q));
    if (NearlySamePoint(cur, prev)) {
      DeleteVertex(static_cast<int16_t>(q));
    } else {
      prev = cur;
    }
  }
  return fCount;
}

void TPolyGeometry::ReverseVertices() {
  if (fHandle == 0) {
    return;
  }
  for (int32_t r = 1; r <= fCount / 2; ++r) {
    const auto front = static_cast<int16_t>(r);
    const auto back = static_cast<int16_t>(fCount - r + 1);
    const VertexRecord a = ReadRecord(front);
    const VertexRecord b = ReadRecord(back);
    WriteRecord(front, b);
    WriteRecord(back, a);
  }
}

double TPolyGeometry::EdgeAngleRaw(int16_t i) const {
  if (fHandle == 0 || i <= 0 || i > fCount) {
    return 0.0;
  }
  return VectorAngleRaw(EdgeVector(i));
}

int16_t TPolyGeometry::EdgeDirectionCode(int16_t i) const {
  if (fHandle == 0 || i <= 0 || i > fCount) {
    return 0;
  }
  return VectorDirectionCode(EdgeVector(i));
}

double TPolyGeometry::EdgeAngle(int16_t i) const {
  const int16_t j = Wrap(i);
  if (fHandle == 0 || j == 0) {
    return 0.0;
  }
  return VectorAngle(EdgeVector(j));
}

double TPolyGeometry::VertexAngle(int16_t i) const {
  const int16_t previous = i < 2 ? fCount : static_cast<int16_t>(i - 1);
  return AngleBetweenVectors(EdgeVector(i), -EdgeVector(previous));
}

double TPolyGeometry::VertexAngleDegrees(int16_t i) const {
  return VertexAngle(i) * kRadiansToDegrees;
}

double TPolyGeometry::SignedTurnSum() const {
  const auto turn = [this](int32_t i) {
    const auto v = static_cast<int16_t>(i);
    return IsLeftTurn(v) ? VertexAngleDegrees(v) : -VertexAngleDegrees(v);
  };
  double sum = 0.0;
  for (int32_t i = 2; i <= fCount - 1; ++i) {
    sum += turn(i);
  }
  if (fClosed) {
    sum += turn(fCount);
    sum += turn(1);
  }
  return sum;
}

double TPolyGeometry::Perimeter() const {
  double sum = 0.0;
  for (int32_t i = 1; i <= fCount - 1; ++i) {
    sum += EdgeLength(static_cast<int16_t>(i));
  }
  if (fClosed) {
    sum += EdgeLength(fCount);
  }
  return sum;
}

double TPolyGeometry::Area() const {
  // The fan's last triangle (vertex 1, count, 1) has no area: it is left out.
  const WorldPoint first = GetVertex(1);
  WorldPoint prev = GetVertex(2);
  double sum = 0.0;
  for (int32_t i = 2; i <= fCount - 1; ++i) {
    const WorldPoint next = GetVertex(static_cast<int16_t>(i + 1));
    sum += TriangleArea(first, prev, next);
    prev = next;
  }
  return std::fabs(sum);
}

WorldPoint TPolyGeometry::Centroid() const {
  if (fHandle == 0 || fCount < 1) {
    return WorldPoint(0, 0);
  }
  const WorldPoint v1 = GetVertex(1);
  WorldPoint prev = GetVertex(3);
  WorldPoint centre = TriangleCentroid(fCallbacks, v1, GetVertex(2), prev);
  double area = TriangleArea(v1, GetVertex(2), prev);
  for (int32_t i = 3; i <= fCount - 1; ++i) {
    const WorldPoint next = GetVertex(static_cast<int16_t>(i + 1));
    const double a = TriangleArea(v1, prev, next);
    centre = WeightedPoint(area, centre, a, TriangleCentroid(fCallbacks, v1, prev, next));
    area += a;
    prev = next;
  }
  return centre;
}

bool TPolyGeometry::LacksVertex(WorldPoint p) const {
  int16_t index = 0;
  return !FindVertex(p, &index);
}

bool TPolyGeometry::FindVertex(WorldPoint p, int16_t* index) const {
  for (int32_t i = 1; i <= fCount - 1; ++i) {
    if (NearlySamePoint(p, GetVertex(static_cast<int16_t>(i)))) {
      *index = static_cast<int16_t>(i);
      return true;
    }
  }
  *index = 0;
  return false;
}

void TPolyGeometry::DrawEdges() const {
  if (fHandle == 0) {
    return;
  }
  for (int32_t i = 1; i <= fCount - 1; ++i) {
    const WorldPoint from = GetVertex(static_cast<int16_t>(i));
    const WorldPoint to = GetVertex(static_cast<int16_t>(i + 1));
    Bn_DrawLine2D(fCallbacks, &from, &to);
  }
  if (fClosed) {
    const WorldPoint from = GetVertex(fCount);
    const WorldPoint to = GetVertex(1);
    Bn_DrawLine2D(fCallbacks, &from, &to);
  }
}

bool TPolyGeometry::IsShortBefore(int16_t i, double ratio) const {
  if (fHandle == 0 || i <= 0 || i >= fCount - 1) {
    return false;
  }
  const double next = EdgeLength(static_cast<int16_t>(i + 1));
  return next != 0.0 && EdgeLength(i) / next < ratio;
}
