// Tests of where outlines meet: exact cases (crossings, tangents, shared
// ends, collinear and coincident stretches, sweeps of either sign), and
// random pieces checked against dense sampling of the curves.
#include "hostsim/model/Intersections.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using Points = std::vector<WorldPoint>;

DrawingObject Line(double x1, double y1, double x2, double y2) {
  return LineObject(WorldPoint(x1, y1), WorldPoint(x2, y2));
}
// Angles are in degrees, counted anticlockwise from the positive x direction; a negative sweep
// runs clockwise. The defaults give a whole circle that starts and ends at (cx + r, cy), which
// matters because meetings are listed in order along the first outline.
DrawingObject Circle(double cx, double cy, double r, double start = 0, double sweep = 360) {
  return ArcObject(WorldPoint(cx, cy), r, r, start, sweep);
}
DrawingObject Ellipse(double cx, double cy, double rx, double ry) {
  return ArcObject(WorldPoint(cx, cy), rx, ry, 0, 360);
}
// A square of side 10 with a corner at the origin. When open it lacks the edge from (0, 10) back
// to (0, 0), the one at x = 0.
DrawingObject Square(bool closed) {
  return PolygonObject({{WorldPoint(0, 0), 0, 0},
                        {WorldPoint(10, 0), 0, 0},
                        {WorldPoint(10, 10), 0, 0},
                        {WorldPoint(0, 10), 0, 0}},
                       closed);
}

// Used in failure messages; an empty list is written as "none" so that it does not look like a
// missing text.
std::string Text(const Points& points) {
  std::string text;
  for (const WorldPoint& p : points) {
    text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  }
  return text.empty() ? "none" : text;
}

// Points are compared index by index, so their order counts as well as their places. The ASSERT
// guards the indexing below; as it returns from this function and not from the calling test, the
// remaining cases still run.
void ExpectPoints(const Points& actual, const Points& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what << ": " << Text(actual);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << ": point " << i << " " << Text(actual);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << ": point " << i << " " << Text(actual);
  }
}

