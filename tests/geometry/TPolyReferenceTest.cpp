// tests/geometry/TPolyReferenceTest.cpp
//
// TPolyGeometry's perimeter, area, centroid and self-intersection test
// against Boost.Geometry's, over polygons generated from a fixed seed in
// hostsim's document. Where the library's rule is the plain mathematical
// answer (convex outlines for the area and centroid, every outline for the
// perimeter, simple against self-crossing outlines) the two must agree;
// where the rule differs on purpose (the fan of a concave outline) the test
// holds the library to its own rule, computed with Boost's triangles.
#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "HostPolygons.h"
#include "geometry/TPolyGeometry.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostRing = bg::model::ring<BoostPoint, false, false>; // counter-clockwise, open
using BoostPath = bg::model::linestring<BoostPoint>;

// Sums over a few dozen edges or triangles, in different orders and
// groupings: their roundings differ by some ulps per term.
constexpr double kSumTolerance = 1e-12;

// The library finds a triangle's centroid where the host crosses two of its
// medians, which rounds differently from Boost's average of the corners.
constexpr double kCentroidTolerance = 1e-9;

// The polygons of each test, and their largest vertex count.
constexpr int kPolygons = 300;
constexpr int kMaxVertices = 40;

class TPolyReferenceTest : public HostPolygons {
protected:
  // count points at increasing angles around a random centre on an ellipse
  // (convex) or at random distances (star-shaped, simple), or anywhere in a
  // box (usually crossing itself); clockwise when `clockwise`.
  enum class Shape { kConvex, kStar, kScatter };
  std::vector<WorldPoint> Generate(Shape shape, int count, bool clockwise) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double cx = 200 * unit(random) - 100, cy = 200 * unit(random) - 100;
    const double rx = 1 + 50 * unit(random), ry = 1 + 50 * unit(random);
    const double tilt = std::numbers::pi * unit(random);
    // Each point in its own share of the turn, so that no gap between
    // neighbours reaches half a turn (a star's edge across such a gap could
    // cross others).
    std::vector<double> angles;
    angles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      angles.push_back(2 * std::numbers::pi * (i + 0.9 * unit(random)) / count);
    }
    std::vector<WorldPoint> points;
    for (const double a : angles) {
      const double r = shape == Shape::kStar ? 0.2 + 0.8 * unit(random) : 1.0;
      const double x = r * rx * std::cos(a), y = r * ry * std::sin(a);
      if (shape == Shape::kScatter) {
        points.emplace_back(cx + rx * (2 * unit(random) - 1), cy + ry * (2 * unit(random) - 1));
      } else {
        points.emplace_back(cx + x * std::cos(tilt) - y * std::sin(tilt),
                            cy + x * std::sin(tilt) + y * std::cos(tilt));
      }
    }
    if (clockwise) {
      std::reverse(points.begin(), points.end());
    }
    return points;
  }

  int Count(int least) { return std::uniform_int_distribution<int>(least, kMaxVertices)(random); }
  bool Coin() { return std::uniform_int_distribution<int>(0, 1)(random) == 1; }

  static BoostRing Ring(const std::vector<WorldPoint>& points) {
    BoostRing ring;
    for (const WorldPoint& p : points) {
      ring.push_back(BoostPoint(p.x, p.y));
    }
    return ring;
  }

  // The size of the outline, to scale the tolerances by.
  static double Size(const std::vector<WorldPoint>& points) {
    double size = 0;
    for (const WorldPoint& p : points) {
      size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    }
    return size;
  }

  std::mt19937 random{20261218};
};

TEST_F(TPolyReferenceTest, AreaAndCentroidOfConvexOutlines) {
  for (int n = 0; n < kPolygons; ++n) {
    const std::vector<WorldPoint> points = Generate(Shape::kConvex, Count(3), Coin());
    SCOPED_TRACE(testing::Message() << "polygon " << n << " of " << points.size());
    const TPolyGeometry poly(cbp, Polygon(points, Coin()));
    const BoostRing ring = Ring(points);
    const double area = std::fabs(bg::area(ring));
    EXPECT_NEAR(poly.Area(), area, kSumTolerance * Size(points) * Size(points));
    // A clockwise ring taken as counter-clockwise has a negative area,
    // which Boost's centroid divides out again.
    BoostPoint centre(0, 0);
    bg::centroid(ring, centre);
    const WorldPoint c = poly.Centroid();
    EXPECT_NEAR(c.x, centre.x(), kCentroidTolerance * Size(points));
    EXPECT_NEAR(c.y, centre.y(), kCentroidTolerance * Size(points));
  }
}

