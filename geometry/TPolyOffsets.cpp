// geometry/TPolyOffsets.cpp: mitre offsets of a host polygon or polyline,
// tests for crossing edges, and the cleaning of a second polygon against
// this one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/CopyAttributes.h"
#include "geometry/EdgeBoxTree.h"
#include "geometry/TPolyGeometry.h"
#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"
#include "tool/TriangleArea.h"

namespace {

// Two edges whose unit vectors' dot product is beyond this in magnitude run
// nearly straight on (or fold right back): the bisector is unreliable there,
// and the vertex moves along the leaving edge's normal instead.
constexpr double kStraightOrFolded = 0.999999;

// A crossing of two edges this close (world units) to vertex 1 is where the
// first and the closing edge of an outline meet, not a self-intersection.
constexpr double kStartCornerTolerance = 1e-6;

// CleanOffsetCopy removes the vertices of the copy nearer to this path than
// this share of the offset distance: they were moved too little to belong to
// the offset (the offset's own vertices lie at the full distance).
constexpr double kCleanShare = 0.8;

// TrimByBand keeps the vertices within this many world units of the band's
// outer border: the offset's own vertices lie on it, give or take rounding.
constexpr double kBandMargin = 1.0;

// The vertex `index` of another host object, or (0, 0).
WorldPoint VertexOf(HostEntry cbp, ObjectHandle object, int16_t index) {
  WorldPoint p(0, 0);
  int32_t kind = 0;
  double radius = 0.0;
  Bn_GetVertex(cbp, object, index, &p, &kind, &radius);
  return p;
}

} // namespace

// While an offset is built only the library edits it: a vertex read once
// stays what the host holds until an edit at or before its index.
class TPolyGeometry::OffsetCopy {
public:
  // Reads the vertices that are new or were edited since the last update,
  // then brings the tree to the older edges 1 ... count - 3 of `offset`.
  void Update(const TPolyGeometry& offset);

  // The vertices from index `first` on are to be read again.
  void Edited(int32_t first) { fKnown = std::min(fKnown, static_cast<size_t>(first - 1)); }

  WorldPoint Vertex(int32_t i) const { return fVertices[static_cast<size_t>(i - 1)]; }
  const EdgeBoxTree& OlderEdges() const { return fEdges; }

private:
  std::vector<WorldPoint> fVertices;
  size_t fKnown = 0;  // fVertices[0 ... fKnown - 1] are the host's
  EdgeBoxTree fEdges; // edge k (vertex k to k + 1) at k - 1
};

void TPolyGeometry::OffsetCopy::Update(const TPolyGeometry& offset) {
  const auto count = static_cast<size_t>(std::max<int16_t>(offset.GetCount(), 0));
  fKnown = std::min(fKnown, count);
  // The edges whose two ends are still known keep their boxes.
  fEdges.Truncate(fKnown > 0 ? fKnown - 1 : 0);
  fVertices.resize(count);
  for (size_t i = fKnown; i < count; ++i) {
    fVertices[i] = offset.GetVertex(static_cast<int16_t>(i + 1));
  }
  fKnown = count;
  const size_t older = count > 3 ? count - 3 : 0;
  fEdges.Truncate(older);
  while (fEdges.Size() < older) {
    const size_t from = fEdges.Size();
    fEdges.Append(WorldRect(fVertices[from], fVertices[from + 1]));
  }
}

WorldPoint TPolyGeometry::OffsetVector(int16_t i, double d) const {
  const int16_t v = Wrap(i);
  if (fHandle == 0 || v == 0) {
    return WorldPoint(0, 0);
  }
  if (IsOpenEnd(v)) {
    // The last vertex of an open path moves with its arriving edge.
    return EdgeNormal(v == 1 ? v : static_cast<int16_t>(v - 1)) * d;
  }
  const WorldPoint s = UnitEdge(Wrap(int32_t{v} - 1));
  const WorldPoint t = UnitEdge(v);
  const double c = Dot(s, t);
  if (std::fabs(c) > kStraightOrFolded) {
    return EdgeNormal(v) * d;
  }
  const double half = std::acos(c) / 2.0;
  const WorldPoint direction = IsLeftTurn(v) ? (t - s).Normalized() : (s - t).Normalized();
  return direction * (d / std::cos(half));
}

WorldPoint TPolyGeometry::OffsetVertex(int16_t i, double d) const {
  if (fHandle == 0) {
    return WorldPoint(0, 0);
  }
  return GetVertex(i) + OffsetVector(i, d);
}

