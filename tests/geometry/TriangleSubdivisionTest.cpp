// tests/geometry/TriangleSubdivisionTest.cpp
//
// The subdivisions against hostsim's drawing: how many lines each level
// makes or draws, where they lie, what the leaves give, and that no start
// depth or limit makes the recursion run away. The picture test leaves
// TriangleSubdivisions.svg in the working directory.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostsimDocument.h"
#include "geometry/TriangleSubdivision.h"
#include "hostsim/model/RoutineThunk.h"
#include "hostsim/report/SvgPicture.h"

namespace {

constexpr int32_t kMinDepth = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxDepth = std::numeric_limits<int32_t>::max();

const WorldPoint kA(0, 0), kB(1, 0), kC(0, 1);

double Length(const LineShape& line) {
  return (line.to - line.from).Length();
}

bool SameLine(const LineShape& line, WorldPoint from, WorldPoint to) {
  return line.from.x == from.x && line.from.y == from.y && line.to.x == to.x && line.to.y == to.y;
}

// Inside the triangle kA kB kC or on its outline.
bool InUnitTriangle(WorldPoint p) {
  return p.x >= 0 && p.y >= 0 && p.x + p.y <= 1;
}

using TriangleSubdivision = HostsimDocument;

// Each level keeps two triangles of an eighth of the area each: the leaves
// sum to the area over 4 to the power of the levels below the start.
TEST_F(TriangleSubdivision, MidlinesSumTheLeafAreas) {
  const struct {
    int32_t depth;
    size_t lines;
    double areaFactor;
  } cases[] = {{3, 1, 1},
               {4, 1, 1},
               {2, 3, 0.25},
               {1, 7, 1.0 / 16},
               {0, 15, 1.0 / 64},
               {-1, 31, 1.0 / 256},
               {-7, 2047, std::ldexp(1.0, -20)},
               // At most 16 levels below the start.
               {-13, 131071, std::ldexp(1.0, -32)},
               {kMinDepth, 131071, std::ldexp(1.0, -32)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    host.Model().feedback.clear();
    const double area = 0.5 * c.areaFactor;
    EXPECT_NEAR(SubdivideAndDrawMidlines(cbp, kA, kB, kC, c.depth), -area, 1e-12 * area);
    EXPECT_NEAR(SubdivideAndDrawMidlines(cbp, kA, kC, kB, c.depth), area, 1e-12 * area);
    ASSERT_EQ(host.Model().feedback.size(), 2 * c.lines);
    // The first line joins the midpoints of AB and BC.
    EXPECT_EQ(host.Model().feedback[0].from.x, 0.5);
    EXPECT_EQ(host.Model().feedback[0].from.y, 0.0);
    EXPECT_EQ(host.Model().feedback[0].to.x, 0.5);
    EXPECT_EQ(host.Model().feedback[0].to.y, 0.5);
    for (const FeedbackLine& line : host.Model().feedback) {
      EXPECT_TRUE(InUnitTriangle(line.from) && InUnitTriangle(line.to));
    }
  }
  EXPECT_TRUE(Objects().empty());
}

// Every level makes the three sides of each triangle; the four children
// have half the parent's perimeter each.
TEST_F(TriangleSubdivision, IntoLinesMakesEveryLevelsSides) {
  const WorldPoint a(0, 0), b(8, 0), c(0, 6); // perimeter 24
  const struct {
    int32_t depth;
    double leaves;
    size_t lines;
    double totalLength;
  } cases[] = {{5, 1, 3, 24},
               {6, 1, 3, 24},
               {4, 4, 15, 3 * 24},
               {3, 16, 63, 7 * 24},
               {0, 1024, 4095, 63 * 24},
               {-1, 4096, 16383, 127 * 24}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.depth);
    const size_t before = Lines().size();
    EXPECT_EQ(SubdivideIntoLines(cbp, a, b, c, WorldPoint(3, 3), 2.5, k.depth), k.leaves);
    const std::vector<LineShape> lines = Lines();
    ASSERT_EQ(lines.size() - before, k.lines);
    EXPECT_TRUE(SameLine(lines[before], a, b));
    EXPECT_TRUE(SameLine(lines[before + 1], c, b));
    EXPECT_TRUE(SameLine(lines[before + 2], a, c));
    double total = 0;
    for (size_t i = before; i < lines.size(); ++i) {
      total += Length(lines[i]);
    }
    EXPECT_NEAR(total, k.totalLength, 1e-9 * k.totalLength);
  }
  for (const DrawingObject& object : Objects()) {
    EXPECT_EQ(object.refreshes, 1);
  }
}

// A host without Bn_NewLine gives handle 0, which is not refreshed.
TEST_F(TriangleSubdivision, LinesTheHostDoesNotMakeAreNotRefreshed) {
  host.Offer(BnSelector::Bn_NewLine, false);
  host.SetTracing(true);
  EXPECT_EQ(SubdivideIntoLines(cbp, kA, kB, kC, kA, 0, 4), 4);
  SplitIntoLines(cbp, kA, kB, kC, 0, 2);
  EXPECT_TRUE(Objects().empty());
  // 15 lines, then 7 triangles of 3 lines, asked for and never refreshed.
  EXPECT_EQ(CalledRoutines(), std::vector<std::string>(15 + 21, "Bn_NewLine: not offered"));
  // Without any host, nothing is reached.
  EXPECT_EQ(SubdivideIntoLines(nullptr, kA, kB, kC, kA, 0, 4), 4);
}

TEST_F(TriangleSubdivision, SplitIntoLinesMakesThreeLinesPerTriangle) {
  const WorldPoint a(0, 0), b(4, 0), c(0, 4);
  SplitIntoLines(cbp, a, b, c, 2, 2);
  std::vector<LineShape> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // m1 = (2, 0), m2 = (2, 2), m3 = (2, 1).
  EXPECT_TRUE(SameLine(lines[0], WorldPoint(2, 0), WorldPoint(2, 2)));
  EXPECT_TRUE(SameLine(lines[1], a, WorldPoint(2, 1)));
  EXPECT_TRUE(SameLine(lines[2], WorldPoint(2, 1), c));

  const struct {
    int32_t depth;
    int32_t limit;
    size_t triangles;
  } cases[] = {{7, 3, 1}, {0, 1, 3}, {1, 4, 15}, {-3, 0, 15}, {0, 6, 127}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.depth << " to " << k.limit);
    const size_t before = Lines().size();
    SplitIntoLines(cbp, a, b, c, k.depth, k.limit);
    EXPECT_EQ(Lines().size() - before, 3 * k.triangles);
  }
  for (const DrawingObject& object : Objects()) {
    EXPECT_EQ(object.refreshes, 1);
  }
}

