// tests/geometry/TPolyGeometryTest.cpp
#include "geometry/TPolyGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"

namespace {

// Checks TPolyGeometry against a fake host drawing. A test adds an object to the drawing, wraps
// its handle in a TPolyGeometry through the fixture's host entry, and compares the answers with
// values worked out by hand. Edits are also read back from the drawing itself, so that a wrapper
// and a host that disagree show up. Where nothing may reach the host, the growth of the drawing's
// call log is measured. The last test needs no drawing, as it covers free functions on points.
class TPolyGeometryTest : public testing::Test {
protected:
  ObjectHandle Polygon(std::vector<WorldPoint> vertices, bool closed = true) {
    return drawing.AddVertices(5, std::move(vertices), closed);
  }
  // The host routines asked for since the last call.
  size_t HostCallsSince(size_t& mark) {
    // The log itself is not cleared; moving the mark forward makes the next call count only what
    // follows.
    const size_t now = drawing.Host().Asked().size();
    const size_t calls = now - mark;
    mark = now;
    return calls;
  }

  FakeDrawing drawing;
  // Must stay below drawing: members are initialised in order of declaration, and this one calls
  // into it.
  HostEntry cbp = drawing.Entry();
};

TEST_F(TPolyGeometryTest, AcceptsPolygonsAndPolylinesOnly) {
  const TPolyGeometry square(cbp, Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_NE(square.GetHandle(), 0);
  EXPECT_EQ(square.GetCount(), 4);
  EXPECT_TRUE(square.IsClosed());
  const TPolyGeometry path(cbp, drawing.AddVertices(8, {{0, 0}, {1, 1}}, false));
  EXPECT_EQ(path.GetCount(), 2);
  EXPECT_FALSE(path.IsClosed());
  // A line, an arc and the null handle. A count of -1 tells a refused object from a polygon that
  // merely has no vertices.
  for (const ObjectHandle refused :
       {drawing.AddLine({0, 0}, {1, 1}), drawing.AddArc({0, 0}, 1, 1, 0, 90), ObjectHandle{0}}) {
    const TPolyGeometry poly(cbp, refused);
    EXPECT_EQ(poly.GetHandle(), 0);
    EXPECT_EQ(poly.GetCount(), -1);
    EXPECT_FALSE(poly.IsClosed());
  }
}

TEST_F(TPolyGeometryTest, WrapIndex) {
  const TPolyGeometry poly(cbp, Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}}));
  // Five vertices, so indices repeat every 5 and land in 1 ... 5: 0 is the last vertex and -1 the
  // one before it. At the limits of int16_t, 32767 - 5 * 6553 = 2 and -32768 + 5 * 6554 = 2.
  const struct {
    int16_t in, out;
  } cases[] = {{1, 1},  {5, 5},  {0, 5},  {6, 1},     {-1, 4},
               {-5, 5}, {-6, 4}, {11, 1}, {32767, 2}, {-32768, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(poly.WrapIndex(c.in), c.out);
  }
  // The last edge runs back to vertex 1, also from the largest index.
  EXPECT_PRED2(SameCloseTo, poly.EdgeVector(5), WorldPoint(0, -2));
  // 32765 is a multiple of 5, so this is edge 5 again, from (0, 2) to (0, 0).
  EXPECT_PRED2(SameCloseTo, poly.EdgeVector(32765), WorldPoint(0, -2));
}