TEST(Intersections, ExactCases) {
  // For the rounded rectangle: its lower left corner has centre (2, 2) and radius 2, so the line y
  // = 1 meets it where x is 2 - sqrt(4 - 1), about 0.268. The right side mirrors this at 8 +
  // sqrt(3).
  const double r3 = std::sqrt(3.0);
  // For the polyline's rounded corner: the arc has centre (8, 2) and radius 2, and the line leaves
  // that centre diagonally, so it meets the arc at 2 / sqrt(2) = sqrt(2) from the centre in x and
  // in y.
  const double r2 = std::sqrt(2.0);
  // For the crossed ellipses: by symmetry they cross where |x| = |y|, so x * x / 4 + x * x = 1,
  // which gives x = 2 / sqrt(5), about 0.894.
  const double q = 2 / std::sqrt(5.0);
  struct Case {
    const char* what;
    DrawingObject a;
    DrawingObject b;
    Points expected; // in order along a
    // Applies to both outlines of a case: lines run on past their ends and arcs become whole. The
    // quarter arc, for example, gains the meeting at (-4, 3).
    bool extended = false;
  };
  // Where two curves coincide, the expected points are the ends of the shared stretch: 0 to 10 and
  // 5 to 15 on one line give 5 and 10. A whole circle on itself has no such ends and gives none.
  // Swapping a and b can reverse the list: the line y = 3 meets the circle at -4 first, but the
  // circle, starting at angle 0, reaches 4 first.
  const Case cases[] = {
      {"crossing lines", Line(0, 0, 10, 10), Line(0, 10, 10, 0), {{5, 5}}},
      {"parallel lines", Line(0, 0, 10, 0), Line(0, 1, 10, 1), {}},
      {"lines that would cross beyond their ends", Line(0, 0, 1, 1), Line(10, 0, 9, 1), {}},
      {"the same, extended", Line(0, 0, 1, 1), Line(10, 0, 9, 1), {{5, 5}}, true},
      {"collinear, overlapping", Line(0, 0, 10, 0), Line(5, 0, 15, 0), {{5, 0}, {10, 0}}},
      {"collinear, one inside the other, reversed",
       Line(0, 0, 10, 0),
       Line(8, 0, 2, 0),
       {{2, 0}, {8, 0}}},
      {"collinear, end to end", Line(0, 0, 10, 0), Line(10, 0, 20, 0), {{10, 0}}},
      {"collinear, apart", Line(0, 0, 10, 0), Line(11, 0, 20, 0), {}},
      {"a line extended along an edge: the edge's ends",
       Line(0, 0, 1, 0),
       Square(false),
       {{0, 0}, {10, 0}},
       true},
      {"a shared end at an angle", Line(0, 0, 10, 0), Line(10, 0, 10, 10), {{10, 0}}},
      {"a T", Line(0, 0, 10, 0), Line(5, 0, 5, 10), {{5, 0}}},
      {"a line of no length on another", Line(4, 0, 4, 0), Line(0, 0, 10, 0), {{4, 0}}},
      {"a secant", Line(-10, 3, 10, 3), Circle(0, 0, 5), {{-4, 3}, {4, 3}}},
      {"a secant, circle first", Circle(0, 0, 5), Line(-10, 3, 10, 3), {{4, 3}, {-4, 3}}},
      {"a tangent line", Line(-10, 5, 10, 5), Circle(0, 0, 5), {{0, 5}}},
      {"a line that misses", Line(-10, 5.001, 10, 5.001), Circle(0, 0, 5), {}},
      {"a line from inside", Line(0, 0, 10, 0), Circle(0, 0, 5), {{5, 0}}},
      {"a line ending on the circle", Line(-10, 0, -5, 0), Circle(0, 0, 5), {{-5, 0}}},
      {"a quarter arc", Line(-10, 3, 10, 3), Circle(0, 0, 5, 0, 90), {{4, 3}}},
      {"the same quarter, clockwise", Line(-10, 3, 10, 3), Circle(0, 0, 5, 90, -90), {{4, 3}}},
      {"the upper left quarter, clockwise",
       Line(-10, 3, 10, 3),
       Circle(0, 0, 5, 180, -90),
       {{-4, 3}}},
      {"a quarter arc, extended",
       Line(-10, 3, 10, 3),
       Circle(0, 0, 5, 0, 90),
       {{-4, 3}, {4, 3}},
       true},
      {"a line from the arc's start", Line(5, 0, 10, 0), Circle(0, 0, 5, 0, 90), {{5, 0}}},
      {"a line past the arc's end", Line(-1, 5, -10, 5), Circle(0, 0, 5, 0, 90), {}},
      {"a start angle beyond a turn", Line(-10, 3, 10, 3), Circle(0, 0, 5, 720, 90), {{4, 3}}},
      {"two circles", Circle(0, 0, 5), Circle(8, 0, 5), {{4, 3}, {4, -3}}},
      {"two circles, clockwise from the left",
       Circle(0, 0, 5, 180, -360),
       Circle(8, 0, 5),
       {{4, 3}, {4, -3}}},
      {"circles touching outside", Circle(0, 0, 3), Circle(5, 0, 2), {{3, 0}}},
      {"circles touching inside", Circle(0, 0, 5), Circle(3, 0, 2), {{5, 0}}},
      {"concentric circles", Circle(0, 0, 5), Circle(0, 0, 4), {}},
      {"circles apart", Circle(0, 0, 1), Circle(5, 0, 1), {}},
      {"arcs of one circle", Circle(0, 0, 5, 0, 180), Circle(0, 0, 5, 90, 180), {{0, 5}, {-5, 0}}},
      {"arcs of one circle, opposite sweeps",
       Circle(0, 0, 5, 90, -180),
       Circle(0, 0, 5, 180, 180),
       {{5, 0}, {0, -5}}},
      {"arcs of one circle, end to end", Circle(0, 0, 5, 0, 90), Circle(0, 0, 5, 90, 90), {{0, 5}}},
      {"an arc on a whole circle",
       Circle(0, 0, 5, 30, 60),
       Circle(0, 0, 5),
       {{5 * std::cos(30 * kDegreesToRadians), 2.5}, {0, 5}}},
      {"a whole circle on itself", Circle(0, 0, 5), Circle(0, 0, 5), {}},
      {"crossed ellipses",
       Ellipse(0, 0, 2, 1),
       Ellipse(0, 0, 1, 2),
       {{q, q}, {-q, q}, {-q, -q}, {q, -q}}},
      {"an ellipse touching a circle", Ellipse(0, 0, 2, 1), Circle(3, 0, 1), {{2, 0}}},
      {"ellipses touching", Ellipse(0, 0, 2, 1), Ellipse(0, 4, 2, 3), {{0, 1}}},
      {"a line through two corners", Line(-5, -5, 15, 15), Square(true), {{0, 0}, {10, 10}}},
      {"a line along an edge", Line(-5, 0, 15, 0), Square(true), {{0, 0}, {10, 0}}},
      {"the open square misses its closing edge", Line(-5, 5, 5, 5), Square(false), {}},
      {"the closed square does not", Line(-5, 5, 5, 5), Square(true), {{0, 5}}},
      {"a polygon on itself: its corners",
       Square(false),
       Square(false),
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"a rectangle and its oval",
       RectangleObject(WorldPoint(0, 0), WorldPoint(4, 2)),
       OvalObject(WorldPoint(4, 2), WorldPoint(0, 0)),
       {{2, 0}, {4, 1}, {2, 2}, {0, 1}}},
      {"a rounded rectangle's corners",
       Line(-5, 1, 15, 1),
       RoundedRectangleObject(WorldPoint(0, 0), WorldPoint(10, 10), 2),
       {{2 - r3, 1}, {8 + r3, 1}}},
      {"a rounded corner of a polyline",
       Line(8, 2, 12, -2),
       PolylineObject({{WorldPoint(0, 0), 0, 0},
                       {WorldPoint(10, 0), kRoundedVertex, 2},
                       {WorldPoint(10, 10), 0, 0}},
                      false),
       {{8 + r2, 2 - r2}}},
      {"a locus on a line", LocusObject(WorldPoint(5, 0)), Line(0, 0, 10, 0), {{5, 0}}},
      {"a locus off it", LocusObject(WorldPoint(5, 1e-6)), Line(0, 0, 10, 0), {}},
      {"a locus on an arc", LocusObject(WorldPoint(3, 4)), Circle(0, 0, 5, 0, 90), {{3, 4}}},
  };
  for (const Case& c : cases) {
    ExpectPoints(OutlineMeetings(OutlineOf(c.a, c.extended), OutlineOf(c.b, c.extended)),
                 c.expected, c.what);
  }
}

