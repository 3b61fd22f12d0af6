// tests/geometry/TrimSearchTest.cpp
#include "geometry/TrimSearch.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"
#include "OnCircle.h"
#include "geometry/TArcGeometry.h"

namespace {

// A circle of radius 10 around the origin, cut by vertical lines.
class TrimSearchTest : public testing::Test {
protected:
  void TearDown() override { EXPECT_EQ(drawing.OpenLists(), 0U); }

  // A vertical line through the circle at the given x.
  ObjectHandle Cut(double x) { return drawing.AddLine({x, -20}, {x, 20}); }

  bool AskedAbout(ObjectHandle a, ObjectHandle b) const {
    const auto& asked = drawing.Asked();
    return std::find(asked.begin(), asked.end(), std::make_pair(a, b)) != asked.end();
  }

  FakeDrawing drawing;
  HostEntry cbp = drawing.Entry();
};

TEST_F(TrimSearchTest, AFullCircleIsNarrowedByTheNearestCutsEitherWay) {
  const ObjectHandle circle = drawing.AddArc({0, 0}, 10, 10, 0, 360);
  Cut(5);  // at 60 and 300 degrees
  Cut(-5); // at 120 and 240 degrees
  const TArcGeometry arc(cbp, circle);
  WorldPoint cw(0, 0), ccw(0, 0);
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(10, 90), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, OnCircle(10, 60));
  EXPECT_PRED2(SameCloseTo, ccw, OnCircle(10, 120));
  // Picked low on the left, the piece runs from 240 round to 300.
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(10, 270), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, OnCircle(10, 240));
  EXPECT_PRED2(SameCloseTo, ccw, OnCircle(10, 300));
  // The arc was never asked to meet itself.
  EXPECT_FALSE(AskedAbout(circle, circle));
}

TEST_F(TrimSearchTest, InitialLimitsAreTheWholeArc) {
  TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 360));
  TrimSearch record{};
  arc.InitTrimSearch(OnCircle(10, 90), &record);
  EXPECT_EQ(record.arc, arc.GetHandle());
  EXPECT_PRED2(CloseTo, record.pickAngle, 90.0);
  EXPECT_EQ(record.cwLimit, -360.0);
  EXPECT_EQ(record.ccwLimit, 360.0);
  EXPECT_EQ(record.found, 0);

  // Half a circle, counter-clockwise from the right.
  TArcGeometry half(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 180));
  half.InitTrimSearch(OnCircle(10, 45), &record);
  EXPECT_PRED2(CloseTo, record.cwLimit, -45.0);
  EXPECT_PRED2(CloseTo, record.ccwLimit, 135.0);
  EXPECT_PRED2(SameCloseTo, record.cwPoint, OnCircle(10, 0));
  EXPECT_PRED2(SameCloseTo, record.ccwPoint, OnCircle(10, 180));

  // The same half run clockwise from the left: its end is the right.
  half.SetAngles(180, -180);
  half.InitTrimSearch(OnCircle(10, 45), &record);
  EXPECT_PRED2(CloseTo, record.pickAngle, -135.0);
  EXPECT_PRED2(CloseTo, record.cwLimit, -45.0);
  EXPECT_PRED2(CloseTo, record.ccwLimit, 135.0);
  EXPECT_PRED2(SameCloseTo, record.cwPoint, OnCircle(10, 0));
  EXPECT_PRED2(SameCloseTo, record.ccwPoint, OnCircle(10, 180));
}

TEST_F(TrimSearchTest, CutsNearTheEndsAndOffTheArcDoNotBound) {
  const ObjectHandle half = drawing.AddArc({0, 0}, 10, 10, 0, 180);
  Cut(9.9);  // within 2 units of the start
  Cut(-9.9); // and of the end
  const TArcGeometry arc(cbp, half);
  WorldPoint cw(0, 0), ccw(0, 0);
  // Both lines returned lists: found, yet the piece is the whole arc.
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(10, 90), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, arc.StartPoint());
  EXPECT_PRED2(SameCloseTo, ccw, arc.EndPoint());
  // The cuts of a line below the arc lie beyond its ends either way round.
  drawing.At(Cut(5)).vertices = {{5, -20}, {5, -1}};
  drawing.AddLine({-20, -5}, {20, -5});
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(10, 90), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, arc.StartPoint());
  EXPECT_PRED2(SameCloseTo, ccw, arc.EndPoint());
  // A cut inside does.
  Cut(0);
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(10, 45), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, arc.StartPoint());
  EXPECT_PRED2(SameCloseTo, ccw, WorldPoint(0, 10));
}

// A cut that the host puts a few tenths outside a large circle bounds the
// piece at its own angle, not at the start point's.
TEST_F(TrimSearchTest, ACutJustOutsideTheCircleBoundsAtItsAngle) {
  const ObjectHandle circle = drawing.AddArc({0, 0}, 1000, 1000, 0, 360);
  const WorldPoint top(0, 1000.3);
  drawing.Script(circle, Cut(0), {top});
  drawing.Script(circle, Cut(-1000), {OnCircle(1000, 180)});
  const TArcGeometry arc(cbp, circle);
  WorldPoint cw(0, 0), ccw(0, 0);
  EXPECT_TRUE(arc.FindTrimPoints(OnCircle(1000, 45), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, OnCircle(1000, 180));
  EXPECT_PRED2(SameCloseTo, ccw, top);
}

TEST_F(TrimSearchTest, NothingElseInTheDrawing) {
  const TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 180));
  WorldPoint cw(0, 0), ccw(0, 0);
  EXPECT_FALSE(arc.FindTrimPoints(OnCircle(10, 90), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, cw, arc.StartPoint());
  EXPECT_PRED2(SameCloseTo, ccw, arc.EndPoint());
  // A host without the iteration routine leaves the whole arc.
  Cut(0);
  drawing.Host().Serve<34>(nullptr);
  EXPECT_FALSE(arc.FindTrimPoints(OnCircle(10, 45), &cw, &ccw));
  EXPECT_PRED2(SameCloseTo, ccw, arc.EndPoint());
}

TEST_F(TrimSearchTest, VisitingTheArcItselfChangesNothing) {
  const ObjectHandle circle = drawing.AddArc({0, 0}, 10, 10, 0, 360);
  const TArcGeometry arc(cbp, circle);
  TrimSearch record{};
  arc.InitTrimSearch(OnCircle(10, 90), &record);
  const TrimSearch before = record;
  TrimSearchVisit(circle, cbp, &record);
  EXPECT_EQ(record.found, 0);
  EXPECT_EQ(record.cwLimit, before.cwLimit);
  EXPECT_EQ(record.ccwLimit, before.ccwLimit);
  EXPECT_TRUE(drawing.Asked().empty());
}

} // namespace
