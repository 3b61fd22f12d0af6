// geometry/TPolyGeometry.cpp: vertices, edges and nearest edges of a host
// polygon or polyline.
#include "geometry/TPolyGeometry.h"

#include <algorithm>

#include "geometry/ObjectTypes.h"
#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"

namespace {

// A vertex the library writes from a point alone is a sharp corner.
constexpr int32_t kSharpVertex = 0;
constexpr double kNoRadius = 0.0;

// The host's flag, passed with every vertex edit, that it should redraw.
constexpr BnBool kRedraw = 1;

// A foot of a perpendicular this close to an end of a segment lies within
// it, whatever rounding did to the distances.
constexpr double kFootEndTolerance = 1e-5;

// A point lies on a polygon's edge when it is within this distance (world
// units) of its foot along the edge and in the edge's box.
constexpr double kPolygonHitDistance = 1.0;

} // namespace

// The members start in the refused state and are filled only once the type is accepted. A refused
// object therefore has no callbacks, so a method that calls the host must check fHandle first,
// either itself or through its caller.
TPolyGeometry::TPolyGeometry(HostEntry cbp, ObjectHandle object)
    : fHandle(0), fCount(-1), fClosed(false), fCallbacks(nullptr) {
  // Handle 0 is no object, whatever type the host gives it.
  if (object == 0) {
    return;
  }
  const int16_t type = Bn_GetObjectType(cbp, object);
  if (type == ObjectType::kPolygon || type == ObjectType::kPolyline) {
    fHandle = object;
    fCount = Bn_VertexCount(cbp, object);
    fClosed = Bn_IsClosed(cbp, object) != 0;
    fCallbacks = cbp;
  }
}

// The remainder keeps the sign of i, so r lies between -(fCount - 1) and fCount - 1, and adding
// fCount to a zero or negative r brings it into range. With 4 vertices, -5 gives r = -1 and so 3,
// and 4 gives r = 0 and so 4. The test above the division also keeps a count of 0 from being a
// divisor.
int16_t TPolyGeometry::Wrap(int32_t i) const {
  if (fCount < 1) {
    return 0;
  }
  const int32_t r = i % fCount;
  return static_cast<int16_t>(r > 0 ? r : fCount + r);
}

WorldPoint TPolyGeometry::GetVertex(int16_t i) const {
  WorldPoint p(0, 0);
  const int16_t index = Wrap(i);
  if (fHandle == 0 || index == 0) {
    return p;
  }
  int32_t kind = 0;
  double radius = 0.0;
  Bn_GetVertex(fCallbacks, fHandle, index, &p, &kind, &radius);
  return p;
}

// The vertex's former kind and radius are overwritten; WriteRecord is the way to keep them.
void TPolyGeometry::SetVertex(int16_t i, WorldPoint p) {
  const int16_t index = Wrap(i);
  if (fHandle != 0 && index != 0) {
    Bn_SetVertex(fCallbacks, fHandle, index, &p, kSharpVertex, kNoRadius, kRedraw);
  }
}

void TPolyGeometry::InsertVertex(WorldPoint p, int16_t i) {
  if (fHandle == 0) {
    return;
  }
  if (fCount < 1) {
    AddVertex(p);
    return;
  }
  // The index is wrapped on the count before the insertion, so count + 1 means position 1 and does
  // not append; AddVertex does that.
  Bn_InsertVertex(fCallbacks, fHandle, &p, Wrap(i), kSharpVertex, kNoRadius, kRedraw);
  // Wrap folds indices on the cached count, so it must be read again before the next access.
  RefreshCount();
}

void TPolyGeometry::AddVertex(WorldPoint p) {
  if (fHandle == 0) {
    return;
  }
  Bn_AddVertex(fCallbacks, fHandle, &p, kSharpVertex, kNoRadius, kRedraw);
  RefreshCount();
}

void TPolyGeometry::DeleteVertex(int16_t i) {
  const int16_t index = Wrap(i);
  if (fHandle == 0 || index == 0) {
    return;
  }
  Bn_DeleteVertex(fCallbacks, fHandle, index);
  RefreshCount();
}

void TPolyGeometry::DeleteVertices(int16_t first, int16_t last) {
  if (fHandle == 0 || !(last > first) || last > fCount || !(first > 0)) {
    return;
  }
  for (int32_t n = 0; n < last - first + 1; ++n) {
    // The vertices behind a removed one move down, so the same index is deleted each time. Of 5
    // vertices, the range 2 ... 4 is three deletions at 2, which leave the old vertices 1 and 5.
    DeleteVertex(first);
  }
}