// A Bn_NewLine that counts its calls and makes nothing.
size_t gNewLineCalls = 0;
ObjectHandle CountedNewLine(Host&, const WorldPoint*, const WorldPoint*) {
  ++gNewLineCalls;
  return 0;
}

// However far apart the start depth and the limit, the recursion goes at
// most 65,536 leaves deep.
TEST_F(TriangleSubdivision, SplitsGoAtMostSixteenLevelsDown) {
  const size_t leaves = size_t{1} << kMaxSplitLevels;
  SplitAndDrawLeaves(cbp, kA, kB, kC, kMinDepth, kMaxDepth);
  EXPECT_EQ(host.Model().feedback.size(), leaves);
  host.Model().feedback.clear();
  SplitAndDrawLeaves(cbp, kA, kB, kC, 0, 100);
  EXPECT_EQ(host.Model().feedback.size(), leaves);

  // Counted, not made: hundreds of thousands of objects would only be slow.
  ServeRoutine<BnSelector::Bn_NewLine, CountedNewLine>(host);
  SplitIntoLines(cbp, kA, kB, kC, -5, kMaxDepth);
  EXPECT_EQ(gNewLineCalls, 3 * (2 * leaves - 1));
  // SubdivideIntoLines quarters its triangles: at most 8 levels down, for as
  // many leaves.
  for (const int32_t depth : {-3, -4, kMinDepth}) {
    SCOPED_TRACE(depth);
    gNewLineCalls = 0;
    EXPECT_EQ(SubdivideIntoLines(cbp, kA, kB, kC, kA, 0, depth), static_cast<double>(leaves));
    EXPECT_EQ(gNewLineCalls, 4 * leaves - 1);
  }

  // The chains of leaves toward A and toward C end there.
  EXPECT_TRUE(SplitAndTestPoint(cbp, kA, kB, kC, kA, 0, kMaxDepth));
  EXPECT_TRUE(SplitAndTestPoint(cbp, kA, kB, kC, kC, kMinDepth, kMaxDepth));
  EXPECT_FALSE(SplitAndTestPoint(cbp, kA, kB, kC, WorldPoint(0.1, 0.5), 0, kMaxDepth));
}

TEST_F(TriangleSubdivision, SplitAndDrawLeavesDrawsOneLinePerLeaf) {
  const struct {
    int32_t depth;
    int32_t limit;
    size_t leaves;
  } cases[] = {{3, 3, 1}, {9, 2, 1}, {0, 1, 2}, {2, 5, 8}, {-2, 2, 16}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.depth << " to " << k.limit);
    host.Model().feedback.clear();
    SplitAndDrawLeaves(cbp, kA, kB, kC, k.depth, k.limit);
    EXPECT_EQ(host.Model().feedback.size(), k.leaves);
    for (const FeedbackLine& line : host.Model().feedback) {
      EXPECT_TRUE(InUnitTriangle(line.from) && InUnitTriangle(line.to));
    }
  }
  // A leaf at once: the line between the midpoints of AB and BC.
  ASSERT_EQ(host.Model().feedback.size(), 16u);
  host.Model().feedback.clear();
  SplitAndDrawLeaves(cbp, kA, kB, kC, 0, 0);
  ASSERT_EQ(host.Model().feedback.size(), 1u);
  EXPECT_EQ(host.Model().feedback[0].from.x, 0.5);
  EXPECT_EQ(host.Model().feedback[0].to.y, 0.5);
  EXPECT_TRUE(Objects().empty());
}