TEST_F(TPolyGeometryTest, NoVerticesAndRefusedObjectsNeverReachTheHost) {
  TPolyGeometry empty(cbp, Polygon({}));
  TPolyGeometry refused(cbp, drawing.AddLine({0, 0}, {1, 1}));
  // Taken after both constructors, so that their own host calls are left out.
  size_t mark = drawing.Host().Asked().size();
  for (TPolyGeometry* poly : {&empty, &refused}) {
    EXPECT_EQ(poly->WrapIndex(0), 0);
    EXPECT_EQ(poly->WrapIndex(7), 0);
    EXPECT_PRED2(SameCloseTo, poly->GetVertex(1), WorldPoint(0, 0));
    EXPECT_PRED2(SameCloseTo, poly->EdgeVector(1), WorldPoint(0, 0));
    EXPECT_EQ(poly->EdgeLength(3), 0.0);
    EXPECT_PRED2(SameCloseTo, poly->RelativeToVertex({3, 4}, 1), WorldPoint(0, 0));
    poly->SetVertex(1, {5, 5});
    poly->DeleteVertex(1);
    poly->DeleteVertices(1, 2);
    double d = 0;
    // The index falls back to 1 even without edges, so only the distance tells a caller that
    // nothing was found.
    EXPECT_EQ(poly->NearestEdge({1, 1}, &d), 1);
    EXPECT_EQ(d, kNoDistance);
    int16_t index = 0;
    EXPECT_EQ(poly->NearestEdgeBySum({1, 1}, &index), kNoDistance);
    EXPECT_FALSE(poly->PointOnPolygon({0, 0}));
    EXPECT_FALSE(poly->IsLeftTurn(1));
  }
  EXPECT_EQ(HostCallsSince(mark), 0U);
  // From here only the refused object: inserting into the empty one really changes it, as the end
  // of this test shows.
  EXPECT_EQ(refused.DistanceToPath({0, 0}), kNoDistance);
  refused.AddVertex({1, 1});
  refused.InsertVertex({1, 1}, 1);
  EXPECT_FALSE(refused.IsOpenEnd(1));
  EXPECT_EQ(HostCallsSince(mark), 0U);
  // Inserting into an empty object gives it its first vertex.
  empty.InsertVertex({3, 4}, 5);
  EXPECT_EQ(empty.GetCount(), 1);
  EXPECT_PRED2(SameCloseTo, empty.GetVertex(1), WorldPoint(3, 4));
}

TEST_F(TPolyGeometryTest, EditsVertices) {
  const ObjectHandle h = Polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  TPolyGeometry poly(cbp, h);
  poly.SetVertex(0, {5, 5}); // the last vertex
  EXPECT_PRED2(SameCloseTo, drawing.At(h).vertices.back(), WorldPoint(5, 5));
  poly.InsertVertex({9, 9}, 8); // wraps to 2
  EXPECT_EQ(poly.GetCount(), 7);
  EXPECT_PRED2(SameCloseTo, poly.GetVertex(2), WorldPoint(9, 9));
  // With seven vertices -5 + 7 = 2. Had the insertion left the cached count at 6, this would wrap
  // to 1 and delete the wrong vertex.
  poly.DeleteVertex(-5); // wraps to 2
  EXPECT_EQ(poly.GetCount(), 6);
  EXPECT_PRED2(SameCloseTo, poly.GetVertex(2), WorldPoint(1, 0));
  poly.AddVertex({6, 0});
  EXPECT_EQ(poly.GetCount(), 7);
  // The count is cached: a direct host change is seen after RefreshCount.
  drawing.At(h).vertices.pop_back();
  EXPECT_EQ(poly.GetCount(), 7);
  EXPECT_EQ(poly.RefreshCount(), 6);
}