TEST(Intersections, ObjectsDrawnEndToEndMeetAtTheirVeryPoint) {
  // An arc's end, computed as any caller computes it, and a line from there.
  const double a = 37 * kDegreesToRadians;
  // Computed here from radians, while the arc below is given 37 degrees and works out its own end.
  // The two ends may differ in their last bits, which is the situation under test.
  const WorldPoint end(1.5 + 7 * std::cos(a), -2 + 7 * std::sin(a));
  const Outline arc = OutlineOf(ArcObject(WorldPoint(1.5, -2), 7, 7, 0, 37));
  const Outline line = OutlineOf(LineObject(end, WorldPoint(20, 20)));
  const Points points = OutlineMeetings(line, arc);
  // Rounding must neither lose the shared end nor make two points of it.
  ASSERT_EQ(points.size(), 1u) << Text(points);
  // EXPECT_EQ asks for the same doubles, not for near ones: the meeting must be the line's own
  // start and not a point worked out afresh.
  EXPECT_EQ(points[0].x, end.x);
  EXPECT_EQ(points[0].y, end.y);
}

TEST(Intersections, TangentsAtAnyAngleGiveOnePoint) {
  // Lines and circles touching a circle and an ellipse from outside, all
  // round.
  for (const double ry : {4.0, 2.5}) {
    // With ry = 4 the base is a circle, as its other radius is 4 too; with 2.5 it is an ellipse.
    const Outline base = OutlineOf(Ellipse(3, -1, 4, ry));
    // Steps of 7 degrees give 52 places, and after 0 none of them falls on 90, 180 or 270, so
    // nearly all tangents are slanted.
    for (int degrees = 0; degrees < 360; degrees += 7) {
      const double t = degrees * kDegreesToRadians;
      const WorldPoint touch(3 + 4 * std::cos(t), -1 + ry * std::sin(t));
      // The derivative of touch with respect to t, scaled to length 1: the direction of the curve
      // at that point. This holds for the ellipse too, since t is its parameter angle and not the
      // direction from the centre.
      const WorldPoint along = WorldPoint(-4 * std::sin(t), ry * std::cos(t)).Normalized();
      // The direction turned a quarter clockwise, which points outwards: at t = 0 along is (0, 1)
      // and normal is (1, 0).
      const WorldPoint normal(along.y, -along.x);
      const std::string what = std::to_string(ry) + " at " + std::to_string(degrees);
      // The segment is 10 long with the touch in its middle, so neither end can affect the result.
      // A tangent is where two crossings merge into one, so small rounding could turn it into none
      // or two; exactly one is required.
      ExpectPoints(
          OutlineMeetings(OutlineOf(LineObject(touch - along * 5, touch + along * 5)), base),
          {touch}, "a tangent line, " + what);
      // The centre lies one radius of 1.5 outside the curve, so the two curves touch from outside
      // at the same point as the line did.
      const WorldPoint centre = touch + normal * 1.5;
      ExpectPoints(OutlineMeetings(OutlineOf(Circle(centre.x, centre.y, 1.5)), base), {touch},
                   "a circle touching, " + what);
    }
  }
}

