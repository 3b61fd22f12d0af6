// tests/geometry/TPolyOffsetsTest.cpp
//
// Mitre offsets, crossing tests and the cleaning of a second polygon, against
// hostsim's document. The picture test leaves PolygonOffsets.svg in the
// working directory: polygons with their offsets at several distances, left
// without and right with loop trimming.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "HostPolygons.h"
#include "ScanTrimmedOffset.h"
#include "geometry/TPolyGeometry.h"
#include "host/BnRoutine.h"
#include "hostsim/model/Intersections.h"
#include "hostsim/model/RoutineThunk.h"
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
// however far that is; only a spike folded back entirely (a below 0.081
// degrees) moves along the leaving edge's normal.
TEST_F(TPolyOffsetsTest, TheMitreOfASharpSpikeReachesOutToTheFoldGuard) {
  const double cases[] = {90, 30, 5, 1.2, 1.1, 0.2, 0.09, 0.07};
  for (const double degrees : cases) {
    SCOPED_TRACE(degrees);
    const double half = degrees / 2 * kDegreesToRadians;
    const bool folded = degrees < 0.081;
    const double length = folded ? 2 : 2 / std::sin(half); // of the tip's move, for d = 2
    const WorldPoint tip(0, 0);
    const TPolyGeometry spike(cbp, Polygon({{100 * std::cos(half), 100 * std::sin(half)},
                                            tip,
                                            {100 * std::cos(half), -100 * std::sin(half)}},
                                           false));
    const WorldPoint move = spike.OffsetVector(2, 2);
    EXPECT_NEAR(move.Length(), length, 1e-9 * length);
    if (!folded) {
      // Along the bisector into the spike, on the inside of the left turn.
      EXPECT_NEAR(move.y, 0, 1e-9 * length);
      EXPECT_GT(move.x, 0);
    }
  }
  // A spike 0.57 degrees wide: its tip moves 200 distances.
  const TPolyGeometry narrow(cbp, Polygon({{0, 0}, {10, 0}, {0, 0.1}}, false));
  EXPECT_NEAR(narrow.OffsetVector(2, 1).Length(), 200.0075, 1e-4);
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

// Each vertex of the offset is read from the host once, and the two that a
// cut moves once more, instead of every older vertex at every new one.
TEST_F(TPolyOffsetsTest, LoopTrimmingReadsEachOffsetVertexOnce) {
  // A comb whose teeth, 1 wide, pass each other when offset outward by 1.
  std::vector<WorldPoint> comb = {{0, 0}};
  for (int tooth = 0; tooth < 20; ++tooth) {
    comb.insert(comb.end(), {{2.0 * tooth, 10}, {2.0 * tooth + 1, 10}, {2.0 * tooth + 1, 1}});
  }
  comb.emplace_back(40, 0);
  TPolyGeometry source(cbp, Polygon(comb));
  host.SetTracing(true);
  const ObjectHandle offset = source.MakeOffsetPolygon(-1, true);
  size_t reads = 0;
  size_t cuts = 0;
  const std::string ofOffset = "(" + std::to_string(offset) + ",";
  for (const TraceCall& call : host.TakeTrace()) {
    reads += call.text.starts_with("Bn_GetVertex" + ofOffset) ? 1 : 0;
    cuts += call.text.starts_with("Bn_InsertVertex" + ofOffset) ? 1 : 0;
  }
  // Each appended vertex, and after a cut the crossing and the newest vertex
  // (unless the last vertex made the cut).
  EXPECT_GT(cuts, 10u);
  EXPECT_GE(reads, comb.size() + 2 * (cuts - 1));
  EXPECT_LE(reads, comb.size() + 2 * cuts);
  EXPECT_FALSE(TPolyGeometry(cbp, offset).HasSelfIntersection());
}

// One crossing query as the host received it, with its answer.
struct CrossingQuery {
  WorldPoint a1, a2, b1, b2;
  bool meet;
  WorldPoint at;
};
std::vector<CrossingQuery> gQueries;

// hostsim's Bn_SegmentIntersection, with every query recorded.
void RecordedCrossing(Host&, const WorldPoint* a1, const WorldPoint* a2, const WorldPoint* b1,
                      const WorldPoint* b2, BnBool* parallel, BnBool* meet, WorldPoint* at) {
  const SegmentCrossing crossing = CrossSegments(*a1, *a2, *b1, *b2);
  *parallel = crossing.parallel ? 1 : 0;
  *meet = crossing.meet ? 1 : 0;
  if (crossing.at) {
    *at = *crossing.at;
  }
  gQueries.push_back({*a1, *a2, *b1, *b2, crossing.meet, *at});
}

bool SameBits(WorldPoint a, WorldPoint b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

bool SameQuery(const CrossingQuery& a, const CrossingQuery& b) {
  return SameBits(a.a1, b.a1) && SameBits(a.a2, b.a2) && SameBits(a.b1, b.b1) &&
         SameBits(a.b2, b.b2) && a.meet == b.meet && SameBits(a.at, b.at);
}

// An outline to offset, and the distance.
struct OffsetCase {
  std::vector<WorldPoint> points;
  bool closed;
  double d;
};

// Random outlines of 4 to 80 vertices, open and closed, offset far enough
// to loop: noisy circles, random walks, points strewn over a square, and
// walks along the axes with whole steps and distances (whose offset edges'
// boxes touch exactly).
std::vector<OffsetCase> RandomOffsetCases(uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  const auto uniform = [&random](double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(random() >> 11) * 0x1.0p-53);
  };
  const auto below = [&random](uint64_t n) { return static_cast<int>(random() % n); };
  std::vector<OffsetCase> cases;
  for (int c = 0; c < count; ++c) {
    OffsetCase k{{}, below(2) == 0, 0};
    const int n = 4 + below(77);
    const double sign = below(2) == 0 ? 1 : -1;
    switch (c % 4) {
    case 0: {
      const double noise = uniform(0, 30);
      for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 50 + uniform(-noise, noise);
        k.points.emplace_back(r * std::cos(a), r * std::sin(a));
      }
      k.d = sign * uniform(0.5, 15);
      break;
    }
    case 1: {
      WorldPoint at(0, 0);
      double heading = 0;
      for (int i = 0; i < n; ++i) {
        k.points.push_back(at);
        heading += uniform(-2.5, 2.5);
        at = at + UnitFromRadians(heading) * uniform(1, 20);
      }
      k.d = sign * uniform(0.5, 10);
      break;
    }
    case 2:
      for (int i = 0; i < n; ++i) {
        k.points.emplace_back(uniform(0, 100), uniform(0, 100));
      }
      k.d = sign * uniform(0.5, 20);
      break;
    default: {
      const WorldPoint steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      WorldPoint at(0, 0);
      int heading = 0;
      for (int i = 0; i < n; ++i) {
        k.points.push_back(at);
        heading = (heading + 1 + 2 * below(2)) % 4; // a quarter turn left or right
        at = at + steps[heading] * (1 + below(10));
      }
      k.d = sign * (1 + below(4));
      break;
    }
    }
    cases.push_back(std::move(k));
  }
  return cases;
}