ObjectHandle TPolyGeometry::MakeOffsetPolygon(double d, bool trimLoops) {
  if (fHandle == 0 || d == 0.0) {
    return 0;
  }
  const ObjectHandle made = Bn_NewPolygon(fCallbacks);
  if (made == 0) {
    return 0;
  }
  Bn_SetClosed(fCallbacks, made, fClosed ? 1 : 0);
  // A last vertex that repeats the first would give a zero edge and a
  // doubled offset vertex. A single vertex is no repeat of itself.
  if (fCount > 1 && NearlySamePoint(GetVertex(1), GetVertex(fCount))) {
    DeleteVertex(fCount);
  }
  TPolyGeometry offset(fCallbacks, made);
  OffsetCopy copy;
  for (int32_t r = 1; r <= fCount; ++r) {
    offset.AddVertex(OffsetVertex(static_cast<int16_t>(r), d));
    int16_t k = offset.GetCount();
    WorldPoint crossing(0, 0);
    if (trimLoops && r > 2 && offset.FindNewEdgeCrossing(copy, &k, &crossing)) {
      // The newest edge closed a loop from edge k on: the vertices after k
      // go, and the crossing takes their place before the newest vertex.
      int32_t last = offset.GetCount() - 1;
      while (k > 0 && k < last) {
        offset.DeleteVertex(static_cast<int16_t>(last));
        --last;
      }
      offset.InsertVertex(crossing, static_cast<int16_t>(k + 1));
      copy.Edited(k + 1);
    }
  }
  CopyAttributes(fCallbacks, fHandle, made);
  return made;
}

bool TPolyGeometry::FindNewEdgeCrossing(int16_t* index, WorldPoint* at) const {
  if (fHandle == 0 || fCount <= 2) {
    return false;
  }
  const int32_t n = fCount;
  const WorldPoint newest = GetVertex(static_cast<int16_t>(n));
  const WorldPoint before = GetVertex(static_cast<int16_t>(n - 1));
  const WorldRect newBox(before, newest);
  *index = 0;
  // Edge k runs from vertex k to `to`; the newest edge's neighbour, edge
  // n - 2, shares a vertex with it and is skipped.
  WorldPoint to = GetVertex(static_cast<int16_t>(n - 2));
  for (int32_t k = n - 3; k >= 1; --k) {
    const WorldPoint from = GetVertex(static_cast<int16_t>(k));
    if (newBox.Intersects(WorldRect(from, to)) && SegmentsMeet(newest, before, from, to, at)) {
      *index = static_cast<int16_t>(k);
      return true;
    }
    to = from;
  }
  return false;
}

bool TPolyGeometry::FindNewEdgeCrossing(OffsetCopy& copy, int16_t* index, WorldPoint* at) const {
  if (fHandle == 0 || fCount <= 2) {
    return false;
  }
  copy.Update(*this);
  const int32_t n = fCount;
  const WorldPoint newest = copy.Vertex(n);
  const WorldPoint before = copy.Vertex(n - 1);
  const WorldRect newBox(before, newest);
  *index = 0;
  return copy.OlderEdges().FindLatest(newBox, [&](size_t edge) {
    const auto k = static_cast<int32_t>(edge) + 1;
    if (!SegmentsMeet(newest, before, copy.Vertex(k), copy.Vertex(k + 1), at)) {
      return false;
    }
    *index = static_cast<int16_t>(k);
    return true;
  });
}

bool TPolyGeometry::OffsetRaysCross(int16_t i, double d) const {
  if (fHandle == 0 || (i >= fCount && !fClosed)) {
    return false;
  }
  const int16_t j = Wrap(int32_t{i} + 1);
  const WorldPoint a = GetVertex(i);
  const WorldPoint b = GetVertex(j);
  WorldPoint at(0, 0);
  return SegmentsMeet(a, a + OffsetVector(i, d), b, b + OffsetVector(j, d), &at);
}

bool TPolyGeometry::OffsetEdgesCross(int16_t i, int16_t j, double d, WorldPoint* at) const {
  if (fHandle == 0 || i <= 0 || j > fCount) {
    return false;
  }
  return SegmentsMeet(OffsetVertex(i, d), OffsetVertex(Wrap(int32_t{i} + 1), d), OffsetVertex(j, d),
                      OffsetVertex(Wrap(int32_t{j} + 1), d), at);
}

bool TPolyGeometry::InEdgeZone(int16_t i, WorldPoint p) const {
  const int16_t v = Wrap(i);
  if (fHandle == 0 || v == 0) {
    return false;
  }
  const int16_t w = Wrap(int32_t{v} + 1);
  const WorldPoint r = p - GetVertex(v);
  const WorldPoint q = p - GetVertex(w);
  const WorldPoint n = OffsetVector(v, 1.0);
  const WorldPoint m = OffsetVector(w, 1.0);
  if (RightOf(r, EdgeVector(v))) {
    // p lies on the left of the edge, or on its line.
    return !RightOf(r, n) && RightOf(q, m);
  }
  return RightOf(r, -n) && !RightOf(q, -m);
}