TEST(Intersections, SegmentCrossingsAsTheHostAnswersThem) {
  struct Case {
    const char* what;
    WorldPoint a1, a2, b1, b2;
    bool parallel;
    bool meet;
    // Where the lines through the segments cross, even if that is beyond the segments: the second
    // case has a point (5, 5) while meet is false. For collinear segments that overlap it is one
    // end of the overlap, (4, 0) in the case where 0 to 10 meets 12 to 4.
    std::optional<WorldPoint> at;
  };
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, false, true, WorldPoint(1, 1)},
      {"lines crossing beyond the segments",
       {0, 0},
       {1, 1},
       {10, 0},
       {9, 1},
       false,
       false,
       WorldPoint(5, 5)},
      {"touching at an end", {0, 0}, {10, 0}, {10, 0}, {10, 5}, false, true, WorldPoint(10, 0)},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, true, false, std::nullopt},
      {"opposite directions, collinear",
       {0, 0},
       {10, 0},
       {12, 0},
       {4, 0},
       true,
       true,
       WorldPoint(4, 0)},
      {"collinear, apart", {0, 0}, {10, 0}, {12, 0}, {14, 0}, true, false, std::nullopt},
      {"a point on a segment", {3, 0}, {3, 0}, {0, 0}, {10, 0}, false, true, WorldPoint(3, 0)},
      {"a point off it", {3, 1}, {3, 1}, {0, 0}, {10, 0}, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const SegmentCrossing crossing = CrossSegments(c.a1, c.a2, c.b1, c.b2);
    EXPECT_EQ(crossing.parallel, c.parallel) << c.what;
    EXPECT_EQ(crossing.meet, c.meet) << c.what;
    // Both sides must agree on whether there is a point before either optional is dereferenced
    // below.
    ASSERT_EQ(crossing.at.has_value(), c.at.has_value()) << c.what;
    if (c.at) {
      EXPECT_NEAR(crossing.at->x, c.at->x, 1e-12) << c.what;
      EXPECT_NEAR(crossing.at->y, c.at->y, 1e-12) << c.what;
    }
  }
}

