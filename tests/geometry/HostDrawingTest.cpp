// tests/geometry/HostDrawingTest.cpp
//
// The geometry library against hostsim's document: real intersections,
// conversions to polygons and handle tracking. The test of the trim leaves a
// picture, ArcSplitAndTrim.svg in the working directory, of the circle cut
// by the other objects with the piece around the pick point removed.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "OnCircle.h"
#include "geometry/PointOnObject.h"
#include "geometry/TArcGeometry.h"
#include "host/BnGlue.h"
#include "hostsim/model/Host.h"
#include "hostsim/report/SvgPicture.h"

namespace {

class HostDrawingTest : public testing::Test {
protected:
  ObjectHandle Add(DrawingObject object) { return host.Model().drawing.Add(std::move(object)); }
  const ArcShape& Arc(ObjectHandle handle) {
    return std::get<ArcShape>(host.Model().drawing.Find(handle)->shape);
  }
  void TearDown() override { EXPECT_TRUE(host.Handles().Live().empty()); }

  Host host;
  HostEntry cbp = host.Entry();
};

TEST_F(HostDrawingTest, TrimsAFullCircleBetweenTheNearestCuts) {
  const ObjectHandle circle = Add(ArcObject({0, 0}, 10, 10, 0, 360));
  Add(LineObject({5, -20}, {5, 20})); // cuts at 60 and 300 degrees
  // A triangle whose edge x = -5 cuts at 120 and 240 degrees.
  Add(PolygonObject({{{-5, -20}, 0, 0}, {{-5, 20}, 0, 0}, {{-30, 0}, 0, 0}}, true));
  Add(OvalObject({20, 20}, {30, 25})); // far away
  const TArcGeometry arc(cbp, circle);
  WorldPoint cw(0, 0), ccw(0, 0);
  ASSERT_TRUE(arc.FindTrimPoints(OnCircle(10, 200), &cw, &ccw));
  EXPECT_NEAR(cw.x, -5, 1e-9);
  EXPECT_NEAR(cw.y, 10 * std::sin(120 * kDegreesToRadians), 1e-9);
  EXPECT_NEAR(ccw.x, -5, 1e-9);
  EXPECT_NEAR(ccw.y, -10 * std::sin(120 * kDegreesToRadians), 1e-9);

  // Split at the two cuts and remove the piece around the pick point.
  ObjectHandle first = 0, second = 0, third = 0;
  ASSERT_TRUE(arc.SplitAt(cw, ccw, &first, &second, &third));
  EXPECT_EQ(third, 0);
  EXPECT_NEAR(Arc(second).startAngle, 120, 1e-9);
  EXPECT_NEAR(Arc(second).sweepAngle, 120, 1e-9);
  EXPECT_NEAR(Arc(first).startAngle, 240, 1e-9);
  EXPECT_NEAR(Arc(first).sweepAngle, 240, 1e-9);
  Bn_DeleteObject(cbp, circle, 1);
  Bn_DeleteObject(cbp, second, 1);
  std::ofstream("ArcSplitAndTrim.svg") << SvgPicture(host.Model(), nullptr, nullptr);
}

TEST_F(HostDrawingTest, ExtendsAnArcToALine) {
  const ObjectHandle quarter = Add(ArcObject({0, 0}, 10, 10, 0, 90));
  const ObjectHandle line = Add(LineObject({-5, -20}, {-5, 20}));
  TArcGeometry arc(cbp, quarter);
  const double ccw = arc.ExtensionAngleTo(cbp, line, true);
  EXPECT_NEAR(ccw, 120, 1e-9);
  EXPECT_NEAR(arc.ExtensionAngleTo(cbp, line, false), -120, 1e-9);
  arc.ExtendBy(ccw);
  EXPECT_NEAR(Arc(quarter).sweepAngle, 120, 1e-9);
  EXPECT_NEAR(arc.EndPoint().x, -5, 1e-9);
  EXPECT_EQ(host.Model().drawing.Find(quarter)->refreshes, 1);
  // The end now lies on the line: the next hit on is the other crossing.
  const WorldPoint next = arc.NearestHitToward(cbp, line, true);
  EXPECT_NEAR(next.x, -5, 1e-9);
  EXPECT_NEAR(next.y, -10 * std::sin(120 * kDegreesToRadians), 1e-9);
}

TEST_F(HostDrawingTest, EveryIntersectionLiesOnBothObjects) {
  const ObjectHandle arc = Add(ArcObject({1, 2}, 12, 7, 20, 250));
  const ObjectHandle others[] = {
      Add(LineObject({-20, 3}, {20, 5})),
      Add(PolygonObject({{{-8, -9}, 0, 0}, {{9, -1}, 0, 0}, {{3, 12}, 0, 0}}, true)),
      Add(RectangleObject({-6, -3}, {8, 14})),
      Add(OvalObject({-15, -1}, {5, 4})),
      Add(RoundedRectangleObject({-4, -8}, {16, 6}, 3)),
  };
  for (const ObjectHandle other : others) {
    SCOPED_TRACE(other);
    const size_t objects = host.Model().drawing.Objects().size();
    MemHandle list = Bn_Intersections(cbp, arc, other, 1);
    ASSERT_NE(list, nullptr);
    int32_t size = 0;
    Bn_HandleSize(cbp, list, &size);
    LockHandle(cbp, list);
    const auto* points = static_cast<const WorldPoint*>(*list);
    for (int32_t i = 0; i < size / 16; ++i) {
      EXPECT_TRUE(PointOnObject(cbp, arc, points[i])) << points[i].x << ", " << points[i].y;
      EXPECT_TRUE(PointOnObject(cbp, other, points[i])) << points[i].x << ", " << points[i].y;
    }
    UnlockHandle(cbp, list);
    Bn_DisposeHandle(cbp, list);
    // The temporary outlines were deleted again.
    EXPECT_EQ(host.Model().drawing.Objects().size(), objects);
  }
}

} // namespace
