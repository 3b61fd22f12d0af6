// tests/geometry/TPolyMeasuresTest.cpp
//
// Lengths along the path, reordering, angles, measures, searches and drawing
// of TPolyGeometry, against hostsim's document.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "HostPolygons.h"
#include "geometry/TPolyGeometry.h"

namespace {

using TPolyMeasuresTest = HostPolygons;

const std::vector<WorldPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Points equal but for the rounding of the host's crossing of two medians.
bool Near(WorldPoint a, WorldPoint b) {
  return (a - b).Length() < 1e-12;
}

// The plain walk of the path by length, round after round, as a reference
// for lengths within a few rounds.
int32_t WalkedEdge(const std::vector<WorldPoint>& points, double length) {
  double sum = 0;
  int32_t a = 1;
  while (sum <= length) {
    const size_t i = static_cast<size_t>(a - 1) % points.size();
    sum += (points[(i + 1) % points.size()] - points[i]).Length();
    ++a;
  }
  return a - 1;
}

TEST_F(TPolyMeasuresTest, PathLengthToTheFootOnTheNearestEdge) {
  const TPolyGeometry closed(cbp, Polygon(kSquare));
  const TPolyGeometry open(cbp, Polygon(kSquare, false));
  const struct {
    WorldPoint p;
    double closed, open;
  } cases[] = {
      {{10, 4}, 14, 14},
      {{4, 11}, 26, 26},
      {{3, -1}, 3, 3},
      {{0, 0}, 40, 0}, // vertex 1: the whole round when closed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_DOUBLE_EQ(closed.PathLengthTo(c.p), c.closed);
    EXPECT_DOUBLE_EQ(open.PathLengthTo(c.p), c.open);
  }
}

TEST_F(TPolyMeasuresTest, EdgeAtLengthWalksThePath) {
  const std::vector<WorldPoint> points = {{0, 0}, {3, 0}, {3, 4}, {-1, 7}, {-2, 1}};
  const TPolyGeometry poly(cbp, Polygon(points));
  for (const double length : {0.0, 1.0, 2.999, 3.0, 7.0, 11.5, 12.0, 20.0, 30.0, 47.3, 100.0}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(poly.EdgeAtLength(length), WalkedEdge(points, length));
  }
  // Before the path, and nowhere on it.
  for (const double length : {-1e-9, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(poly.EdgeAtLength(length), 0) << length;
  }
}

TEST_F(TPolyMeasuresTest, EdgeAtLengthEndsForZeroEdgesAndHugeLengths) {
  // Every edge of length 0: each length lies at vertex 1.
  const TPolyGeometry point(cbp, Polygon({{2, 3}, {2, 3}, {2, 3}}));
  for (const double length : {0.0, 5.0, 1e300}) {
    EXPECT_EQ(point.EdgeAtLength(length), 1) << length;
  }
  // Leading zero edges are walked over.
  const TPolyGeometry leading(cbp, Polygon({{0, 0}, {0, 0}, {0, 0}, {10, 0}}));
  EXPECT_EQ(leading.EdgeAtLength(0), 3);
  // Lengths so large that the index no longer fits give the same edge
  // wrapped: the length 1e15 + 15 lies 15 into a round of the square, in
  // edge 2, as does 1e15 + 15 + 40.
  const TPolyGeometry square(cbp, Polygon(kSquare));
  EXPECT_EQ(square.EdgeAtLength(1e15 + 15), 2);
  EXPECT_EQ(square.EdgeAtLength(1e15 + 55), 2);
  EXPECT_EQ(square.EdgeAtLength(1e15 + 32), 4);
  const double most = std::numeric_limits<double>::max();
  EXPECT_EQ(square.EdgeAtLength(most), square.EdgeAtLength(std::fmod(most, 40.0)));
  // Beyond the first round the index counts on while it fits.
  EXPECT_EQ(square.EdgeAtLength(40 * 8190 + 5), 8190 * 4 + 1);
  EXPECT_EQ(square.EdgeAtLength(40 * 8192 + 5), 1);
}

// The square's vertices after a rotation, with their kinds and radii.
TEST_F(TPolyMeasuresTest, RotateStartKeepsTheCyclicOrderKindsAndRadii) {
  for (const int32_t count : {1, 2, 3, 256, 257, 258, 400, 700}) {
    std::vector<Vertex> vertices;
    vertices.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      vertices.push_back(Vertex{WorldPoint(i, -i), i % 3, 0.5 * i});
    }
    for (const int32_t k : {1, 2, 0, -1, 3, 200, 257, 258, 300, 513, 699, 701}) {
      SCOPED_TRACE(testing::Message() << count << " vertices, start " << k);
      const ObjectHandle handle = host.Model().drawing.Add(PolygonObject(vertices, true));
      TPolyGeometry poly(cbp, handle);
      const int32_t start = poly.WrapIndex(static_cast<int16_t>(k));
      poly.RotateStart(static_cast<int16_t>(k));
      std::vector<Vertex> expected = vertices;
      std::rotate(expected.begin(), expected.begin() + (start - 1), expected.end());
      const std::vector<Vertex>& actual = Shape(handle).vertices;
      ASSERT_EQ(actual.size(), expected.size());
      for (size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].point.x, expected[i].point.x) << i;
        ASSERT_EQ(actual[i].point.y, expected[i].point.y) << i;
        ASSERT_EQ(actual[i].kind, expected[i].kind) << i;
        ASSERT_EQ(actual[i].radius, expected[i].radius) << i;
      }
      host.Model().drawing.Delete(handle);
    }
  }
}