TEST_F(TPolyReferenceTest, PerimeterOfEveryOutline) {
  for (int n = 0; n < kPolygons; ++n) {
    const auto shape = static_cast<Shape>(n % 3);
    const std::vector<WorldPoint> points = Generate(shape, Count(2), Coin());
    SCOPED_TRACE(testing::Message() << "polygon " << n << " of " << points.size());
    const bool closed = Coin();
    const TPolyGeometry poly(cbp, Polygon(points, closed));
    BoostPath path;
    for (const WorldPoint& p : points) {
      path.push_back(BoostPoint(p.x, p.y));
    }
    if (closed) {
      path.push_back(path.front());
    }
    const auto expected = static_cast<double>(bg::length(path));
    EXPECT_NEAR(poly.Perimeter(), expected, kSumTolerance * expected);
    if (closed && points.size() >= 3) {
      EXPECT_NEAR(poly.Perimeter(), bg::perimeter(Ring(points)), kSumTolerance * expected);
    }
  }
}

// Simple outlines and scattered ones, which mostly cross themselves: the
// library and Boost tell them apart alike, open or closed.
TEST_F(TPolyReferenceTest, SelfIntersectionOfSimpleAndCrossingOutlines) {
  int crossing = 0;
  for (int n = 0; n < kPolygons; ++n) {
    const Shape shape = n % 2 == 0 ? Shape::kStar : Shape::kScatter;
    const std::vector<WorldPoint> points = Generate(shape, Count(4), Coin());
    SCOPED_TRACE(testing::Message() << "polygon " << n << " of " << points.size());
    const bool closed = Coin();
    // Boost's intersects of a single ring or path finds its self-crossings.
    // (Its is_simple of a path reported crossings in star-shaped paths that
    // exact arithmetic showed to have none.)
    BoostPath path;
    for (const WorldPoint& p : points) {
      path.push_back(BoostPoint(p.x, p.y));
    }
    const bool expected = closed ? bg::intersects(Ring(points)) : bg::intersects(path);
    crossing += expected ? 1 : 0;
    if (shape == Shape::kStar) {
      ASSERT_FALSE(expected);
    }
    EXPECT_EQ(TPolyGeometry(cbp, Polygon(points, closed)).HasSelfIntersection(), expected);
  }
  // Both kinds were tried in numbers.
  EXPECT_GT(crossing, kPolygons / 4);
  EXPECT_LT(crossing, kPolygons * 3 / 4);
}

// A concave outline: the area is the sum of the fan triangles from vertex 1
// without their signs, more than the enclosed area wherever a triangle lies
// outside; the centroid weights the triangles' centroids by those areas.
TEST_F(TPolyReferenceTest, FanRulesOfConcaveOutlines) {
  int larger = 0;
  for (int n = 0; n < kPolygons; ++n) {
    const std::vector<WorldPoint> points = Generate(Shape::kStar, Count(4), Coin());
    SCOPED_TRACE(testing::Message() << "polygon " << n << " of " << points.size());
    const TPolyGeometry poly(cbp, Polygon(points));
    double fan = 0;
    double weighted_x = 0, weighted_y = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      const BoostRing triangle = Ring({points[0], points[i], points[i + 1]});
      const double a = std::fabs(bg::area(triangle));
      BoostPoint c(0, 0);
      bg::centroid(triangle, c);
      fan += a;
      weighted_x += a * c.x();
      weighted_y += a * c.y();
    }
    const double scale = Size(points) * Size(points);
    EXPECT_NEAR(poly.Area(), fan, kSumTolerance * scale);
    const double enclosed = std::fabs(bg::area(Ring(points)));
    EXPECT_GE(poly.Area(), enclosed - kSumTolerance * scale);
    larger += poly.Area() > enclosed + kSumTolerance * scale ? 1 : 0;
    const WorldPoint c = poly.Centroid();
    EXPECT_NEAR(c.x, weighted_x / fan, kCentroidTolerance * Size(points));
    EXPECT_NEAR(c.y, weighted_y / fan, kCentroidTolerance * Size(points));
  }
  // Most star-shaped outlines have a fan triangle outside.
  EXPECT_GT(larger, kPolygons / 2);
}

} // namespace
