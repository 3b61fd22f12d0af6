// Tests of objects' outlines: their pieces (rounded corners included),
// bounds, and the polygons that follow them.
#include "hostsim/model/Outline.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Turns hand-built drawing objects into outlines and checks the pieces, the bounds and the polygon
// got from them. Each object goes through OutlineOf, whose pieces are segments or ellipse arcs;
// OutlineBounds and FollowOutline then work on that result and not on the object. Expected values
// are worked out by hand from small coordinates, so most points are compared within 1e-12. The
// vertices made here are of kind 0 with radius 0, and a test that needs a rounded corner
// overwrites the vertex afterwards.
std::vector<Vertex> Vertices(std::initializer_list<WorldPoint> points) {
  std::vector<Vertex> vertices;
  for (const WorldPoint& p : points) {
    vertices.push_back({p, 0, 0.0});
  }
  return vertices;
}

// Both checks are non-fatal, so a wrong point reports x and y together. The tolerance is absolute,
// which suits coordinates of this size but would be too tight for very large ones.
void ExpectNear(const WorldPoint& actual, const WorldPoint& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

TEST(Outline, BoundsOfEachShape) {
  struct Case {
    const char* what;
    DrawingObject object;
    // y grows upwards, so top is the larger y: the line from (5, -1) to (-2, 3) has top 3 and
    // bottom -1.
    RectValues expected; // top, left, bottom, right
  };
  // Angles are in degrees, counter-clockwise when positive. With radii 2 and 1, the arc from 45
  // over 90 degrees ends at x = ±sqrt(2), y = sqrt(0.5), but it passes 90 degrees, so its top is 1
  // and not the height of its ends. Swept by -90 it passes 0 instead, which makes the right side
  // 2.
  const Case cases[] = {
      {"a line", LineObject(WorldPoint(5, -1), WorldPoint(-2, 3)), {3, -2, -1, 5}},
      {"a quarter arc", ArcObject(WorldPoint(1, 1), 4, 2, 0, 90), {3, 1, 1, 5}},
      {"an arc over the top",
       ArcObject(WorldPoint(0, 0), 2, 1, 45, 90),
       {1, -std::sqrt(2.0), std::sqrt(0.5), std::sqrt(2.0)}},
      {"the same sweep clockwise passes the right",
       ArcObject(WorldPoint(0, 0), 2, 1, 45, -90),
       {std::sqrt(0.5), std::sqrt(2.0), -std::sqrt(0.5), 2}},
      {"a whole ellipse", ArcObject(WorldPoint(1, 2), 3, 1, 123, 360), {3, -2, 1, 4}},
      {"an open polygon", PolygonObject(Vertices({{0, 0}, {4, 1}, {2, -3}}), false), {1, 0, -3, 4}},
      {"a rectangle", RectangleObject(WorldPoint(4, 0), WorldPoint(0, 2)), {2, 0, 0, 4}},
      {"a rounded rectangle",
       RoundedRectangleObject(WorldPoint(0, 0), WorldPoint(4, 2), 1),
       {2, 0, 0, 4}},
      {"an oval", OvalObject(WorldPoint(0, 0), WorldPoint(4, 2)), {2, 0, 0, 4}},
      {"a locus", LocusObject(WorldPoint(3, 4)), {4, 3, 4, 3}},
  };
  for (const Case& c : cases) {
    const std::optional<RectValues> box = OutlineBounds(OutlineOf(c.object));
    // Fatal, because the lines below dereference the box.
    ASSERT_TRUE(box.has_value()) << c.what;
    EXPECT_NEAR(box->top, c.expected.top, 1e-12) << c.what;
    EXPECT_NEAR(box->left, c.expected.left, 1e-12) << c.what;
    EXPECT_NEAR(box->bottom, c.expected.bottom, 1e-12) << c.what;
    EXPECT_NEAR(box->right, c.expected.right, 1e-12) << c.what;
  }
  // A polygon without vertices has no bounds at all, rather than a box of zeros that would look
  // like a point at the origin.
  EXPECT_FALSE(OutlineBounds(OutlineOf(PolygonObject({}, true))).has_value());
}

TEST(Outline, ARoundedCornerIsTangentToBothEdges) {
  // A right turn of 90 degrees at (10, 0), rounded with radius 2.
  std::vector<Vertex> v = Vertices({{0, 0}, {10, 0}, {10, -10}});
  v[1] = {WorldPoint(10, 0), kRoundedVertex, 2};
  const Outline outline = OutlineOf(PolylineObject(v, false));
  // The count must hold before the pieces are indexed; std::get then throws if a piece is of the
  // other kind.
  ASSERT_EQ(outline.pieces.size(), 3u);
  const auto& in = std::get<SegmentPiece>(outline.pieces[0]);
  const auto& arc = std::get<EllipsePiece>(outline.pieces[1]);
  const auto& out = std::get<SegmentPiece>(outline.pieces[2]);
  // The arc takes radius * tan(turn / 2) from each edge, here 2 * tan(45 degrees) = 2, so the
  // first edge stops at x = 8 and the second starts at y = -2.
  ExpectNear(in.to, WorldPoint(8, 0), "where the arc begins");
  ExpectNear(out.from, WorldPoint(10, -2), "where it ends");
  ExpectNear(arc.centre, WorldPoint(8, -2), "its centre");
  EXPECT_EQ(arc.radiusX, 2);
  EXPECT_EQ(arc.radiusY, 2);
  EXPECT_NEAR(arc.sweep, -kHalfPi, 1e-12); // a right turn runs clockwise
  // The sweep is signed and added to the start angle, so the arc runs in the direction of the path
  // and joins both edges without a gap.
  ExpectNear(arc.At(arc.start), in.to, "the arc's start");
  ExpectNear(arc.At(arc.start + arc.sweep), out.from, "the arc's end");
}

TEST(Outline, ARadiusTooLargeForItsEdgesShrinksToHalfTheShorterOne) {
  // A left turn of 90 degrees with edges of 4 and 10: the corner takes 2 of
  // each edge, a radius of 2.
  std::vector<Vertex> v = Vertices({{0, 0}, {4, 0}, {4, 10}});
  v[1] = {WorldPoint(4, 0), kRoundedVertex, 50};
  const Outline outline = OutlineOf(PolylineObject(v, false));
  ASSERT_EQ(outline.pieces.size(), 3u);
  const auto& arc = std::get<EllipsePiece>(outline.pieces[1]);
  // At a right angle the radius equals the length cut from each edge, so half of the shorter edge,
  // 4 / 2, limits the requested 50 to 2. The other half stays free for a corner at the edge's far
  // end.
  EXPECT_NEAR(arc.radiusX, 2, 1e-12);
  EXPECT_NEAR(arc.sweep, kHalfPi, 1e-12);
  ExpectNear(std::get<SegmentPiece>(outline.pieces[0]).to, WorldPoint(2, 0),
             "the first edge's end");
}

// Each vertex below asks for rounding, so the number of arcs shows which corners qualify. A closed
// path has no ends, so all three of its corners count.
TEST(Outline, OnlyInnerCornersThatTurnAreRounded) {
  struct Case {
    const char* what;
    std::vector<WorldPoint> points;
    bool closed;
    size_t arcs;
  };
  // A straight corner has no turn to round. One that folds back turns by 180 degrees, where
  // tan(turn / 2) has no finite value, and an edge of no length gives no direction to measure a
  // turn from.
  const Case cases[] = {
      {"the ends of an open polyline", {{0, 0}, {10, 0}, {10, 10}}, false, 1},
      {"every corner of a closed one", {{0, 0}, {10, 0}, {10, 10}}, true, 3},
      {"a straight corner", {{0, 0}, {5, 0}, {10, 0}}, false, 0},
      {"a corner that folds back", {{0, 0}, {5, 0}, {0, 0}}, false, 0},
      {"a corner next to an edge of no length", {{0, 0}, {5, 0}, {5, 0}, {5, 5}}, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    for (const WorldPoint& p : c.points) {
      v.push_back({p, kRoundedVertex, 1});
    }
    const Outline outline = OutlineOf(PolylineObject(v, c.closed));
    const size_t arcs =
        std::count_if(outline.pieces.begin(), outline.pieces.end(),
                      [](const Piece& p) { return std::holds_alternative<EllipsePiece>(p); });
    EXPECT_EQ(arcs, c.arcs) << c.what;
  }
  // A polygon keeps its kinds but draws straight edges.
  std::vector<Vertex> v = Vertices({{0, 0}, {10, 0}, {10, 10}});
  v[1].kind = kRoundedVertex;
  v[1].radius = 2;
  // Three open vertices make two edges; a rounded corner would have added a third piece.
  EXPECT_EQ(OutlineOf(PolygonObject(v, false)).pieces.size(), 2u);
}

TEST(Outline, ExtendedLinesAndArcsAreWhole) {
  // The second argument asks for the extended shape: a line becomes infinite and an arc a whole
  // ellipse, whatever its sweep. The edges of a polygon ignore it.
  const Outline line = OutlineOf(LineObject(WorldPoint(0, 0), WorldPoint(1, 0)), true);
  EXPECT_TRUE(std::get<SegmentPiece>(line.pieces[0]).infinite);
  const Outline arc = OutlineOf(ArcObject(WorldPoint(0, 0), 1, 1, 10, -20), true);
  EXPECT_TRUE(std::get<EllipsePiece>(arc.pieces[0]).IsWhole());
  const Outline polygon = OutlineOf(PolygonObject(Vertices({{0, 0}, {1, 0}, {1, 1}}), false), true);
  EXPECT_FALSE(std::get<SegmentPiece>(polygon.pieces[0]).infinite);
}

TEST(Outline, ShapesWithoutLengthAreAPoint) {
  for (const DrawingObject& object :
       {LineObject(WorldPoint(2, 3), WorldPoint(2, 3)), LocusObject(WorldPoint(2, 3)),
        PolygonObject(Vertices({{2, 3}, {2, 3}}), true)}) {
    const Outline outline = OutlineOf(object);
    // One segment that starts and ends at the same point stands for the shape, so its position is
    // not lost and the pieces are not empty.
    ASSERT_EQ(outline.pieces.size(), 1u) << TypeName(object.type);
    const auto& point = std::get<SegmentPiece>(outline.pieces[0]);
    ExpectNear(point.from, WorldPoint(2, 3), TypeName(object.type));
    ExpectNear(point.to, WorldPoint(2, 3), TypeName(object.type));
    EXPECT_EQ(FollowOutline(outline).size(), 1u);
  }
  // Edges of no length between vertices are left out.
  EXPECT_EQ(OutlineOf(PolygonObject(Vertices({{0, 0}, {0, 0}, {1, 0}}), false)).pieces.size(), 1u);
}

TEST(Outline, PolygonsFollowCornersAndDoNotRepeatTheFirst) {
  const std::vector<WorldPoint> rectangle =
      FollowOutline(OutlineOf(RectangleObject(WorldPoint(0, 0), WorldPoint(4, 2))));
  ASSERT_EQ(rectangle.size(), 4u);
  ExpectNear(rectangle[0], WorldPoint(0, 0), "corner 1");
  ExpectNear(rectangle[1], WorldPoint(4, 0), "corner 2");
  ExpectNear(rectangle[2], WorldPoint(4, 2), "corner 3");
  ExpectNear(rectangle[3], WorldPoint(0, 2), "corner 4");
  const std::vector<WorldPoint> open =
      FollowOutline(OutlineOf(PolygonObject(Vertices({{0, 0}, {4, 0}, {0, 0}}), false)));
  // An open path that happens to end on its first point keeps that point; only a closed outline
  // drops the repeat.
  EXPECT_EQ(open.size(), 3u);
  const std::vector<WorldPoint> oval =
      FollowOutline(OutlineOf(OvalObject(WorldPoint(0, 0), WorldPoint(4, 2))));
  // One vertex per degree; the one at 360 degrees would repeat the first.
  EXPECT_EQ(oval.size(), 360u);
  ExpectNear(oval[0], WorldPoint(4, 1), "the oval starts at its right");
  // A sweep of 0 leaves only the start point.
  EXPECT_EQ(FollowOutline(OutlineOf(ArcObject(WorldPoint(0, 0), 1, 1, 30, 0))).size(), 1u);
}

TEST(Outline, AnArcsPolygonHoldsTheCurveBetweenNeighbouringVertices) {
  // From 100 degrees: 290 counter-clockwise passes 180, 270 and 360;
  // clockwise it passes 90, 0, -90 and -180; 7.5 passes none.
  const std::pair<double, int> cases[] = {{290.0, 3}, {-290.0, 4}, {7.5, 0}};
  for (const auto& [sweep, axes] : cases) {
    const DrawingObject object = ArcObject(WorldPoint(1, -2), 5, 3, 100, sweep);
    const Outline outline = OutlineOf(object);
    const auto& arc = std::get<EllipsePiece>(outline.pieces[0]);
    const std::vector<WorldPoint> points = FollowOutline(outline);
    ExpectNear(points.front(), arc.At(arc.start), "the start");
    ExpectNear(points.back(), arc.At(arc.start + arc.sweep), "the end");
    // No step longer than a degree, and vertices at the axis points passed.
    EXPECT_GE(points.size(), static_cast<size_t>(std::fabs(sweep)) + 1);
    // The allowance above the whole degrees covers a fractional last step and the extra axis
    // vertices: a sweep of 290 may give 291 to 295 points.
    EXPECT_LE(points.size(), static_cast<size_t>(std::fabs(sweep)) + 5);
    int axisPoints = 0;
    for (const WorldPoint& p : points) {
      // Taking off the centre (1, -2) and the radii 5 and 3 maps the ellipse to the unit circle,
      // where an axis point has x or y equal to 0.
      const double x = (p.x - 1) / 5;
      const double y = (p.y + 2) / 3;
      EXPECT_NEAR(x * x + y * y, 1, 1e-12);
      axisPoints += std::fabs(x) < 1e-12 || std::fabs(y) < 1e-12 ? 1 : 0;
    }
    EXPECT_EQ(axisPoints, axes) << sweep;
    // Every point of the curve lies in the box of the two vertices around it.
    for (int i = 0; i <= 10000; ++i) {
      const double f = i / 10000.0;
      const WorldPoint p = arc.At(arc.start + arc.sweep * f);
      // This guesses the edge from f as if the vertices were evenly spaced. Extra axis vertices
      // can shift it, so the edges on both sides are tried too. Subtracting 2 from the unsigned
      // size needs at least two points, which these sweeps give.
      const auto k = std::min(points.size() - 2,
                              static_cast<size_t>(f * static_cast<double>(points.size() - 1)));
      // This fails if an axis vertex is left out: between two vertices on either side of the top,
      // the curve rises above both.
      bool inside = false;
      for (size_t j = k > 0 ? k - 1 : 0; j <= std::min(k + 1, points.size() - 2); ++j) {
        const WorldPoint a = points[j];
        const WorldPoint b = points[j + 1];
        inside =
            inside || (p.x >= std::min(a.x, b.x) - 1e-12 && p.x <= std::max(a.x, b.x) + 1e-12 &&
                       p.y >= std::min(a.y, b.y) - 1e-12 && p.y <= std::max(a.y, b.y) + 1e-12);
      }
      EXPECT_TRUE(inside) << "sweep " << sweep << " at " << f;
    }
  }
}

} // namespace