TEST_F(TPolyMeasuresTest, RotateStartMovesAtMost256VerticesPerPass) {
  std::vector<WorldPoint> points;
  points.reserve(400);
  for (int32_t i = 0; i < 400; ++i) {
    points.emplace_back(i, 0);
  }
  const struct {
    int16_t k;
    size_t passes;
    int16_t left;
  } cases[] = {{1, 0, 1}, {2, 1, -254}, {257, 1, 1}, {258, 2, -254}, {300, 2, -212}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    TPolyGeometry poly(cbp, Polygon(points));
    host.SetTracing(true);
    EXPECT_EQ(poly.RotateStart(c.k), c.left);
    // Each pass writes every vertex once.
    EXPECT_EQ(Calls("Bn_SetVertex"), c.passes * points.size());
    host.SetTracing(false);
    EXPECT_EQ(poly.GetVertex(1).x, c.k - 1);
  }
}

TEST_F(TPolyMeasuresTest, RotateStartToTheEdgeBeforeThePoint) {
  const ObjectHandle handle = Polygon(kSquare);
  TPolyGeometry poly(cbp, handle);
  // (4, 10) lies 26 along the path, in edge 3: vertex 2 becomes the first.
  poly.RotateStartTo(WorldPoint(4, 10));
  EXPECT_EQ(Points(handle)[0].x, 10);
  EXPECT_EQ(Points(handle)[0].y, 0);
}

TEST_F(TPolyMeasuresTest, RemoveDuplicateVertices) {
  const WorldPoint a(0, 0), b(5, 0), c(5, 5);
  const WorldPoint nearA(1e-15, 0);
  const struct {
    std::vector<WorldPoint> in, out;
  } cases[] = {
      {{a, a, b, c}, {a, b, c}},
      {{a, a, a, b}, {a, a, b}}, // the index moves on after a removal
      {{a, b, c, a}, {b, c, a}}, // vertex 1 is compared with the last
      {{a, nearA, b}, {a, b}},
      {{a, b, c}, {a, b, c}},
      {{a, a}, {a}},
      {{a}, {a}}, // a single vertex is no duplicate of itself
      {{}, {}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.in.size());
    const ObjectHandle handle = Polygon(t.in);
    TPolyGeometry poly(cbp, handle);
    EXPECT_EQ(poly.RemoveDuplicateVertices(), static_cast<int16_t>(t.out.size()));
    const std::vector<WorldPoint> left = Points(handle);
    ASSERT_EQ(left.size(), t.out.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(left[i].x, t.out[i].x) << i;
      EXPECT_EQ(left[i].y, t.out[i].y) << i;
    }
  }
}

TEST_F(TPolyMeasuresTest, ReverseVerticesWithKindsAndRadii) {
  for (const int32_t count : {0, 1, 2, 5, 6}) {
    std::vector<Vertex> vertices;
    vertices.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      vertices.push_back(Vertex{WorldPoint(i, 2 * i), i, 0.25 * i});
    }
    const ObjectHandle handle = host.Model().drawing.Add(PolylineObject(vertices, false));
    TPolyGeometry poly(cbp, handle);
    poly.ReverseVertices();
    const std::vector<Vertex>& actual = Shape(handle).vertices;
    ASSERT_EQ(actual.size(), vertices.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      const Vertex& expected = vertices[vertices.size() - 1 - i];
      EXPECT_EQ(actual[i].point.x, expected.point.x);
      EXPECT_EQ(actual[i].kind, expected.kind);
      EXPECT_EQ(actual[i].radius, expected.radius);
    }
  }
}

