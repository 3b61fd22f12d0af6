// tests/geometry/TPolyOffsetsTest.cpp
//
// Mitre offsets, crossing tests and the cleaning of a second polygon, against
// hostsim's document. The picture test leaves PolygonOffsets.svg in the
// working directory: polygons with their offsets at several distances, left
// without and right with loop trimming.
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "HostPolygons.h"
#include "geometry/TPolyGeometry.h"
#include "host/BnRoutine.h"
#include "hostsim/report/SvgPicture.h"

namespace {

using TPolyOffsetsTest = HostPolygons;

const std::vector<WorldPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// A counter-clockwise outline with a slot 2 wide and 10 to 14 deep cut down
// from its top, whose right shoulder (y = 24) stands higher than its left
// one (y = 20). Offset outward by 1.5, the slot's walls pass each other.
const std::vector<WorldPoint> kSlotted = {{0, 0},   {30, 0},  {30, 24}, {16, 24},
                                          {16, 10}, {14, 10}, {14, 20}, {0, 20}};

// The same points up to the rounding of a mitre (sqrt 2 and back).
bool Near(WorldPoint a, WorldPoint b) {
  return (a - b).Length() < 1e-12;
}

void ExpectPoints(const std::vector<WorldPoint>& actual, const std::vector<WorldPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_PRED2(Near, actual[i], expected[i]) << "vertex " << i + 1;
  }
}