int16_t TPolyGeometry::RefreshCount() {
  if (fHandle != 0) {
    fCount = Bn_VertexCount(fCallbacks, fHandle);
  }
  return fCount;
}

// A single vertex is its own successor, so its edge is (0, 0), as it is for a refused object.
WorldPoint TPolyGeometry::EdgeVector(int16_t i) const {
  return GetVertex(Wrap(int32_t{i} + 1)) - GetVertex(Wrap(i));
}

WorldPoint TPolyGeometry::UnitEdge(int16_t i) const {
  return EdgeVector(i).Normalized();
}

// This is the unit edge turned a quarter anticlockwise: an edge running straight down, (0, -1),
// has the normal (1, 0).
WorldPoint TPolyGeometry::EdgeNormal(int16_t i) const {
  const WorldPoint u = UnitEdge(i);
  return WorldPoint(-u.y, u.x);
}

double TPolyGeometry::EdgeLength(int16_t i) const {
  return EdgeVector(i).Length();
}

double TPolyGeometry::ProjectOnEdge(WorldPoint v, int16_t i) const {
  return Dot(v, UnitEdge(i));
}

double TPolyGeometry::NormalDistance(WorldPoint v, int16_t i) const {
  return Dot(v, EdgeNormal(i));
}

WorldPoint TPolyGeometry::RelativeToVertex(WorldPoint p, int16_t i) const {
  // Without this test the (0, 0) that GetVertex gives for no vertex would make the result p
  // itself.
  if (fHandle == 0 || Wrap(i) == 0) {
    return WorldPoint(0, 0);
  }
  return p - GetVertex(i);
}

// The closing edge takes part even when the object is open. A point diagonally outside a corner
// may project onto no edge: for the square (0,0) (10,0) (10,10) (0,10), the point (-1, -1) has t =
// -1 on edges 1 and 2 and t = 11 on edges 3 and 4.
int16_t TPolyGeometry::NearestEdge(WorldPoint p, double* distance) const {
  double best = kNoDistance;
  int16_t index = 1;
  WorldPoint prev = GetVertex(1);
  for (int32_t n = 1; n <= fCount; ++n) {
    const auto i = static_cast<int16_t>(n);
    const WorldPoint next = GetVertex(Wrap(int32_t{i} + 1));
    if (!NearlySamePoint(prev, next)) {
      const WorldPoint r = RelativeToVertex(p, i);
      const double d = std::fabs(NormalDistance(r, i));
      const double t = ProjectOnEdge(r, i);
      // The strict comparison keeps the earlier edge when two are equally near.
      if (d < best && t >= 0.0 && EdgeLength(i) >= t) {
        best = d;
        index = i;
      }
    }
    prev = next;
  }
  *distance = best;
  return index;
}

int16_t TPolyGeometry::NearestEdgeIndex(WorldPoint p) const {
  double distance = 0.0;
  return NearestEdge(p, &distance);
}

WorldPoint TPolyGeometry::RelativeToNearestEdge(WorldPoint p) const {
  return RelativeToVertex(p, NearestEdgeIndex(p));
}

// The sum is least, and equal to the edge's length, for a point on the edge. A long edge therefore
// has a large sum even for a point on it, and a shorter edge nearby can have a smaller one.
double TPolyGeometry::EndDistanceSum(int16_t i, WorldPoint p) const {
  if (fHandle == 0 || i <= 0 || i > fCount) {
    return kNoDistance;
  }
  const int16_t j = i == fCount ? int16_t{1} : static_cast<int16_t>(i + 1);
  return RelativeToVertex(p, i).Length() + RelativeToVertex(p, j).Length();
}

double TPolyGeometry::NearestEdgeBySum(WorldPoint p, int16_t* index) const {
  double result = kNoDistance;
  *index = 1;
  for (int32_t n = 1; n <= fCount; ++n) {
    const auto i = static_cast<int16_t>(n);
    const double s = EndDistanceSum(i, p);
    result = std::min(s, result);
    // result is a copy of one of the sums, so the exact comparison holds for a new least sum and
    // for a tie.
    if (s == result) {
      *index = i;
    }
  }
  return result;
}

