// tests/geometry/PointOnObjectTest.cpp
#include "geometry/PointOnObject.h"

#include <cmath>

#include <gtest/gtest.h>

#include "FakeDrawing.h"
#include "geometry/TPolyGeometry.h"

namespace {

// Asks PointOnObject about single points near objects of a fake drawing, where the object's type
// number decides how the point is tested: lines by their box, arcs by ellipse and angle, polygons
// by distance from their edges, and some other shapes through a temporary outline. The cases sit
// close to each tolerance on both sides, so they pin down its size. The smaller helpers for boxes,
// ellipses, near lines and straight vertices are tested directly.
class PointOnObjectTest : public testing::Test {
protected:
  FakeDrawing drawing;
  HostEntry cbp = drawing.Entry();
};

TEST_F(PointOnObjectTest, LinesAreTestedAgainstTheirBox) {
  const ObjectHandle line = drawing.AddLine({10, 2}, {0, 0});
  // The point (5, 0) is almost one unit off the sloping line but counts, being inside the box.
  // (12, 2.4) and (-1, -0.2) lie exactly on the line's extension and fail, being outside it.
  const struct {
    WorldPoint p;
    bool on;
  } cases[] = {{{5, 1}, true},     {{10, 2}, true},     {{0, 0}, true},   {{5, 0}, true},
               {{12, 2.4}, false}, {{-1, -0.2}, false}, {{5, 2.1}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(PointOnObject(cbp, line, c.p), c.on);
  }
}

TEST_F(PointOnObjectTest, ArcsByEllipseAndAngularRange) {
  const ObjectHandle arc = drawing.AddArc({0, 0}, 1, 1, 0, 90);
  const double c45 = std::cos(45 * kDegreesToRadians);
  // The end points (1, 0) and (0, 1) lie on the circle but do not count: the angular range
  // excludes its ends. (0.9996, 0.02) is about 1.1 degrees past the start and close enough to the
  // circle, while (-c45, -c45) is on the circle at the wrong angle.
  const struct {
    WorldPoint p;
    bool on;
  } cases[] = {
      {{c45, c45}, true},         {{1, 0}, false},        {{0, 1}, false},
      {{0.999, 0}, false},        {{0.9996, 0.02}, true}, {{-c45, -c45}, false},
      {{c45 * 1.01, c45}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(PointOnObject(cbp, arc, c.p), c.on);
  }
  // An arc stored clockwise, from the top to the right, is the same quarter.
  const ObjectHandle clockwise = drawing.AddArc({0, 0}, 1, 1, 90, -90);
  EXPECT_TRUE(PointOnObject(cbp, clockwise, {c45, c45}));
  // An ellipse of zero height is never hit.
  const ObjectHandle flat = drawing.AddArc({0, 0}, 1, 0, 0, 90);
  EXPECT_FALSE(PointOnObject(cbp, flat, {1, 0}));
  // The ellipse's tolerance scales with the axes: 2 x 1.
  const ObjectHandle wide = drawing.AddArc({0, 0}, 2, 1, 0, 180);
  EXPECT_TRUE(PointOnObject(cbp, wide, {0, 1.0004}));
  EXPECT_FALSE(PointOnObject(cbp, wide, {0, 1.001}));
}

// A point that passes the ellipse test a rounding, or for a large radius a
// few tenths, outside the ellipse's box is on the arc by its own angle.
TEST_F(PointOnObjectTest, PointsJustOutsideTheEllipsesBoxAreAtTheirAngle) {
  const struct {
    double radius, start, sweep;
    WorldPoint p; // at 90 or 0 degrees
    bool on;
  } cases[] = {
      {10, 100, 30, {0, 10 + 1e-12}, false}, {10, 60, 60, {0, 10 + 1e-12}, true},
      {1000, 90, 90, {1000.3, 0}, false},    {1000, -45, 90, {1000.3, 0}, true},
      {1000, 180, 90, {0, -1000.3}, false},  {1000, 240, 60, {0, -1000.3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << ": " << c.start << " + " << c.sweep);
    const ObjectHandle arc = drawing.AddArc({0, 0}, c.radius, c.radius, c.start, c.sweep);
    EXPECT_EQ(PointOnObject(cbp, arc, c.p), c.on);
  }
}

TEST_F(PointOnObjectTest, ClosedPolygonsHitTheirClosingEdge) {
  const std::vector<WorldPoint> triangle = {{0, 0}, {10, 0}, {10, 10}};
  const ObjectHandle closed = drawing.AddVertices(5, triangle, true);
  const ObjectHandle open = drawing.AddVertices(5, triangle, false);
  const WorldPoint inside(5, 4.5); // half a unit off the closing edge
  // At right angles the point is about 0.35 from the edge from (10, 10) back to (0, 0), which only
  // the closed polygon has.
  EXPECT_TRUE(PointOnObject(cbp, closed, inside));
  EXPECT_FALSE(PointOnObject(cbp, open, inside));
  EXPECT_TRUE(PointOnObject(cbp, open, {10, 5}));
  EXPECT_FALSE(PointOnObject(cbp, closed, {5, 2}));
  EXPECT_FALSE(PointOnObject(cbp, closed, {12, 5})); // beyond the edge's box
  EXPECT_TRUE(TPolyGeometry(cbp, closed).PointOnPolygon({5, 5.5}));
  // The distance is the one from the edge, however far along it: 14 units
  // off the middle of a long edge is not on it.
  const ObjectHandle longEdge = drawing.AddVertices(5, {{0, 0}, {200, 200}}, false);
  // The offset is a unit vector across the edge times 14. It leads to about (90.1, 109.9), still
  // inside the edge's box, so only the distance can reject it. The point tested after it is about
  // 0.85 away and counts.
  const WorldPoint off = WorldPoint(100, 100) + WorldPoint(-1, 1) * (14 / std::sqrt(2.0));
  EXPECT_FALSE(PointOnObject(cbp, longEdge, off));
  EXPECT_TRUE(PointOnObject(cbp, longEdge, WorldPoint(100, 100) + WorldPoint(-0.6, 0.6)));
}

TEST_F(PointOnObjectTest, ConvertibleTypesAreTestedAsTheirOutline) {
  for (const int16_t type : {int16_t{3}, int16_t{13}, int16_t{21}}) {
    SCOPED_TRACE(type);
    // The shape is stored open, yet (0, 1) on the side from the last vertex to the first must be
    // hit. The centre (2, 1) is one unit from both long sides, which is already too far.
    const ObjectHandle shape = drawing.AddVertices(type, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, false);
    const size_t before = drawing.ObjectCount();
    EXPECT_TRUE(PointOnObject(cbp, shape, {2, 2}));
    EXPECT_TRUE(PointOnObject(cbp, shape, {0, 1})); // the outline is closed
    EXPECT_FALSE(PointOnObject(cbp, shape, {2, 1}));
    // Every temporary outline was deleted again.
    EXPECT_EQ(drawing.ObjectCount(), before);
  }
  // A type that the host cannot convert is not hit.
  const ObjectHandle empty = drawing.AddVertices(21, {}, false);
  EXPECT_FALSE(PointOnObject(cbp, empty, {0, 0}));
}

TEST_F(PointOnObjectTest, OtherTypes) {
  // Type 4 is hit at any point tried, even without vertices.
  const ObjectHandle everywhere = drawing.AddVertices(4, {}, false);
  EXPECT_TRUE(PointOnObject(cbp, everywhere, {1e6, -3}));
  for (const int16_t type : {int16_t{1}, int16_t{7}, int16_t{8}, int16_t{31}}) {
    // The point lies midway between the two stored vertices, so a false answer comes from the type
    // and not from the distance.
    const ObjectHandle other = drawing.AddVertices(type, {{0, 0}, {4, 0}}, false);
    EXPECT_FALSE(PointOnObject(cbp, other, {2, 0})) << type;
  }
  FakeHost bare;
  EXPECT_FALSE(PointOnObject(bare.Entry(), 1, {0, 0}));
}

TEST(PointInSegmentBoxTest, EitherOrderBordersIncluded) {
  EXPECT_TRUE(PointInSegmentBox({1, 1}, {2, 0}, {0, 3}));
  EXPECT_TRUE(PointInSegmentBox({2, 3}, {2, 0}, {0, 3}));
  EXPECT_FALSE(PointInSegmentBox({2.5, 1}, {2, 0}, {0, 3}));
  EXPECT_FALSE(PointInSegmentBox({1, -0.1}, {0, 3}, {2, 0}));
}

TEST(PointNearEllipseTest, InsideAlwaysPasses) {
  // The half axes are 2 and 1. As x²/4 + y², the point (2, 0) gives exactly 1 and passes with no
  // tolerance; 1.004 gives about 1.008 and 1.01 about 1.020, on either side of 1.01.
  const WorldRect box(-2, 1, 2, -1);
  EXPECT_TRUE(PointNearEllipse({0, 0}, box, 0.0));
  EXPECT_TRUE(PointNearEllipse({2, 0}, box, 0.0));
  EXPECT_TRUE(PointNearEllipse({0, 1.004}, box, 0.01));
  EXPECT_FALSE(PointNearEllipse({0, 1.01}, box, 0.01));
}

TEST_F(PointOnObjectTest, NearLineObjects) {
  const ObjectHandle line = drawing.AddLine({0, 0}, {10, 10});
  EXPECT_TRUE(PointNearLineObject(cbp, {5, 5}, line));
  // This point is over 5 units from the line, so nearness here is a matter of direction as seen
  // from the line's start, not of distance. (11, 5) differs by only about 0.36 rad and is rejected
  // by the box alone.
  EXPECT_TRUE(PointNearLineObject(cbp, {9, 1}, line));   // about 0.67 rad off
  EXPECT_FALSE(PointNearLineObject(cbp, {11, 5}, line)); // outside the box
  const ObjectHandle shallow = drawing.AddLine({0, 0}, {10, 1});
  EXPECT_TRUE(PointNearLineObject(cbp, {5, 0.5}, shallow));
  EXPECT_FALSE(PointNearLineObject(cbp, {0.1, 1}, shallow)); // about 1.37 rad off
  const ObjectHandle polygon = drawing.AddVertices(5, {{0, 0}, {10, 10}}, false);
  // The point is on the polygon's edge, but only line objects are accepted.
  EXPECT_FALSE(PointNearLineObject(cbp, {5, 5}, polygon));
}

TEST_F(PointOnObjectTest, StraightnessAtAVertex) {
  const ObjectHandle path = drawing.AddVertices(5, {{0, 0}, {10, 0}, {20, 0.1}, {20, 10}}, false);
  // Vertex numbers start at 1, so 2 is (10, 0). The path turns there by atan(0.1 / 10), about 0.57
  // degrees, which lies between the limits 0.5 and 1. At vertex 3 it turns by about 89.4 degrees,
  // hence 60 fails and 91 passes.
  EXPECT_TRUE(IsNearlyStraightAt(cbp, path, 2, 1.0));
  EXPECT_FALSE(IsNearlyStraightAt(cbp, path, 2, 0.5));
  EXPECT_FALSE(IsNearlyStraightAt(cbp, path, 3, 60.0)); // about a right angle
  EXPECT_TRUE(IsNearlyStraightAt(cbp, path, 3, 91.0));
}

} // namespace