TEST_F(TPolyMeasuresTest, EdgeAnglesAndDirectionCodes) {
  // Edges 1 ... 9 point right, up-right, up, up-left, left, down-left,
  // down, nowhere (a repeated vertex) and down; edge 10 runs back to
  // vertex 1, to the right.
  const TPolyGeometry poly(
      cbp,
      Polygon(
          {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {2, 4}, {0, 4}, {-1, 3}, {-1, 1}, {-1, 1}, {-1, 0}}));
  const double pi = std::numbers::pi;
  const struct {
    int16_t edge;
    double raw, angle;
    int16_t code;
  } cases[] = {
      {1, 0, 0, 0},
      {2, pi / 4, pi / 4, 1},
      {3, pi / 2, pi / 2, 90},
      {4, -pi / 4, 3 * pi / 4, 2},
      {5, 0, pi, 180},
      {6, pi / 4, 5 * pi / 4, 3},
      {7, -pi / 2, 4.71238898038469, -90},
      {8, 0, 0, -1},
      {9, -pi / 2, 3 * pi / 2, -90},
      {10, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    EXPECT_PRED2(CloseTo, poly.EdgeAngleRaw(c.edge), c.raw);
    EXPECT_EQ(poly.EdgeDirectionCode(c.edge), c.code);
    EXPECT_PRED2(CloseTo, poly.EdgeAngle(c.edge), c.angle);
  }
  // EdgeAngle wraps the index; the raw angle and the code do not.
  EXPECT_PRED2(CloseTo, poly.EdgeAngle(12), pi / 4);
  EXPECT_EQ(poly.EdgeAngleRaw(12), 0);
  EXPECT_EQ(poly.EdgeDirectionCode(0), 0);
  EXPECT_EQ(poly.EdgeDirectionCode(11), 0);
}

TEST_F(TPolyMeasuresTest, VertexAnglesAndTheSignedTurnSum) {
  // A counter-clockwise L: five left turns of 90 degrees and one right turn
  // of 270 degrees, whose vertex angle is 90 too.
  const std::vector<WorldPoint> l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  const TPolyGeometry closed(cbp, Polygon(l));
  for (int16_t i = 1; i <= 6; ++i) {
    EXPECT_PRED2(CloseTo, closed.VertexAngleDegrees(i), 90) << i;
  }
  EXPECT_PRED2(CloseTo, closed.SignedTurnSum(), 5 * 90 - 90);
  // Open: the inner vertices 2 ... 5 only.
  const TPolyGeometry open(cbp, Polygon(l, false));
  EXPECT_PRED2(CloseTo, open.SignedTurnSum(), 3 * 90 - 90);
  // A clockwise triangle: its three angles with a minus sign.
  const TPolyGeometry clockwise(cbp, Polygon({{0, 0}, {0, 10}, {10, 0}}));
  EXPECT_PRED2(CloseTo, clockwise.VertexAngleDegrees(1), 90);
  EXPECT_PRED2(CloseTo, clockwise.VertexAngleDegrees(2), 45);
  EXPECT_PRED2(CloseTo, clockwise.SignedTurnSum(), -180);
  // Straight on is 180 degrees, folding back 0.
  const TPolyGeometry folds(cbp, Polygon({{0, 0}, {5, 0}, {10, 0}, {3, 0}}, false));
  EXPECT_PRED2(CloseTo, folds.VertexAngle(2), std::numbers::pi);
  EXPECT_PRED2(CloseTo, folds.VertexAngle(3), 0);
}

TEST_F(TPolyMeasuresTest, PerimeterAreaAndCentroid) {
  const TPolyGeometry closed(cbp, Polygon({{1, 1}, {7, 1}, {7, 5}, {1, 5}}));
  const TPolyGeometry open(cbp, Polygon({{1, 1}, {7, 1}, {7, 5}, {1, 5}}, false));
  EXPECT_DOUBLE_EQ(closed.Perimeter(), 20);
  EXPECT_DOUBLE_EQ(open.Perimeter(), 16);
  EXPECT_DOUBLE_EQ(closed.Area(), 24);
  EXPECT_DOUBLE_EQ(open.Area(), 24);
  EXPECT_PRED2(Near, closed.Centroid(), WorldPoint(4, 3));
  // A triangle, and a polygon of two vertices: the first triangle's centroid
  // (vertex 3 wraps to vertex 1: no triangle, no crossing of medians).
  const TPolyGeometry triangle(cbp, Polygon({{0, 0}, {9, 0}, {0, 6}}));
  EXPECT_PRED2(Near, triangle.Centroid(), WorldPoint(3, 2));
  EXPECT_DOUBLE_EQ(triangle.Area(), 27);
  const TPolyGeometry two(cbp, Polygon({{0, 0}, {9, 0}}));
  EXPECT_EQ(two.Area(), 0);
  EXPECT_EQ(two.Perimeter(), 18);
}

TEST_F(TPolyMeasuresTest, FindVertexLeavesTheLastOut) {
  const TPolyGeometry poly(cbp, Polygon({{0, 0}, {4, 0}, {4, 3}, {0, 0}, {9, 9}}));
  int16_t index = -7;
  EXPECT_TRUE(poly.FindVertex(WorldPoint(4, 3), &index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(poly.FindVertex(WorldPoint(0, 1e-15), &index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(poly.FindVertex(WorldPoint(9, 9), &index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(poly.LacksVertex(WorldPoint(4, 0)));
  EXPECT_TRUE(poly.LacksVertex(WorldPoint(9, 9)));
}

TEST_F(TPolyMeasuresTest, DrawEdgesDrawsTheClosingEdgeWhenClosed) {
  for (const bool closed : {true, false}) {
    host.Model().feedback.clear();
    TPolyGeometry(cbp, Polygon(kSquare, closed)).DrawEdges();
    const auto& lines = host.Model().feedback;
    ASSERT_EQ(lines.size(), closed ? 4u : 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].from.x, kSquare[i].x);
      EXPECT_EQ(lines[i].to.y, kSquare[(i + 1) % 4].y);
    }
  }
}

TEST_F(TPolyMeasuresTest, IsShortBefore) {
  // Edges of length 1, 4, 0, 2, and the closing one.
  const TPolyGeometry poly(cbp, Polygon({{0, 0}, {1, 0}, {1, 4}, {1, 4}, {3, 4}, {3, 9}}));
  const struct {
    int16_t i;
    double ratio;
    bool expected;
  } cases[] = {{1, 0.3, true},  {1, 0.25, false}, {2, 100, false}, // next edge of length 0
               {3, 1, true},    {4, 0.5, true},   {4, 0.4, false},
               {5, 100, false}, {0, 100, false},  {-1, 100, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(poly.IsShortBefore(c.i, c.ratio), c.expected) << c.i << ", " << c.ratio;
  }
}

// Neither a refused object nor one without vertices reaches the host, hangs
// or divides by zero; they give the stated defaults.
TEST_F(TPolyMeasuresTest, RefusedAndEmptyObjects) {
  const ObjectHandle line = host.Model().drawing.Add(LineObject({0, 0}, {5, 5}));
  TPolyGeometry refused(cbp, line);
  ASSERT_EQ(refused.GetHandle(), 0);
  host.SetTracing(true);
  EXPECT_EQ(refused.PathLengthTo(WorldPoint(1, 1)), 0);
  EXPECT_EQ(refused.EdgeAtLength(3), 0);
  EXPECT_EQ(refused.RotateStart(3), 0);
  refused.RotateStartTo(WorldPoint(1, 1));
  EXPECT_EQ(refused.RemoveDuplicateVertices(), -1);
  refused.ReverseVertices();
  EXPECT_EQ(refused.EdgeAngle(1), 0);
  EXPECT_EQ(refused.EdgeDirectionCode(1), 0);
  EXPECT_EQ(refused.SignedTurnSum(), 0);
  EXPECT_EQ(refused.Perimeter(), 0);
  EXPECT_EQ(refused.Area(), 0);
  EXPECT_EQ(refused.Centroid().x, 0);
  EXPECT_TRUE(refused.LacksVertex(WorldPoint(0, 0)));
  refused.DrawEdges();
  EXPECT_FALSE(refused.IsShortBefore(1, 10));
  EXPECT_EQ(AllCalls(), 0u);

  TPolyGeometry empty(cbp, Polygon({}));
  AllCalls();
  EXPECT_EQ(empty.EdgeAtLength(3), 0);
  EXPECT_EQ(empty.RotateStart(3), 0);
  EXPECT_EQ(empty.RemoveDuplicateVertices(), 0);
  EXPECT_EQ(empty.Perimeter(), 0);
  EXPECT_EQ(empty.Area(), 0);
  EXPECT_EQ(empty.EdgeAngle(2), 0);
  EXPECT_EQ(empty.PathLengthTo(WorldPoint(1, 1)), 0);
  EXPECT_EQ(empty.Centroid().x, 0);
  EXPECT_EQ(AllCalls(), 0u);
}

} // namespace
