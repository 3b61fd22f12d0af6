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
//   poly.Perimeter();                         // 40
//   poly.Area();                              // 100
//   poly.Centroid();                          // (5, 5)
//   poly.EdgeAngle(4);                        // 3*pi/2: straight down
//   poly.OffsetVertex(1, 1);                  // (1, 1): inward, to the left
//   poly.RotateStart(3);                      // (10,10) (0,10) (0,0) (10,0)
//
// The measures (TPolyMeasures.cpp) read the vertices and edges; the
// reorderings rewrite the host's vertices in place. The offsets
// (TPolyOffsets.cpp) move each vertex along the bisector of its edges, to
// the left for a positive distance, and test and clean edges that cross.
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

  // --- Lengths along the path and reordering (TPolyMeasures.cpp) ---

  // The length along the path from vertex 1 to p's foot on its nearest edge;
  // the perimeter when p is vertex 1 of a closed object.
  //
  //   square.PathLengthTo(WorldPoint(10, 4));  // 14
  double PathLengthTo(WorldPoint p) const;

  // The edge in which the path, walked from vertex 1, passes `length`: the
  // first edge whose end lies beyond it. 0 for a negative length, NaN or infinity;
  // beyond the first round the index counts on (count + 1 is edge 1 again)
  // while it fits in 16 bits and is wrapped into 1 ... count after that.
  // When every edge has length 0 each length lies at vertex 1: edge 1.
  //
  //   square.EdgeAtLength(15);                 // 2
  //   square.EdgeAtLength(45);                 // 5: edge 1, one round on
  int16_t EdgeAtLength(double length) const;

  // Makes vertex WrapIndex(k) the first, keeping the cyclic order and each
  // vertex's kind and radius. Moves at most 256 vertices per pass; returns
  // what is left of the index after the last pass: WrapIndex(k) - 256 *
  // passes (0 for a refused object).
  //
  //   poly400.RotateStart(300);                // -212: passes of 256 and 43
  int16_t RotateStart(int16_t k);

  // RotateStart(EdgeAtLength(PathLengthTo(p)) - 1).
  void RotateStartTo(WorldPoint p);

  // Removes each vertex nearly equal to the one before it (vertex 1 is
  // compared with the last); the index moves on after a removal, so of three
  // equal neighbours two stay. A single vertex stays. Returns the count.
  int16_t RemoveDuplicateVertices();

  // Reverses the order of the vertices, with their kinds and radii.
  void ReverseVertices();

  // --- Angles (TPolyMeasures.cpp) ---

  // atan(y / x) of edge i (1 ... count, not wrapped), +-pi/2 for a vertical
  // edge; 0 for an index out of range or a nearly zero edge.
  double EdgeAngleRaw(int16_t i) const;

  // VectorDirectionCode of edge i (1 ... count); 0 out of range.
  int16_t EdgeDirectionCode(int16_t i) const;

  // The direction of edge i (wrapped) in [0, 2*pi); 0 for a zero edge.
  double EdgeAngle(int16_t i) const;

  // The angle at vertex i between its two edges, in [0, pi] (degrees:
  // [0, 180]); vertex 1's arriving edge is the last one.
  double VertexAngle(int16_t i) const;
  double VertexAngleDegrees(int16_t i) const;

  // The vertex angles in degrees, + at a left turn and - at a right one,
  // summed over the inner vertices 2 ... count - 1, and over the last and
  // the first when the object is closed.
  double SignedTurnSum() const;

  // --- Measures (TPolyMeasures.cpp) ---

  // The summed edge lengths; the closing edge only when closed.
  double Perimeter() const;

  // The summed areas (without sign) of the fan triangles from vertex 1:
  // the polygon's area when every fan triangle lies inside it (a convex
  // polygon), more otherwise. The closed flag plays no part.
  double Area() const;

  // The area-weighted centre of the fan triangles from vertex 1, weighted
  // by their areas without sign; the first triangle's centroid for fewer
  // than four vertices; (0, 0) for a refused object or one without vertices.
  WorldPoint Centroid() const;

  // --- Searches and drawing (TPolyMeasures.cpp) ---

  // Whether no vertex 1 ... count - 1 is nearly p (the last one is left
  // out). FindVertex gives the first such vertex's index (0 when none).
  bool LacksVertex(WorldPoint p) const;
  bool FindVertex(WorldPoint p, int16_t* index) const;

  // Draws each edge with Bn_DrawLine2D, the closing one when closed.
  void DrawEdges() const;

  // Whether edge i is shorter than ratio times edge i + 1, for
  // 0 < i < count - 1 and a next edge of non-zero length.
  bool IsShortBefore(int16_t i, double ratio) const;

  // --- Offsets and crossings (TPolyOffsets.cpp) ---

  // The move of vertex i (wrapped) to offset the path by d, to the left for
  // a positive d: along the edge normal at an open end and where the path
  // runs nearly straight on or folds back, otherwise along the bisector by
  // d / cos(half the turn): up to about 1414 |d| for the sharpest turn that
  // is not taken as a fold.
  //
  //   square.OffsetVector(1, 0.1);             // (0.1, 0.1)
  WorldPoint OffsetVector(int16_t i, double d) const;

  // Vertex i (wrapped) moved by OffsetVector(i, d).
  WorldPoint OffsetVertex(int16_t i, double d) const;

  // A new polygon, in the host drawing, of the offset vertices, open or
  // closed like this one; 0 for d = 0, a refused object or when the host
  // makes none. A last vertex that repeats the first is first removed from
  // this object. With trimLoops, each loop that the newest offset edge
  // closes is cut off at the crossing that FindNewEdgeCrossing gives; the
  // older edges that it would test are found through a tree of their boxes,
  // and each vertex of the offset is read from the host once (those that a
  // cut moves, once more).
  ObjectHandle MakeOffsetPolygon(double d, bool trimLoops);

  // Whether the newest edge (count - 1 to count) crosses an older edge that
  // is not its neighbour; the latest such edge in *index and the crossing in
  // *at. False with *index 0 when none (*index unchanged for fewer than
  // three vertices).
  bool FindNewEdgeCrossing(int16_t* index, WorldPoint* at) const;

  // Whether the moves of the ends of edge i by the offset d cross, that is
  // the offset is more than the edge can carry; false for the last vertex
  // of an open object.
  bool OffsetRaysCross(int16_t i, double d) const;

  // Whether the offset copies of edges i and j cross, and where (in *at);
  // needs i > 0 and j <= count.
  bool OffsetEdgesCross(int16_t i, int16_t j, double d, WorldPoint* at) const;

  // Whether p lies between the bisectors at the two ends of edge i, on its
  // own side of the edge.
  bool InEdgeZone(int16_t i, WorldPoint p) const;

  // The signed normal distance (left positive) of p from the nearest edge
  // in whose zone it lies, that edge in *index; kNoDistance with *index
  // untouched when it lies in none.
  double NearestEdgeInZone(WorldPoint p, int16_t* index) const;
  double NearestEdgeInZoneDistance(WorldPoint p) const;

  // Whether two edges that are not neighbours cross (the closing edge
  // counts when the host reports the object closed); a meeting at vertex 1
  // is the closed outline's own corner and does not count.
  bool HasSelfIntersection() const;

  // Removes from `other` the vertices nearer than 0.8 |d| to this path, then
  // for each edge of `other` that crosses this path the vertex at its end.
  // Nothing when `other` is 0 or this object itself.
  void CleanOffsetCopy(ObjectHandle other, double d) const;

  // Removes from `other` the vertices that lie within |d| - 1 of an edge of
  // this path, on the side toward which d offsets, with their foot within
  // the edge. Nothing when `other` is 0 or this object itself; a vertex that
  // the host does not delete stays, and the next one is tested.
  void TrimByBand(ObjectHandle other, double d) const;

private:
  // What MakeOffsetPolygon knows of the offset it builds: its vertices as
  // read from the host, and the boxes of its older edges (TPolyOffsets.cpp).
  class OffsetCopy;

  // FindNewEdgeCrossing of the offset being built, through what `copy`
  // holds of it: the same edges tested in the same order, with the same
  // result.
  bool FindNewEdgeCrossing(OffsetCopy& copy, int16_t* index, WorldPoint* at) const;

  // One host vertex with its kind and radius.
  struct VertexRecord {
    WorldPoint point;
    int32_t kind;
    double radius;
  };

  // i folded into 1 ... count (0 without vertices), in 32 bits so that
  // i + 1 never overflows.
  int16_t Wrap(int32_t i) const;

  // Vertex i (already wrapped, valid) read and written with kind and radius.
  VertexRecord ReadRecord(int16_t i) const;
  void WriteRecord(int16_t i, const VertexRecord& record);

  // Whether the host's segments a1-a2 and b1-b2 meet, and where (*at).
  bool SegmentsMeet(WorldPoint a1, WorldPoint a2, WorldPoint b1, WorldPoint b2,
                    WorldPoint* at) const;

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