TEST(Intersections, SegmentBoxHitsNearestTheStartFirst) {
  const RectValues box{10, 0, 0, 10}; // top, left, bottom, right
  struct Case {
    const char* what;
    WorldPoint from, to;
    Points expected;
  };
  // A corner belongs to two sides but is listed once, and a segment running along a side gives
  // that side's two corners. A segment that stays inside touches no side and gives nothing.
  const Case cases[] = {
      {"across", {-5, 5}, {15, 5}, {{0, 5}, {10, 5}}},
      {"across, the other way", {15, 5}, {-5, 5}, {{10, 5}, {0, 5}}},
      {"ending inside", {-5, 5}, {5, 5}, {{0, 5}}},
      {"inside", {2, 2}, {8, 8}, {}},
      {"through two corners", {-1, -1}, {11, 11}, {{0, 0}, {10, 10}}},
      {"along a side, beyond both corners", {-5, 10}, {15, 10}, {{0, 10}, {10, 10}}},
      {"missing", {-5, 15}, {15, 15}, {}},
  };
  for (const Case& c : cases) {
    ExpectPoints(SegmentBoxHits(c.from, c.to, box), c.expected, c.what);
  }
  // Here top is 0 and bottom is 5, so the box is turned over and counts as empty. It gives no hits
  // even though the segment at y = 5 passes across its x range from 1 to 2.
  EXPECT_TRUE(SegmentBoxHits(WorldPoint(-5, 5), WorldPoint(15, 5), RectValues{0, 1, 5, 2}).empty());
}

// --- Against sampling