TEST_F(TPolyGeometryTest, DeleteVerticesRanges) {
  // Both ends are included and neither is wrapped: 2..4 takes three of six, while 0..3 and 4..7
  // reach outside 1 ... 6 and take nothing, like the reversed 4..2. Equal ends take nothing
  // either, so 3..3 does not delete vertex 3.
  const struct {
    int16_t first, last, left;
  } cases[] = {{3, 3, 6}, {2, 4, 3}, {1, 6, 0}, {0, 3, 6}, {4, 7, 6}, {4, 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    const ObjectHandle h = Polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    TPolyGeometry poly(cbp, h);
    poly.DeleteVertices(c.first, c.last);
    EXPECT_EQ(poly.GetCount(), c.left);
    // The cached count and the host's own vertices must agree after the deletion.
    EXPECT_EQ(drawing.At(h).vertices.size(), static_cast<size_t>(c.left));
  }
  const ObjectHandle h = Polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  TPolyGeometry poly(cbp, h);
  poly.DeleteVertices(2, 4);
  EXPECT_PRED2(SameCloseTo, poly.GetVertex(2), WorldPoint(4, 0));
}

TEST_F(TPolyGeometryTest, EdgesAndNormals) {
  const TPolyGeometry poly(cbp, Polygon({{0, 0}, {4, 0}, {4, 3}}));
  EXPECT_PRED2(SameCloseTo, poly.EdgeVector(1), WorldPoint(4, 0));
  EXPECT_PRED2(SameCloseTo, poly.EdgeVector(3), WorldPoint(-4, -3));
  EXPECT_PRED2(SameCloseTo, poly.UnitEdge(3), WorldPoint(-0.8, -0.6));
  // The unit edge (-0.8, -0.6) turned a quarter counter-clockwise: (x, y) becomes (-y, x).
  EXPECT_PRED2(SameCloseTo, poly.EdgeNormal(3), WorldPoint(0.6, -0.8));
  EXPECT_PRED2(CloseTo, poly.EdgeLength(3), 5.0);
  EXPECT_PRED2(CloseTo, poly.ProjectOnEdge({1, 2}, 1), 1.0);
  // Positive lies to the left of the edge's direction, which is the inside of a counter-clockwise
  // outline.
  EXPECT_PRED2(CloseTo, poly.NormalDistance({1, 2}, 1), 2.0);
  EXPECT_PRED2(CloseTo, poly.NormalDistance({1, -2}, 1), -2.0);
  // Counter-clockwise: every corner turns left; reversed, none does.
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_TRUE(poly.IsLeftTurn(i));
  }
  const TPolyGeometry reversed(cbp, Polygon({{4, 3}, {4, 0}, {0, 0}}));
  for (int16_t i = 1; i <= 3; ++i) {
    EXPECT_FALSE(reversed.IsLeftTurn(i));
  }
}

