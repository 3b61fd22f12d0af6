// geometry/TPolyGeometry.h
//
// TPolyGeometry wraps one vertex-list object of the host drawing (a polygon,
// type 5, or a polyline, type 8): vertex access and editing with 1-based
// indices that wrap around, edge vectors and normals, and distances and
// projections of points against edges. The vertices stay in the host; the
// object keeps the handle, a cached vertex count and the closed flag. Edge i
// runs from vertex i to vertex i + 1, and the last edge back to vertex 1.
//
// An object of another type is refused: handle 0, count -1. A refused object,
// and one without vertices, never reaches the host: reads give (0, 0), 0 or
// kNoDistance, edits do nothing, and WrapIndex gives 0 (no vertex).
//
//   TPolyGeometry poly(cbp, square);   // closed (0,0) (10,0) (10,10) (0,10)
//   poly.GetCount();                   // 4
//   poly.WrapIndex(0);                 // 4
//   poly.WrapIndex(5);                 // 1
//   poly.EdgeVector(4);                // (0, -10): back to vertex 1
//   poly.EdgeNormal(1);                // (0, 1): left of the edge
//   double d = 0;
//   poly.NearestEdge(WorldPoint(5, 2), &d);   // 1, d = 2
//   poly.PointOnPolygon(WorldPoint(10, 5));   // true
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The distance of nothing found.
inline constexpr double kNoDistance = 1e23;

class TPolyGeometry {
public:
  // Accepts a polygon (type 5) or a polyline (type 8) and reads its vertex
  // count and closed flag; refuses any other object, and handle 0 without
  // asking the host.
  TPolyGeometry(HostEntry cbp, ObjectHandle object);

  ObjectHandle GetHandle() const { return fHandle; }
  int16_t GetCount() const { return fCount; }
  bool IsClosed() const { return fClosed; }

  // i folded into 1 ... count: 0 is count, count + 1 is 1, -1 is count - 1.
  // 0 when the object has no vertex.
  int16_t WrapIndex(int16_t i) const { return Wrap(i); }

  // Vertex i (wrapped); (0, 0) when there is none.
  WorldPoint GetVertex(int16_t i) const;

  // Vertex i (wrapped) takes p, as a sharp vertex; the count is kept.
  void SetVertex(int16_t i, WorldPoint p);

  // Inserts p at index i (wrapped), as a sharp vertex; into an object
  // without vertices, p becomes its first. Then re-reads the count.
  void InsertVertex(WorldPoint p, int16_t i);

  // Appends p as a sharp vertex and re-reads the count.
  void AddVertex(WorldPoint p);

  // Removes vertex i (wrapped) and re-reads the count.
  void DeleteVertex(int16_t i);

  // Removes vertices first ... last, when 0 < first < last <= count; a
  // single index (first = last) is no range and removes nothing.
  void DeleteVertices(int16_t first, int16_t last);

  // Re-reads the vertex count from the host and returns it.
  int16_t RefreshCount();

  // Edge i: vertex i + 1 minus vertex i; its unit vector (the edge itself
  // when nearly zero), its unit left normal and its length.
  WorldPoint EdgeVector(int16_t i) const;
  WorldPoint UnitEdge(int16_t i) const;
  WorldPoint EdgeNormal(int16_t i) const;
  double EdgeLength(int16_t i) const;

  // The components of v (a vector from vertex i) along edge i and along its
  // left normal.
  double ProjectOnEdge(WorldPoint v, int16_t i) const;
  double NormalDistance(WorldPoint v, int16_t i) const;

  // p - vertex i; (0, 0) when there is no vertex.
  WorldPoint RelativeToVertex(WorldPoint p, int16_t i) const;

  // The edge nearest to p among those onto which p projects within the
  // edge, and its distance in *distance; edge 1 and kNoDistance when p
  // projects onto none. Edges of nearly zero length take no part.
  int16_t NearestEdge(WorldPoint p, double* distance) const;
  int16_t NearestEdgeIndex(WorldPoint p) const;

  // p relative to the first vertex of NearestEdge(p).
  WorldPoint RelativeToNearestEdge(WorldPoint p) const;

  // |p - vertex i| + |p - vertex i + 1| (vertex 1 after the last); kNoDistance
  // for an index outside 1 ... count.
  double EndDistanceSum(int16_t i, WorldPoint p) const;

  // The least EndDistanceSum over all edges, its edge in *index (ties: the
  // later edge; 1 when there is none).
  double NearestEdgeBySum(WorldPoint p, int16_t* index) const;

  // The least distance from p to the path, over the edges whose
  // perpendicular foot from p lies within the edge (the closing edge only
  // when the host reports the object closed); kNoDistance when none.
  double DistanceToPath(WorldPoint p) const;

  // Whether the path turns left at vertex i: edge i against the normal of
  // edge i - 1.
  bool IsLeftTurn(int16_t i) const;

  // Whether vertex i is an end of an open path (the host's closed flag).
  bool IsOpenEnd(int16_t i) const;

  // Whether p lies within 1 unit of an edge and in the edge's box; the
  // closing edge counts when the object is closed.
  bool PointOnPolygon(WorldPoint p) const;

private:
  // i folded into 1 ... count (0 without vertices), in 32 bits so that
  // i + 1 never overflows.
  int16_t Wrap(int32_t i) const;

  ObjectHandle fHandle;
  int16_t fCount;
  bool fClosed;
  HostEntry fCallbacks;
};

// The foot of the perpendicular from p on the line through a and b (a when
// they coincide).
WorldPoint FootOnLine(WorldPoint p, WorldPoint a, WorldPoint b);

// Whether the foot f, on the line through a and b, lies within the segment:
// within 1e-5 of either end, or nearer than |a - b| to both.
bool FootWithinSegment(WorldPoint f, WorldPoint a, WorldPoint b);