// A = (0, 0), B = (2, 0), C = (0, 2): one level down the leaves are
// (0, 0) (1, 0) (1, 0.5) and (1, 0.5) (1, 1) (0, 2).
TEST_F(TriangleSubdivision, SplitAndTestPointTestsTheLeaves) {
  const WorldPoint a(0, 0), b(2, 0), c(0, 2);
  const struct {
    WorldPoint p;
    int32_t limit;
    bool found;
  } cases[] = {
      {WorldPoint(2.0 / 3, 1.0 / 6), 1, true}, // inside the first leaf
      {WorldPoint(2.0 / 3, 7.0 / 6), 1, true}, // inside the second leaf
      {WorldPoint(1, 0.25), 1, true},          // on a side of the first leaf
      {WorldPoint(0.1, 1), 1, false},          // inside ABC, between the leaves
      {WorldPoint(0.1, 1), 0, true},           // ABC itself is the leaf
      {WorldPoint(1.5, 1.5), 0, false},        // outside ABC
      {WorldPoint(-1, 3), 0, true},            // on line BC beyond C
      {WorldPoint(1, 1), 0, true},             // on side BC
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p.x << ", " << k.p.y << " to " << k.limit);
    EXPECT_EQ(SplitAndTestPoint(cbp, a, b, c, k.p, 0, k.limit), k.found);
  }
}

// The inside and the outline pass, and so does the whole line through the
// second and third corners, where their offset is 0.
TEST(SideProductTest, AcceptsTheTriangleAndTheLineThroughItsLastTwoCorners) {
  const WorldPoint a(0, 0), b(4, 0), c(0, 4);
  const struct {
    WorldPoint p;
    bool abc, acb, bca; // the corners passed in these orders
  } cases[] = {
      {WorldPoint(1, 1), true, true, true},
      {WorldPoint(2, 0), true, true, true},
      {WorldPoint(2, 2), true, true, true},
      {WorldPoint(0, 3), true, true, true},
      {a, true, true, true},
      {b, true, true, true},
      {c, true, true, true},
      {WorldPoint(3, 3), false, false, false},
      {WorldPoint(-1, 1), false, false, false},
      {WorldPoint(1, -1), false, false, false},
      {WorldPoint(-1, 5), true, true, false},  // line BC beyond C
      {WorldPoint(5, -1), true, true, false},  // line BC beyond B
      {WorldPoint(6, 0), false, false, false}, // line AB beyond B
      {WorldPoint(0, -2), false, false, true}, // line CA beyond A
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p.x << ", " << k.p.y);
    EXPECT_EQ(SideProductTest(k.p, a, b, c), k.abc);
    EXPECT_EQ(SideProductTest(k.p, a, c, b), k.acb); // clockwise
    EXPECT_EQ(SideProductTest(k.p, b, c, a), k.bca);
  }
}

// Without area every offset of a point on its line is 0: the whole line
// passes, and nothing off it.
TEST(SideProductTest, ATriangleWithoutAreaHoldsItsWholeLine) {
  const WorldPoint a(0, 0), b(1, 1), c(2, 2);
  EXPECT_TRUE(SideProductTest(WorldPoint(1.5, 1.5), a, b, c));
  EXPECT_TRUE(SideProductTest(WorldPoint(3, 3), a, b, c));
  EXPECT_TRUE(SideProductTest(WorldPoint(-1, -1), a, b, c));
  EXPECT_FALSE(SideProductTest(WorldPoint(0, 1), a, b, c));
  // Three equal corners have no sides: every offset is 0.
  const WorldPoint point(1, 1);
  EXPECT_TRUE(SideProductTest(point, point, point, point));
  EXPECT_TRUE(SideProductTest(WorldPoint(5, 0), point, point, point));
}

// A picture to look at: the lines of SubdivideIntoLines, SplitIntoLines
// and the leaves that SplitAndDrawLeaves draws.
TEST_F(TriangleSubdivision, LeavesAPicture) {
  SubdivideIntoLines(cbp, WorldPoint(0, 0), WorldPoint(160, 0), WorldPoint(80, 140), kA, 0, 3);
  SplitIntoLines(cbp, WorldPoint(200, 0), WorldPoint(360, 0), WorldPoint(200, 140), 0, 4);
  SplitAndDrawLeaves(cbp, WorldPoint(400, 0), WorldPoint(560, 0), WorldPoint(400, 140), 0, 4);
  EXPECT_EQ(Lines().size(), 63u + 3 * 31);
  EXPECT_EQ(host.Model().feedback.size(), 16u);
  std::ofstream("TriangleSubdivisions.svg") << SvgPicture(host.Model(), nullptr, nullptr);
}

} // namespace