TEST_F(TPolyGeometryTest, NearestEdge) {
  // A vertex at the origin is a vertex like any other.
  const TPolyGeometry square(cbp, Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // An edge counts only if the foot of the point falls on it. (-1, -1) is close to a corner but
  // beside no edge, so it gets edge 1 with kNoDistance. The centre (5, 5) is 5 from all four
  // edges, and the first one wins.
  const struct {
    WorldPoint p;
    int16_t edge;
    double distance;
  } cases[] = {{{5, 2}, 1, 2},
               {{9, 5}, 2, 1},
               {{5, 11}, 3, 1},
               {{-3, 4}, 4, 3},
               {{5, 5}, 1, 5},
               {{-1, -1}, 1, kNoDistance},
               {{20, 20}, 1, kNoDistance}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    double d = 0;
    EXPECT_EQ(square.NearestEdge(c.p, &d), c.edge);
    EXPECT_PRED2(CloseTo, d, c.distance);
    EXPECT_EQ(square.NearestEdgeIndex(c.p), c.edge);
  }
  // Measured from the start of edge 2, (10, 0), with the axes unturned: 9 - 10 = -1 and 5 - 0 = 5.
  EXPECT_PRED2(SameCloseTo, square.RelativeToNearestEdge({9, 5}), WorldPoint(-1, 5));
  EXPECT_PRED2(SameCloseTo, square.RelativeToVertex({3, 4}, 1), WorldPoint(3, 4));
  // A zero-length edge takes no part.
  const TPolyGeometry doubled(cbp, Polygon({{0, 0}, {0, 0}, {10, 0}, {10, 10}}));
  double d = 0;
  EXPECT_EQ(doubled.NearestEdge({5, 0.5}, &d), 2);
  EXPECT_PRED2(CloseTo, d, 0.5);
}

TEST_F(TPolyGeometryTest, EndDistanceSums) {
  const TPolyGeometry poly(cbp, Polygon({{0, 0}, {6, 0}, {6, 8}}));
  EXPECT_PRED2(CloseTo, poly.EndDistanceSum(1, {3, 4}), 10.0);
  EXPECT_PRED2(CloseTo, poly.EndDistanceSum(3, {0, 0}), 10.0); // back to vertex 1
  // Unlike WrapIndex, this does not wrap: 0 and 4 lie outside 1 ... 3.
  EXPECT_EQ(poly.EndDistanceSum(0, {0, 0}), kNoDistance);
  EXPECT_EQ(poly.EndDistanceSum(4, {0, 0}), kNoDistance);
  int16_t index = 0;
  // (6, 4) lies on edge 2, where the sum is smallest: the edge's own length, 4 + 4 = 8.
  EXPECT_PRED2(CloseTo, poly.NearestEdgeBySum({6, 4}, &index), 8.0);
  EXPECT_EQ(index, 2);
  // A tie goes to the later edge: (3, 4) is 10 from the ends of edges 1 and 3.
  EXPECT_PRED2(CloseTo, poly.NearestEdgeBySum({3, 4}, &index), 10.0);
  // NearestEdge settles ties the other way, for the earlier edge.
  EXPECT_EQ(index, 3);
}

TEST_F(TPolyGeometryTest, DistanceToPathFollowsTheClosedFlag) {
  const std::vector<WorldPoint> corner = {{0, 0}, {10, 0}, {10, 10}};
  const TPolyGeometry open(cbp, Polygon(corner, false));
  const TPolyGeometry closed(cbp, Polygon(corner, true));
  // Beside the closing edge alone.
  const WorldPoint p(3, 5);
  EXPECT_PRED2(CloseTo, open.DistanceToPath(p), 5.0); // the first edge
  // The closing edge runs along y = x, so the distance is |3 - 5| / sqrt 2 = sqrt 2.
  EXPECT_PRED2(CloseTo, closed.DistanceToPath(p), std::sqrt(2.0));
  // Beyond every edge's ends: an open path's last vertex still counts.
  EXPECT_PRED2(CloseTo, open.DistanceToPath({-5, -5}), std::hypot(15.0, 15.0));
  // A closed path has no such fallback to a vertex, although vertex 1 is only about 7 away.
  EXPECT_EQ(closed.DistanceToPath({-5, -5}), kNoDistance);
  // A single vertex: the distance to it.
  const TPolyGeometry dot(cbp, Polygon({{1, 1}}, true));
  EXPECT_PRED2(CloseTo, dot.DistanceToPath({4, 5}), 5.0);
  EXPECT_TRUE(open.IsOpenEnd(1));
  EXPECT_TRUE(open.IsOpenEnd(3));
  EXPECT_FALSE(open.IsOpenEnd(2));
  EXPECT_FALSE(closed.IsOpenEnd(1));
}

TEST(FootTest, FootOnLineAndWithinSegment) {
  EXPECT_PRED2(SameCloseTo, FootOnLine({3, 4}, {0, 0}, {10, 0}), WorldPoint(3, 0));
  // Equal ends give no direction to project on; the foot is then that point itself.
  EXPECT_PRED2(SameCloseTo, FootOnLine({3, 4}, {2, 2}, {2, 2}), WorldPoint(2, 2));
  // All these points are on the line, so only their place along it decides. The ends belong to the
  // segment with a small tolerance: 1e-6 beyond is accepted, 1e-4 is not.
  const struct {
    WorldPoint f;
    bool within;
  } cases[] = {{{5, 0}, true},      {{0, 0}, true},   {{10 + 1e-6, 0}, true},
               {{-1e-4, 0}, false}, {{11, 0}, false}, {{-1, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f.x);
    EXPECT_EQ(FootWithinSegment(c.f, {0, 0}, {10, 0}), c.within);
  }
}

} // namespace