TEST_F(TPolyOffsetsTest, MitreOffsetsOfASquare) {
  const TPolyGeometry ccw(cbp, Polygon(kSquare));
  // Each corner moves 0.1 * sqrt 2 along its bisector: a positive distance
  // shrinks a counter-clockwise outline.
  const std::vector<WorldPoint> inward = {{0.1, 0.1}, {9.9, 0.1}, {9.9, 9.9}, {0.1, 9.9}};
  for (int16_t i = 1; i <= 4; ++i) {
    EXPECT_PRED2(Near, ccw.OffsetVertex(i, 0.1), inward[static_cast<size_t>(i - 1)]) << i;
    EXPECT_PRED2(CloseTo, ccw.OffsetVector(i, 0.1).Length(), 0.1 * std::numbers::sqrt2);
  }
  // The index wraps; a clockwise outline grows.
  EXPECT_PRED2(Near, ccw.OffsetVertex(5, 0.1), inward[0]);
  const TPolyGeometry cw(cbp, Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  EXPECT_PRED2(Near, cw.OffsetVertex(1, 0.1), WorldPoint(-0.1, -0.1));
  EXPECT_PRED2(Near, cw.OffsetVertex(3, -0.1), WorldPoint(9.9, 9.9));
}

TEST_F(TPolyOffsetsTest, OpenEndsAndStraightVerticesMoveAlongANormal) {
  const TPolyGeometry path(cbp, Polygon({{0, 0}, {10, 0}, {10, 10}}, false));
  EXPECT_PRED2(Near, path.OffsetVertex(1, 1), WorldPoint(0, 1));
  EXPECT_PRED2(Near, path.OffsetVertex(2, 1), WorldPoint(9, 1));
  EXPECT_PRED2(Near, path.OffsetVertex(3, 1), WorldPoint(9, 10)); // the arriving edge's normal
  // Nearly straight on and nearly folded back: the leaving edge's normal.
  const TPolyGeometry straight(cbp, Polygon({{0, 0}, {10, 0}, {20, 1e-6}, {30, 1e-6}}, false));
  const TPolyGeometry folded(cbp, Polygon({{0, 0}, {10, 0}, {0, 1e-6}, {-5, 9}}, false));
  EXPECT_PRED2(SameCloseTo, straight.OffsetVector(2, 2), straight.EdgeNormal(2) * 2);
  EXPECT_PRED2(SameCloseTo, folded.OffsetVector(2, 2), folded.EdgeNormal(2) * 2);
}

// The tip of a spike of angle a moves by d / sin(a / 2) along its bisector,
// cut at kMitreLimit * d; a spike folded back entirely (a below 0.081
// degrees) moves along the leaving edge's normal.
TEST_F(TPolyOffsetsTest, TheMitreOfASharpSpikeIsCut) {
  const struct {
    double degrees;
    double length; // of the tip's move, for d = 2
  } cases[] = {
      {90, 2 * std::numbers::sqrt2},
      {30, 2 / std::sin(15 * kDegreesToRadians)},
      {5, 2 / std::sin(2.5 * kDegreesToRadians)},
      {1.2, 2 / std::sin(0.6 * kDegreesToRadians)},
      {1.1, 2 * kMitreLimit},
      {0.2, 2 * kMitreLimit},
      {0.09, 2 * kMitreLimit},
      {0.07, 2}, // folded back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double half = c.degrees / 2 * kDegreesToRadians;
    const WorldPoint tip(0, 0);
    const TPolyGeometry spike(cbp, Polygon({{100 * std::cos(half), 100 * std::sin(half)},
                                            tip,
                                            {100 * std::cos(half), -100 * std::sin(half)}},
                                           false));
    const WorldPoint move = spike.OffsetVector(2, 2);
    EXPECT_NEAR(move.Length(), c.length, 1e-9 * c.length);
    if (c.length > 2) {
      // Along the bisector into the spike, on the inside of the left turn.
      EXPECT_NEAR(move.y, 0, 1e-9 * c.length);
      EXPECT_GT(move.x, 0);
    }
  }
}

TEST_F(TPolyOffsetsTest, MakeOffsetPolygon) {
  const ObjectHandle square = Polygon(kSquare);
  TPolyGeometry source(cbp, square);
  const ObjectHandle inward = source.MakeOffsetPolygon(1, false);
  ASSERT_NE(inward, 0);
  ExpectPoints(Points(inward), {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  EXPECT_TRUE(Shape(inward).closed);
  ExpectPoints(Points(source.MakeOffsetPolygon(-1, true)),
               {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
  // An open path stays open.
  TPolyGeometry path(cbp, Polygon({{0, 0}, {10, 0}, {10, 10}}, false));
  const ObjectHandle beside = path.MakeOffsetPolygon(1, true);
  ExpectPoints(Points(beside), {{0, 1}, {9, 1}, {9, 10}});
  EXPECT_FALSE(Shape(beside).closed);
  // A last vertex that repeats the first is removed from the source.
  const ObjectHandle repeated = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  TPolyGeometry again(cbp, repeated);
  ExpectPoints(Points(again.MakeOffsetPolygon(1, false)), {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
  EXPECT_EQ(Points(repeated).size(), 4u);
  EXPECT_EQ(again.GetCount(), 4);
}

// The offset is drawn like its source.
TEST_F(TPolyOffsetsTest, MakeOffsetPolygonCopiesTheAttributes) {
  const ObjectHandle square = Polygon(kSquare);
  const std::array<bool, 6> flags = {false, true, false, false, false, true};
  Attributes& drawn = host.Model().drawing.Find(square)->attributes;
  drawn.fill = 7;
  drawn.pen = 12;
  drawn.objectClass = 41;
  drawn.flags = flags;
  const ObjectHandle offset = TPolyGeometry(cbp, square).MakeOffsetPolygon(1, true);
  ASSERT_NE(offset, 0);
  const Attributes& copied = host.Model().drawing.Find(offset)->attributes;
  EXPECT_EQ(copied.fill, 7);
  EXPECT_EQ(copied.pen, 12);
  EXPECT_EQ(copied.objectClass, 41);
  EXPECT_EQ(copied.flags, flags);
}

TEST_F(TPolyOffsetsTest, MakeOffsetPolygonMakesNothingWhenItCannot) {
  TPolyGeometry square(cbp, Polygon(kSquare));
  TPolyGeometry refused(cbp, host.Model().drawing.Add(LineObject({0, 0}, {1, 1})));
  const size_t objects = host.Model().drawing.Objects().size();
  EXPECT_EQ(square.MakeOffsetPolygon(0, true), 0);
  EXPECT_EQ(refused.MakeOffsetPolygon(1, true), 0);
  host.Offer(BnSelector::Bn_NewPolygon, false); // a host without Bn_NewPolygon
  EXPECT_EQ(square.MakeOffsetPolygon(1, true), 0);
  EXPECT_EQ(host.Model().drawing.Objects().size(), objects);
}

TEST_F(TPolyOffsetsTest, LoopTrimmingCutsOffTheLoopAtTheCrossing) {
  TPolyGeometry slotted(cbp, Polygon(kSlotted));
  const ObjectHandle loops = slotted.MakeOffsetPolygon(-1.5, false);
  ExpectPoints(Points(loops), {{-1.5, -1.5},
                               {31.5, -1.5},
                               {31.5, 25.5},
                               {14.5, 25.5},
                               {14.5, 11.5},
                               {15.5, 11.5},
                               {15.5, 21.5},
                               {-1.5, 21.5}});
  EXPECT_TRUE(TPolyGeometry(cbp, loops).HasSelfIntersection());
  const ObjectHandle trimmed = slotted.MakeOffsetPolygon(-1.5, true);
  ExpectPoints(
      Points(trimmed),
      {{-1.5, -1.5}, {31.5, -1.5}, {31.5, 25.5}, {14.5, 25.5}, {14.5, 21.5}, {-1.5, 21.5}});
  EXPECT_FALSE(TPolyGeometry(cbp, trimmed).HasSelfIntersection());
}

TEST_F(TPolyOffsetsTest, FindNewEdgeCrossing) {
  const struct {
    std::vector<WorldPoint> points;
    bool found;
    int16_t index;
    WorldPoint at;
  } cases[] = {
      {{{0, 0}, {10, 0}, {10, 5}, {5, -5}}, true, 1, {7.5, 0}},
      {{{0, 0}, {10, 0}, {10, 5}, {5, 1}}, false, 0, {0, 0}},
      // The latest crossed edge is found, the neighbour edge is skipped.
      {{{0, 0}, {10, 0}, {10, 2}, {0, 2}, {0, 4}, {5, 4}, {5, -3}}, true, 3, {5, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points.size());
    const TPolyGeometry poly(cbp, Polygon(c.points, false));
    int16_t index = -1;
    WorldPoint at(0, 0);
    EXPECT_EQ(poly.FindNewEdgeCrossing(&index, &at), c.found);
    EXPECT_EQ(index, c.index);
    if (c.found) {
      EXPECT_PRED2(Near, at, c.at);
    }
  }
  // Three vertices: no edge to test, and 0 for none; two: the index untouched.
  const TPolyGeometry triangle(cbp, Polygon({{0, 0}, {10, 0}, {5, 5}}));
  int16_t index = -1;
  WorldPoint at(0, 0);
  EXPECT_FALSE(triangle.FindNewEdgeCrossing(&index, &at));
  EXPECT_EQ(index, 0);
  index = -1;
  EXPECT_FALSE(TPolyGeometry(cbp, Polygon({{0, 0}, {10, 0}})).FindNewEdgeCrossing(&index, &at));
  EXPECT_EQ(index, -1);
}

TEST_F(TPolyOffsetsTest, OffsetRaysAndOffsetEdgesCross) {
  // A strip 10 by 2: moved inward by more than 1, the ends of a short edge
  // cross over.
  const TPolyGeometry strip(cbp, Polygon({{0, 0}, {10, 0}, {10, 2}, {0, 2}}));
  EXPECT_TRUE(strip.OffsetRaysCross(4, 1.5));
  EXPECT_TRUE(strip.OffsetRaysCross(2, 1.5));
  EXPECT_FALSE(strip.OffsetRaysCross(4, 0.5));
  EXPECT_FALSE(strip.OffsetRaysCross(1, 1.5));
  EXPECT_FALSE(strip.OffsetRaysCross(4, -1.5));
  // The last vertex of an open path has no edge on.
  const TPolyGeometry open(cbp, Polygon({{0, 0}, {10, 0}, {10, 2}, {0, 2}}, false));
  EXPECT_FALSE(open.OffsetRaysCross(4, 1.5));

  const TPolyGeometry slotted(cbp, Polygon(kSlotted));
  WorldPoint at(0, 0);
  EXPECT_TRUE(slotted.OffsetEdgesCross(4, 7, -1.5, &at));
  EXPECT_PRED2(Near, at, WorldPoint(14.5, 21.5));
  EXPECT_FALSE(slotted.OffsetEdgesCross(4, 7, 1.5, &at));
  EXPECT_FALSE(slotted.OffsetEdgesCross(1, 3, -1.5, &at));
  EXPECT_FALSE(slotted.OffsetEdgesCross(0, 7, -1.5, &at));
  EXPECT_FALSE(slotted.OffsetEdgesCross(4, 9, -1.5, &at));
}

TEST_F(TPolyOffsetsTest, EdgeZones) {
  const TPolyGeometry square(cbp, Polygon(kSquare));
  const struct {
    WorldPoint p;
    bool zone1, zone4;
    double distance;
    int16_t index;
  } cases[] =
      {
          {{5, 2}, true, false, 2, 1},    {{5, -3}, true, false, -3, 1},
          {{2, 5}, false, true, 2, 4},    {{-1, 5}, false, true, -1, 4},
          {{9, 2}, false, false, 1, 2}, // beyond the bisector at (10, 0)
          {{-3, -1}, false, true, -3, 4},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(square.InEdgeZone(1, c.p), c.zone1);
    EXPECT_EQ(square.InEdgeZone(4, c.p), c.zone4);
    int16_t index = -1;
    EXPECT_PRED2(CloseTo, square.NearestEdgeInZone(c.p, &index), c.distance);
    EXPECT_EQ(index, c.index);
    EXPECT_PRED2(CloseTo, square.NearestEdgeInZoneDistance(c.p), c.distance);
  }
  // Beyond the ends of an open segment: in no zone.
  const TPolyGeometry segment(cbp, Polygon({{0, 0}, {10, 0}}, false));
  int16_t index = -1;
  EXPECT_EQ(segment.NearestEdgeInZone(WorldPoint(15, 3), &index), kNoDistance);
  EXPECT_EQ(index, -1);
}

TEST_F(TPolyOffsetsTest, HasSelfIntersection) {
  const struct {
    std::vector<WorldPoint> points;
    bool closed, expected;
  } cases[] = {
      {kSquare, true, false},
      {{{0, 0}, {10, 0}, {10, 5}, {5, -5}}, false, true}, // doubles back over edge 1
      {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, true}, // a bow-tie
      {{{0, 0}, {10, 0}, {0, 10}, {10, 10}}, false, false},
      {{{0, 0}, {10, 0}, {0, 10}, {10, 10}}, true, true}, // through the closing edge
      // An edge through vertex 1 meets the first edge there: no crossing.
      {{{0, 0}, {10, 0}, {10, 10}, {-5, -5}}, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TPolyGeometry(cbp, Polygon(c.points, c.closed)).HasSelfIntersection(), c.expected)
        << c.points.size() << (c.closed ? " closed" : " open");
  }
}

TEST_F(TPolyOffsetsTest, CleanOffsetCopy) {
  const TPolyGeometry square(cbp, Polygon(kSquare));
  const struct {
    std::vector<WorldPoint> copy, cleaned;
  } cases[] = {
      // (5, 0.5) lies too near the square; the edge to (6, 4) crosses it.
      {{{-2, -2}, {5, 0.5}, {12, -2}, {12, 12}, {6, 4}, {-2, 12}},
       {{-2, -2}, {12, -2}, {12, 12}, {-2, 12}}},
      // The closing edge crosses: vertex 1 goes.
      {{{12, 5}, {12, 12}, {-2, 12}, {-2, -2}, {5, -2}}, {{12, 12}, {-2, 12}, {-2, -2}, {5, -2}}},
      // The same edge is tested again with its new end: two vertices go.
      {{{-2, -2}, {12, -2}, {12, 5}, {5, 5}, {5, 6}, {12, 6}, {12, 12}, {-2, 12}},
       {{-2, -2}, {12, -2}, {12, 5}, {12, 6}, {12, 12}, {-2, 12}}},
  };
  for (const auto& c : cases) {
    const ObjectHandle copy = Polygon(c.copy);
    square.CleanOffsetCopy(copy, -2);
    ExpectPoints(Points(copy), c.cleaned);
  }
  // An open copy has no closing edge to cross.
  const ObjectHandle open = Polygon({{12, 5}, {12, 12}, {-2, 12}, {-2, -2}, {5, -2}}, false);
  square.CleanOffsetCopy(open, 2);
  EXPECT_EQ(Points(open).size(), 5u);
}

TEST_F(TPolyOffsetsTest, TrimByBand) {
  const TPolyGeometry square(cbp, Polygon(kSquare));
  const std::vector<WorldPoint> points = {{5, 1}, {6, 1.5}, {5, 2.5}, {5, -1}, {15, 1}, {5, -2.5}};
  const ObjectHandle left = Polygon(points);
  square.TrimByBand(left, 3); // the band 0 ... 2 inside edge 1
  ExpectPoints(Points(left), {{5, 2.5}, {5, -1}, {15, 1}, {5, -2.5}});
  const ObjectHandle right = Polygon(points);
  square.TrimByBand(right, -3); // the band 0 ... -2 outside it
  ExpectPoints(Points(right), {{5, 1}, {6, 1.5}, {5, 2.5}, {15, 1}, {5, -2.5}});
}

// Nothing reaches the host for a refused object, and a polygon is not
// cleaned against itself.
TEST_F(TPolyOffsetsTest, RefusedObjectsAndSelfCleaning) {
  const ObjectHandle other = Polygon(kSquare);
  TPolyGeometry refused(cbp, host.Model().drawing.Add(LineObject({0, 0}, {5, 5})));
  host.SetTracing(true);
  WorldPoint at(0, 0);
  int16_t index = -1;
  EXPECT_EQ(refused.OffsetVector(1, 1).x, 0);
  EXPECT_EQ(refused.OffsetVertex(1, 1).x, 0);
  EXPECT_FALSE(refused.FindNewEdgeCrossing(&index, &at));
  EXPECT_FALSE(refused.OffsetRaysCross(1, 1));
  EXPECT_FALSE(refused.OffsetEdgesCross(1, -3, 1, &at));
  EXPECT_FALSE(refused.InEdgeZone(1, at));
  EXPECT_EQ(refused.NearestEdgeInZone(at, &index), kNoDistance);
  EXPECT_FALSE(refused.HasSelfIntersection());
  refused.CleanOffsetCopy(other, 1);
  refused.TrimByBand(other, 1);
  EXPECT_EQ(AllCalls(), 0u);
  host.SetTracing(false);

  TPolyGeometry square(cbp, other);
  square.CleanOffsetCopy(other, 3);
  square.TrimByBand(other, 3);
  EXPECT_EQ(Points(other).size(), 4u);
}

// The picture: each outline with its offsets at 1, 2 and 3 to either side
// (positive in green, negative in red), untrimmed on the left and trimmed on
// the right of each pair.
TEST_F(TPolyOffsetsTest, LeavesAPictureOfOffsets) {
  const std::vector<std::vector<WorldPoint>> outlines = {
      kSlotted,
      // A counter-clockwise star with five points.
      [] {
        std::vector<WorldPoint> star;
        for (int i = 0; i < 10; ++i) {
          const double r = i % 2 == 0 ? 14 : 5;
          const double a = (90 + 36 * i) * kDegreesToRadians;
          star.emplace_back(15 + r * std::cos(a), 12 + r * std::sin(a));
        }
        return star;
      }(),
      // A clockwise comb with three teeth 5 wide and gaps 5 wide.
      {{0, 0},
       {0, 22},
       {5, 22},
       {5, 8},
       {10, 8},
       {10, 22},
       {15, 22},
       {15, 8},
       {20, 8},
       {20, 22},
       {25, 22},
       {25, 0}},
  };
  double y = 0;
  for (const auto& outline : outlines) {
    for (const bool trim : {false, true}) {
      std::vector<WorldPoint> placed;
      placed.reserve(outline.size());
      for (const WorldPoint& p : outline) {
        placed.push_back(p + WorldPoint(trim ? 50 : 0, y));
      }
      const ObjectHandle source = Polygon(placed);
      host.Model().drawing.Find(source)->attributes.weight = 2;
      for (const double d : {1.0, 2.0, 3.0, -1.0, -2.0, -3.0}) {
        TPolyGeometry poly(cbp, source);
        const ObjectHandle offset = poly.MakeOffsetPolygon(d, trim);
        ASSERT_NE(offset, 0);
        host.Model().drawing.Find(offset)->attributes.pen = d > 0 ? 2 : 1;
        if (trim) {
          EXPECT_FALSE(TPolyGeometry(cbp, offset).HasSelfIntersection()) << y << " at " << d;
        }
      }
    }
    y -= 40;
  }
  host.Model().cursor = WorldPoint3(-10, -30, 0); // in the margin, beside the star
  std::ofstream("PolygonOffsets.svg") << SvgPicture(host.Model(), nullptr, nullptr);
}

} // namespace