// A random line or arc (of either sweep sign, circle or ellipse) in the
// square from -5 to 5.
DrawingObject RandomPiece(std::mt19937& random) {
  // Bounds the ends of lines and the centres of arcs. With radii of up to 6 an arc itself can
  // reach outside the square.
  std::uniform_real_distribution<double> coordinate(-5, 5);
  std::uniform_real_distribution<double> radius(1, 6);
  std::uniform_real_distribution<double> angle(-360, 360);
  // 0 is a line, 1 an arc of a circle, and 2 an arc of an ellipse whose second radius is drawn
  // separately.
  const int kind = static_cast<int>(random() % 3);
  if (kind == 0) {
    // C++ does not fix the order in which arguments are evaluated, so the same seed may build
    // different pieces with another compiler. The checks must hold for whatever pieces come out.
    return Line(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
  }
  const double rx = radius(random);
  const double ry = kind == 1 ? rx : radius(random);
  return ArcObject(WorldPoint(coordinate(random), coordinate(random)), rx, ry, angle(random),
                   angle(random));
}

// A piece sampled evenly, and the longest step between neighbours.
struct Sampled {
  std::vector<WorldPoint> points;
  // Serves as the yardstick for how closely a crossing can be placed by the samples.
  double spacing = 0;
};

Sampled Sample(const Piece& piece, int count) {
  Sampled sampled;
  // Runs up to and including count, so there are count + 1 points and both ends of the piece are
  // among them.
  for (int i = 0; i <= count; ++i) {
    const double f = static_cast<double>(i) / count;
    if (const auto* s = std::get_if<SegmentPiece>(&piece)) {
      sampled.points.push_back(s->from + (s->to - s->from) * f);
    } else {
      const auto& e = std::get<EllipsePiece>(piece);
      // Even steps of the parameter angle are not even steps in distance on an ellipse: the points
      // lie further apart where the curve is flatter.
      sampled.points.push_back(e.At(e.start + e.sweep * f));
    }
  }
  for (size_t i = 1; i < sampled.points.size(); ++i) {
    // Keeps the longest step and not the average, because the tolerance derived from it must hold
    // where the samples are sparsest.
    sampled.spacing =
        std::max(sampled.spacing, (sampled.points[i] - sampled.points[i - 1]).Length());
  }
  return sampled;
}

// Which side of a piece's whole curve a point lies on, and whether the
// curve's place next to it belongs to the piece, judged apart from the code
// under test: for a segment, the signed distance from its line and whether
// the foot lies between its ends; for an ellipse, its equation and whether
// the parameter angle lies in its sweep. endDistance: how far that place is
// from the piece's ends (along the curve, about).
struct Side {
  // The sign tells the side and 0 lies on the curve. The size is a distance for a segment but a
  // plain number for an ellipse, so the two kinds cannot be compared with each other.
  double value;
  bool onPiece;
  double endDistance;
};

Side SideOf(const Piece& piece, const WorldPoint& p) {
  if (const auto* s = std::get_if<SegmentPiece>(&piece)) {
    const WorldPoint d = s->to - s->from;
    const double length = d.Length();
    // The foot of p on the line as a fraction of the segment: 0 at from, 1 at to, and outside that
    // range beyond the ends. The segment must have some length, as the division shows.
    const double t = Dot(p - s->from, d) / (length * length);
    // The cross product divided by the length is the distance from the line, positive on the left
    // when looking from from to to.
    const double value = (d.x * (p.y - s->from.y) - d.y * (p.x - s->from.x)) / length;
    return {value, t >= 0 && t <= 1, std::min(std::fabs(t), std::fabs(t - 1)) * length};
  }
  const auto& e = std::get<EllipsePiece>(piece);
  // Dividing by the radii turns the ellipse into a circle of radius 1, so that atan2 below gives
  // the parameter angle, the one in which start and sweep are expressed.
  const double x = (p.x - e.centre.x) / e.radiusX;
  const double y = (p.y - e.centre.y) / e.radiusY;
  // How far past the start the point lies, measured in the direction of the sweep. With start 90
  // and sweep -90 degrees, a point at 37 gives (37 - 90) * -1 = 53, which is within the 90 swept.
  // fmod keeps the sign of its input, so a negative offset is lifted by one turn on the next line.
  double offset = std::fmod((std::atan2(y, x) - e.start) * (e.sweep < 0 ? -1 : 1), kTwoPi);
  offset = offset < 0 ? offset + kTwoPi : offset;
  const double length = std::fabs(e.sweep);
  // The third term catches points just before the start: an offset of 359 degrees is 1 degree away
  // from it, though far from it by the first term.
  const double fromEnds = std::min({offset, std::fabs(offset - length), kTwoPi - offset});
  // The value is -1 at the centre, 0 on the ellipse and positive outside. A whole ellipse has no
  // ends, so its end distance is set so large that no end test applies. Otherwise the angle is
  // multiplied by the larger radius, which gives at least the true length along the curve.
  return {x * x + y * y - 1, e.IsWhole() || offset <= length,
          e.IsWhole() ? 1e9 : fromEnds * std::max(e.radiusX, e.radiusY)};
}

bool OnPiece(const Piece& piece, const WorldPoint& p) {
  const Side side = SideOf(piece, p);
  // A point that rounding has put just past an end still counts as on the piece, as long as it is
  // within 1e-9 of that end.
  return std::fabs(side.value) < 1e-9 && (side.onPiece || side.endDistance < 1e-9);
}

// A random object of any type with an outline of several pieces: a
// polygon, a polyline with rounded corners, a rectangle, a rounded
// rectangle or an oval.
DrawingObject RandomCompound(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-5, 5);
  std::uniform_real_distribution<double> size(0.5, 3);
  const WorldPoint a(coordinate(random), coordinate(random));
  const WorldPoint b(coordinate(random), coordinate(random));
  // Five equally likely values for four shapes: polygons and polylines share two of them and so
  // come up twice as often as each of the others.
  switch (random() % 5) {
  case 0:
  case 1: {
    std::vector<Vertex> vertices;
    vertices.reserve(5);
    for (int i = 0; i < 5; ++i) {
      // A radius is drawn for plain corners too, though just half of the vertices, on average, are
      // marked as rounded.
      vertices.push_back({WorldPoint(coordinate(random), coordinate(random)),
                          random() % 2 == 0 ? kRoundedVertex : 0, size(random)});
    }
    const bool closed = random() % 2 == 0;
    return random() % 2 == 0 ? PolygonObject(vertices, closed) : PolylineObject(vertices, closed);
  }
  case 2:
    return RectangleObject(a, b);
  case 3:
    return RoundedRectangleObject(a, b, size(random));
  default:
    return OvalObject(a, b);
  }
}