// The index of the trimmed offset finds the crossings of the plain scan:
// the same crossing queries in the same order, and the same vertices to the
// bit, also with a host that does not delete or insert vertices.
TEST_F(TPolyOffsetsTest, TrimmedOffsetsMatchThePlainScan) {
  ServeRoutine<BnSelector::Bn_SegmentIntersection, RecordedCrossing>(host);
  const struct {
    const char* name;
    uint32_t missing; // the routine withheld, 0 for none
    int outlines;
  } hosts[] = {{"every routine", 0, 400}, {"no deletion", 89, 100}, {"no insertion", 25, 100}};
  for (const auto& h : hosts) {
    SCOPED_TRACE(h.name);
    if (h.missing != 0) {
      host.Offer(h.missing, false);
    }
    int looped = 0; // outlines with a cut
    const std::vector<OffsetCase> cases = RandomOffsetCases(h.missing, h.outlines);
    for (size_t c = 0; c < cases.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "outline " << c);
      const OffsetCase& k = cases[c];
      TPolyGeometry indexed(cbp, Polygon(k.points, k.closed));
      TPolyGeometry scanned(cbp, Polygon(k.points, k.closed));
      gQueries.clear();
      const ObjectHandle fast = indexed.MakeOffsetPolygon(k.d, true);
      const std::vector<CrossingQuery> fastQueries = std::move(gQueries);
      gQueries.clear();
      const ObjectHandle slow = ScanTrimmedOffset(cbp, scanned, k.d);
      ASSERT_NE(fast, 0);
      ASSERT_NE(slow, 0);
      ASSERT_EQ(fastQueries.size(), gQueries.size());
      bool cut = false;
      for (size_t q = 0; q < gQueries.size(); ++q) {
        ASSERT_TRUE(SameQuery(fastQueries[q], gQueries[q])) << "query " << q;
        cut = cut || gQueries[q].meet;
      }
      looped += cut ? 1 : 0;
      const std::vector<WorldPoint> fastPoints = Points(fast);
      const std::vector<WorldPoint> slowPoints = Points(slow);
      ASSERT_EQ(fastPoints.size(), slowPoints.size());
      for (size_t v = 0; v < slowPoints.size(); ++v) {
        ASSERT_TRUE(SameBits(fastPoints[v], slowPoints[v])) << "vertex " << v + 1;
      }
      EXPECT_EQ(Shape(fast).closed, k.closed);
    }
    EXPECT_GT(looped, h.outlines / 2);
    if (h.missing != 0) {
      host.Offer(h.missing, true);
    }
  }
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

// A host without the deletion routine changes nothing, and the trim moves
// on. (Should it test the same vertex again and again, the hook gives the
// routine back after a while, and the vertices it then deletes fail the
// test.)
TEST_F(TPolyOffsetsTest, TrimByBandEndsWhenTheHostDeletesNothing) {
  const TPolyGeometry square(cbp, Polygon(kSquare));
  const std::vector<WorldPoint> points = {{5, 1}, {6, 1.5}, {5, 2.5}, {5, -1}};
  const ObjectHandle other = Polygon(points);
  host.Offer(BnSelector::Bn_DeleteVertex, false);
  const uint64_t bound = host.ServedCalls() + 10000;
  host.SetCallHook([this, bound](uint32_t) {
    if (host.ServedCalls() > bound) {
      host.Offer(BnSelector::Bn_DeleteVertex, true);
    }
  });
  square.TrimByBand(other, 3);
  host.SetCallHook({});
  EXPECT_LT(host.ServedCalls(), bound);
  ExpectPoints(Points(other), points);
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