double TPolyGeometry::NearestEdgeInZone(WorldPoint p, int16_t* index) const {
  double result = kNoDistance;
  for (int32_t n = 1; n <= fCount; ++n) {
    const auto i = static_cast<int16_t>(n);
    if (InEdgeZone(i, p)) {
      const double m = NormalDistance(RelativeToVertex(p, i), i);
      if (std::fabs(result) > std::fabs(m)) {
        result = m;
        *index = i;
      }
    }
  }
  return result;
}

double TPolyGeometry::NearestEdgeInZoneDistance(WorldPoint p) const {
  int16_t index = 0;
  return NearestEdgeInZone(p, &index);
}

bool TPolyGeometry::HasSelfIntersection() const {
  if (fHandle == 0) {
    return false;
  }
  const bool closed = Bn_IsClosed(fCallbacks, fHandle) != 0;
  const WorldPoint first = GetVertex(1);
  for (int32_t a = 1; a <= fCount - 1; ++a) {
    const WorldPoint a1 = GetVertex(static_cast<int16_t>(a));
    const WorldPoint a2 = GetVertex(static_cast<int16_t>(a + 1));
    for (int32_t j = a + 2; j <= fCount; ++j) {
      if (j == fCount && !closed) {
        continue;
      }
      const WorldPoint b1 = GetVertex(static_cast<int16_t>(j));
      const WorldPoint b2 = j < fCount ? GetVertex(static_cast<int16_t>(j + 1)) : first;
      WorldPoint at(0, 0);
      if (SegmentsMeet(a1, a2, b1, b2, &at) && (at - first).Length() >= kStartCornerTolerance) {
        return true;
      }
    }
  }
  return false;
}

void TPolyGeometry::CleanOffsetCopy(ObjectHandle other, double d) const {
  d = std::fabs(d);
  // Cleaning this object against itself would delete its vertices under its
  // cached count.
  if (other == 0 || fHandle == 0 || other == fHandle) {
    return;
  }
  int32_t n = Bn_VertexCount(fCallbacks, other);
  for (int32_t g = 1; g <= n;) {
    if (kCleanShare * d > DistanceToPath(VertexOf(fCallbacks, other, static_cast<int16_t>(g)))) {
      Bn_DeleteVertex(fCallbacks, other, static_cast<int16_t>(g));
      --n;
    } else {
      ++g;
    }
  }
  const bool otherClosed = Bn_IsClosed(fCallbacks, other) != 0;
  const bool closed = Bn_IsClosed(fCallbacks, fHandle) != 0;
  for (int32_t p = 1; p <= n;) {
    // Edge p of the other object; the closing one deletes its vertex 1.
    if (p == n && !otherClosed) {
      break;
    }
    const bool closing = p == n;
    const WorldPoint a = VertexOf(fCallbacks, other, static_cast<int16_t>(p));
    const WorldPoint b = VertexOf(fCallbacks, other, static_cast<int16_t>(closing ? 1 : p + 1));
    bool deleted = false;
    for (int32_t v = 1; v <= fCount && !deleted; ++v) {
      if (v == fCount && !closed) {
        continue;
      }
      const WorldPoint m = GetVertex(static_cast<int16_t>(v));
      const WorldPoint to = GetVertex(Wrap(v + 1));
      WorldPoint at(0, 0);
      if (SegmentsMeet(a, b, m, to, &at)) {
        Bn_DeleteVertex(fCallbacks, other, static_cast<int16_t>(closing ? 1 : p + 1));
        --n;
        deleted = true;
      }
    }
    // After a deletion the same edge, with its new end, is tested again.
    if (!deleted) {
      ++p;
    }
  }
}

void TPolyGeometry::TrimByBand(ObjectHandle other, double d) const {
  // Trimming this object against itself would delete its vertices under its
  // cached count.
  if (other == 0 || fHandle == 0 || other == fHandle) {
    return;
  }
  int32_t count = Bn_VertexCount(fCallbacks, other);
  for (int32_t s = 1; s <= count;) {
    const WorldPoint p = VertexOf(fCallbacks, other, static_cast<int16_t>(s));
    bool deleted = false;
    for (int32_t n = 1; n <= fCount && !deleted; ++n) {
      const auto e = static_cast<int16_t>(n);
      const WorldPoint r = RelativeToVertex(p, e);
      const double t = ProjectOnEdge(r, e);
      const double m = NormalDistance(r, e);
      const bool onEdge = t >= 0.0 && EdgeLength(e) >= t;
      const bool inBand = (d >= 0.0 && m >= 0.0 && m < d - kBandMargin) ||
                          (d <= 0.0 && m <= 0.0 && m > d + kBandMargin);
      if (onEdge && inBand) {
        Bn_DeleteVertex(fCallbacks, other, static_cast<int16_t>(s));
        deleted = true;
      }
    }
    // The vertex that moved into position s is tested next; when the host
    // deleted nothing, the next one is.
    const int32_t before = count;
    count = Bn_VertexCount(fCallbacks, other);
    if (!deleted || count >= before) {
      ++s;
    }
  }
}