double TPolyGeometry::DistanceToPath(WorldPoint p) const {
  double result = kNoDistance;
  if (fHandle == 0) {
    return result;
  }
  // The flag is asked of the host here, not taken from fClosed, which dates from construction.
  const bool closed = Bn_IsClosed(fCallbacks, fHandle) != 0;
  WorldPoint prev = GetVertex(1);
  for (int32_t n = 1; n <= fCount; ++n) {
    const auto i = static_cast<int16_t>(n);
    // At the last vertex of an open path next stays equal to prev. FootOnLine then gives that
    // vertex, so its plain distance to p takes part too.
    WorldPoint next = prev;
    if (i < fCount) {
      next = GetVertex(static_cast<int16_t>(i + 1));
    } else if (closed) {
      next = GetVertex(1);
    }
    const WorldPoint foot = FootOnLine(p, prev, next);
    if (FootWithinSegment(foot, prev, next)) {
      result = std::min(result, (foot - p).Length());
    }
    prev = next;
  }
  return result;
}

bool TPolyGeometry::IsLeftTurn(int16_t i) const {
  // At vertex 2 of an anticlockwise square, edge 2 is (0, 1) and the normal of edge 1 is (0, 1),
  // so the product is 1: left. A path running straight on gives 0 and does not count as left.
  return Dot(UnitEdge(Wrap(i)), EdgeNormal(Wrap(int32_t{i} - 1))) > 0.0;
}

bool TPolyGeometry::IsOpenEnd(int16_t i) const {
  // The index is compared as it stands, so a caller with an unwrapped index must wrap it first.
  if (fHandle == 0 || (i != 1 && i != fCount)) {
    return false;
  }
  return Bn_IsClosed(fCallbacks, fHandle) == 0;
}

bool TPolyGeometry::PointOnPolygon(WorldPoint p) const {
  // A refused object has count -1, so the loop does not run.
  const int32_t edges = fClosed ? fCount : fCount - 1;
  for (int32_t n = 1; n <= edges; ++n) {
    const auto i = static_cast<int16_t>(n);
    const WorldPoint from = GetVertex(i);
    const WorldPoint to = GetVertex(Wrap(int32_t{i} + 1));
    const WorldRect box(from, to);
    const WorldPoint r = p - from;
    // The foot of p on the edge: p's component along the edge, from vertex i.
    const WorldPoint foot = from + ScaledAlong(to - from, ProjectOnEdge(r, i));
    // The foot may lie beyond the ends of the edge, since the projection is not limited; the box
    // confines the hit to the edge itself.
    if (box.ContainsPoint(p) && (p - foot).Length() < kPolygonHitDistance) {
      return true;
    }
  }
  return false;
}

// Nothing is checked here: the caller must have made sure that fHandle is not 0.
TPolyGeometry::VertexRecord TPolyGeometry::ReadRecord(int16_t i) const {
  VertexRecord record{WorldPoint(0, 0), kSharpVertex, kNoRadius};
  Bn_GetVertex(fCallbacks, fHandle, i, &record.point, &record.kind, &record.radius);
  return record;
}

void TPolyGeometry::WriteRecord(int16_t i, const VertexRecord& record) {
  Bn_SetVertex(fCallbacks, fHandle, i, &record.point, record.kind, record.radius, kRedraw);
}

bool TPolyGeometry::SegmentsMeet(WorldPoint a1, WorldPoint a2, WorldPoint b1, WorldPoint b2,
                                 WorldPoint* at) const {
  BnBool parallel = 0;
  BnBool meet = 0;
  // The host reports parallel segments separately; only meet decides the result, and *at is to be
  // read only when it is true.
  Bn_SegmentIntersection(fCallbacks, &a1, &a2, &b1, &b2, &parallel, &meet, at);
  return meet != 0;
}

// The foot is not held to the segment: for p = (13, 4) and the segment (0,0) to (10,0) it is (13,
// 0). FootWithinSegment makes that test.
WorldPoint FootOnLine(WorldPoint p, WorldPoint a, WorldPoint b) {
  const WorldPoint u = (b - a).Normalized();
  return a + u * Dot(p - a, u);
}

bool FootWithinSegment(WorldPoint f, WorldPoint a, WorldPoint b) {
  const double toA = (f - a).Length();
  const double toB = (f - b).Length();
  if (toA < kFootEndTolerance || toB < kFootEndTolerance) {
    return true;
  }
  const double length = (a - b).Length();
  // A foot at 4 on a segment of length 10 is 4 and 6 from the ends and lies within; at 13 it is 13
  // from a and does not. A foot exactly on an end fails this strict test, so the tolerance above
  // must accept it first.
  return toB < length && toA < length;
}