// Checks the meetings of a and a single piece b against sampling: every
// point found lies on both, and every crossing that sampling a's pieces
// shows, away from the ends, was found. Returns the crossings seen.
int CheckAgainstSampling(const Outline& a, const Piece& pb, const std::string& round) {
  // The second outline holds the single piece pb, so that SideOf can judge all of it with one
  // equation.
  const Points found = OutlineMeetings(a, Outline{{pb}});
  const std::string what = round + ": " + Text(found);
  for (const WorldPoint& p : found) {
    // A meeting does not say which piece of a it came from, so lying on any one of them is enough.
    EXPECT_TRUE(std::any_of(a.pieces.begin(), a.pieces.end(), [&](const Piece& pa) {
      return OnPiece(pa, p);
    })) << what;
    EXPECT_TRUE(OnPiece(pb, p)) << what;
  }
  int seen = 0;
  for (const Piece& pa : a.pieces) {
    const Sampled sampled = Sample(pa, 1000);
    // Two sample steps: the margin allowed for taking the curve between two neighbouring samples
    // as straight.
    const double near = 2 * sampled.spacing;
    for (size_t i = 1; i < sampled.points.size(); ++i) {
      // Where b's side changes sign between two neighbouring samples.
      const WorldPoint p0 = sampled.points[i - 1];
      const WorldPoint p1 = sampled.points[i];
      const Side s0 = SideOf(pb, p0);
      const Side s1 = SideOf(pb, p1);
      // Zero counts as not negative, so values of -1, 0 and 1 in a row show one change and not
      // two. A tangent that touches without changing sides is passed over here; it has its own
      // test above.
      if ((s0.value < 0) == (s1.value < 0)) {
        continue;
      }
      // Places the crossing by straight interpolation: values of -1 and 3 put it a quarter of the
      // way from p0 to p1. The divisor cannot be 0, because exactly one of the two values is
      // negative.
      const WorldPoint crossing = p0 + (p1 - p0) * (s0.value / (s0.value - s1.value));
      const Side at = SideOf(pb, crossing);
      // Near either end of either piece the samples cannot tell.
      if (!at.onPiece || at.endDistance < 10 * near || i < 10 || i + 10 > sampled.points.size()) {
        continue;
      }
      // Counts the crossings that were really checked, so that the callers can tell whether the
      // rounds tested anything.
      ++seen;
      const bool matched = std::any_of(found.begin(), found.end(), [&](const WorldPoint& p) {
        return (p - crossing).Length() < near;
      });
      // An EXPECT and not an ASSERT, so that one missed crossing does not hide others in the same
      // round.
      EXPECT_TRUE(matched) << what << " misses the crossing near (" << crossing.x << ", "
                           << crossing.y << ")";
    }
  }
  return seen;
}

// Plays rounds of a random outline, made by makeA, against a random line or
// arc; returns the crossings that sampling saw.
template <class Make> int SampledRounds(uint32_t seed, int rounds, Make makeA) {
  // The fixed seed makes a failing round come back on the next run; its number is part of the
  // failure message.
  std::mt19937 random(seed);
  int seen = 0;
  for (int round = 0; round < rounds; ++round) {
    const Outline a = OutlineOf(makeA(random));
    const Outline b = OutlineOf(RandomPiece(random));
    // RandomPiece makes a line or an arc, whose outline is a single piece, so pieces[0] is all of
    // b.
    seen += CheckAgainstSampling(a, b.pieces[0], "round " + std::to_string(round));
  }
  return seen;
}

// Each test checks that the random pieces do cross, often.
TEST(Intersections, RandomLinesAndArcsAgreeWithSampling) {
  // RandomPiece supplies both outlines here, so this pits single pieces against each other: lines,
  // circular arcs and elliptical arcs in every pairing.
  EXPECT_GT(SampledRounds(20240611, 500, RandomPiece), 100);
}

TEST(Intersections, RandomObjectsOfSeveralPiecesAgreeWithSampling) {
  // Fewer rounds have to reach the same count than in the test above, as an outline of several
  // pieces offers more places to be crossed.
  EXPECT_GT(SampledRounds(7, 200, RandomCompound), 100);
}

} // namespace
