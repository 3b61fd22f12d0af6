// tests/geometry/TArcGeometryTest.cpp
#include "geometry/TArcGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"
#include "OnCircle.h"

namespace {

class TArcGeometryTest : public testing::Test {
protected:
  FakeDrawing drawing;
  HostEntry cbp = drawing.Entry();
};

TEST_F(TArcGeometryTest, NegativeSweepIsTurnedRoundAndWrittenBack) {
  const ObjectHandle h = drawing.AddArc({0, 0}, 10, 10, 30, -90);
  const TArcGeometry arc(cbp, h);
  EXPECT_EQ(arc.GetStartAngle(), -60.0);
  EXPECT_EQ(arc.GetSweepAngle(), 90.0);
  EXPECT_EQ(drawing.At(h).start, -60.0);
  EXPECT_EQ(drawing.At(h).sweep, 90.0);
  EXPECT_PRED2(SameCloseTo, arc.StartPoint(), OnCircle(10, -60));
  EXPECT_PRED2(SameCloseTo, arc.EndPoint(), OnCircle(10, 30));
}

TEST_F(TArcGeometryTest, ZeroSweepAndHandleZeroAreKept) {
  const ObjectHandle h = drawing.AddArc({0, 0}, 10, 10, 30, 0);
  const TArcGeometry arc(cbp, h);
  EXPECT_EQ(arc.GetSweepAngle(), 0.0);
  double ccw = 0, cw = 0;
  EXPECT_TRUE(arc.AnglesOfPoint(arc.StartPoint(), &ccw, &cw));
  // A whole turn either way round, also for a sweep of 0.
  EXPECT_EQ(ccw, 360.0);
  EXPECT_EQ(cw, -360.0);

  // Handle 0: the fields are normalised, the host is not written.
  TArcGeometry none(cbp, 0);
  EXPECT_EQ(none.GetHandle(), 0);
  none.SetAngles(10, 20);
  EXPECT_EQ(none.GetSweepAngle(), 0.0);
  EXPECT_PRED2(SameCloseTo, none.EndToward(false), none.EndPoint());
}

TEST_F(TArcGeometryTest, BoundsAreTheFullEllipse) {
  const TArcGeometry arc(cbp, drawing.AddArc({3, -2}, 5, 2, 10, 20));
  const WorldRect box = arc.GetBounds();
  EXPECT_EQ(box.Left(), -2.0);
  EXPECT_EQ(box.Right(), 8.0);
  EXPECT_EQ(box.Top(), 0.0);
  EXPECT_EQ(box.Bottom(), -4.0);
  EXPECT_EQ(arc.GetRadiusX(), 5.0);
  EXPECT_EQ(arc.GetRadiusY(), 2.0);
  EXPECT_PRED2(SameCloseTo, arc.GetCenter(), WorldPoint(3, -2));
  EXPECT_EQ(arc.GetCallbacks(), cbp);
}

TEST_F(TArcGeometryTest, AnglesOfPointsOnACircle) {
  const TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 90));
  double ccw = 0, cw = 0;
  arc.AnglesOfPoint(arc.StartPoint(), &ccw, &cw);
  EXPECT_EQ(ccw, 360.0);
  EXPECT_EQ(cw, -360.0);
  // The four axis points, and points between them.
  const struct {
    WorldPoint p;
    double ccw;
  } cases[] = {{{10, 0}, 360},           {{0, 10}, 90},           {{-10, 0}, 180}, {{0, -10}, 270},
               {OnCircle(10, 225), 225}, {OnCircle(10, 300), 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ccw);
    arc.AnglesOfPoint(c.p, &ccw, &cw);
    EXPECT_PRED2(CloseTo, ccw, c.ccw);
    EXPECT_PRED2(CloseTo, cw, c.ccw == 360 ? -360 : c.ccw - 360);
  }
  EXPECT_PRED2(CloseTo, arc.AngleBetween({0, 10}, {-10, 0}), 90.0);
  EXPECT_PRED2(CloseTo, arc.AngleBetween({-10, 0}, {0, 10}), -90.0);
  EXPECT_PRED2(CloseTo, arc.AngleBetweenCCW({-10, 0}, {0, 10}), 270.0);
  EXPECT_PRED2(CloseTo, arc.AngleBetweenCW({0, 10}, {-10, 0}), -270.0);
  // A point outside the ellipse's box is at no angle; one just outside, near
  // enough to pass the ellipse test, is at its own.
  EXPECT_EQ(arc.SweepBetween({0, 10}, {0, 10.5}, true), 0.0);
  EXPECT_PRED2(CloseTo, arc.SweepBetween({0, 10}, {-10.004, 0}, true), 90.0);
  EXPECT_PRED2(CloseTo, arc.SweepBetween({0, 10 + 1e-12}, {0, -10.004}, false), -180.0);
}

TEST_F(TArcGeometryTest, ParamAngleOfTheAxisPointsAndOfAnEllipse) {
  // SetFromPoints starts the arc at the parametric angle of its first point.
  const struct {
    WorldPoint p;
    double angle;
  } cases[] = {{{20, 0}, 0}, {{0, 10}, 90}, {{-20, 0}, 180}, {{0, -10}, 270}};
  const ObjectHandle h = drawing.AddArc({0, 0}, 20, 10, 45, 10);
  TArcGeometry arc(cbp, h);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    arc.SetFromPoints(c.p, {20, 0}, true);
    EXPECT_PRED2(CloseTo, arc.GetStartAngle(), c.angle);
    EXPECT_EQ(drawing.At(h).start, arc.GetStartAngle());
  }
  // On an ellipse, the parametric angle is not the polar one.
  const WorldPoint p(20 * std::cos(30 * kDegreesToRadians), 10 * std::sin(30 * kDegreesToRadians));
  arc.SetFromPoints(p, {-20, 0}, true);
  EXPECT_PRED2(CloseTo, arc.GetStartAngle(), 30.0);
  EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), 150.0);
  EXPECT_PRED2(SameCloseTo, arc.StartPoint(), p);
}

TEST_F(TArcGeometryTest, StartAnglesOfPlusMinus360) {
  for (const double start : {360.0, -360.0}) {
    SCOPED_TRACE(start);
    const TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, start, 90));
    EXPECT_PRED2(SameCloseTo, arc.StartPoint(), WorldPoint(10, 0));
    EXPECT_PRED2(SameCloseTo, arc.EndPoint(), WorldPoint(0, 10));
    EXPECT_PRED2(CloseTo, arc.AngleOfPoint({0, 10}), 90.0);
  }
  // A sweep of -360 becomes a full circle starting a turn earlier.
  const TArcGeometry full(cbp, drawing.AddArc({0, 0}, 10, 10, 0, -360));
  EXPECT_EQ(full.GetStartAngle(), -360.0);
  EXPECT_EQ(full.GetSweepAngle(), 360.0);
}

TEST_F(TArcGeometryTest, SetFromPointsBothWaysRound) {
  const ObjectHandle h = drawing.AddArc({0, 0}, 10, 10, 0, 45);
  TArcGeometry arc(cbp, h);
  const struct {
    WorldPoint p1, p2;
    bool ccw;
    double start, sweep;
  } cases[] = {
      {{0, 10}, {-10, 0}, true, 90, 90},   {{0, 10}, {-10, 0}, false, 90, -270},
      {{-10, 0}, {0, 10}, true, 180, 270}, {{-10, 0}, {0, 10}, false, 180, -90},
      {{0, -10}, {10, 0}, true, 270, 90},  {{10, 0}, {0, -10}, false, 0, -90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
    arc.SetFromPoints(c.p1, c.p2, c.ccw);
    EXPECT_PRED2(CloseTo, arc.GetStartAngle(), c.start);
    EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), c.sweep);
    EXPECT_EQ(drawing.At(h).sweep, arc.GetSweepAngle());
  }
  // A rounding outside the box is on the circle.
  arc.MoveEndTo({0, 10 + 1e-12}, false);
  EXPECT_PRED2(CloseTo, arc.GetStartAngle(), 270.0);
  EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), -180.0);
  arc.SetFromPoints({10, 0}, {0, -10}, false);
  // Outside the box: nothing changes, but MoveEndTo still redraws.
  const int refreshes = drawing.RefreshCount();
  arc.MoveEndTo({0, 11}, true);
  EXPECT_PRED2(CloseTo, arc.GetStartAngle(), 0.0);
  EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), -90.0);
  EXPECT_EQ(drawing.RefreshCount(), refreshes + 1);
}

TEST_F(TArcGeometryTest, MoveEndToKeepsOneEnd) {
  const ObjectHandle h = drawing.AddArc({0, 0}, 10, 10, 0, 90);
  TArcGeometry arc(cbp, h);
  arc.MoveEndTo({-10, 0}, true);
  EXPECT_PRED2(CloseTo, arc.GetStartAngle(), 0.0);
  EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), 180.0);
  // Clockwise: from the old end (-10, 0) clockwise to (0, -10), the long way
  // round through the top.
  arc.MoveEndTo({0, -10}, false);
  EXPECT_PRED2(CloseTo, arc.GetStartAngle(), 180.0);
  EXPECT_PRED2(CloseTo, arc.GetSweepAngle(), -270.0);
  EXPECT_PRED2(SameCloseTo, arc.EndPoint(), WorldPoint(0, -10));
  EXPECT_EQ(drawing.RefreshCount(), 2);
}

TEST_F(TArcGeometryTest, EndTowardAndMiddle) {
  TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 90));
  EXPECT_PRED2(SameCloseTo, arc.EndToward(true), WorldPoint(0, 10));
  EXPECT_PRED2(SameCloseTo, arc.EndToward(false), WorldPoint(10, 0));
  bool past = true;
  EXPECT_TRUE(arc.IsPastMiddle(OnCircle(10, 30), &past));
  EXPECT_FALSE(past);
  arc.IsPastMiddle(OnCircle(10, 60), &past);
  EXPECT_TRUE(past);
  // Clockwise from the top to the right: it grows counter-clockwise at its
  // start.
  arc.SetAngles(90, -90);
  EXPECT_PRED2(SameCloseTo, arc.EndToward(true), WorldPoint(0, 10));
  EXPECT_PRED2(SameCloseTo, arc.EndToward(false), WorldPoint(10, 0));
  // Negative sweep: counted counter-clockwise from the end at the right.
  arc.IsPastMiddle(OnCircle(10, 60), &past);
  EXPECT_TRUE(past);
  arc.IsPastMiddle(OnCircle(10, 30), &past);
  EXPECT_FALSE(past);
  EXPECT_PRED2(CloseTo, arc.DistanceToCircle({0, 13}), 3.0);
  EXPECT_PRED2(CloseTo, arc.DistanceToCircle({0, 4}), -6.0);
}

TEST_F(TArcGeometryTest, OffsetArcsThatVanishAreNotMade) {
  const TArcGeometry arc(cbp, drawing.AddArc({1, 2}, 10, 4, 20, 100));
  const size_t before = drawing.ObjectCount();
  for (const double distance : {-10.0, -4.0, -12.0}) {
    SCOPED_TRACE(distance);
    EXPECT_EQ(arc.MakeOffsetArc(distance), 0);
  }
  EXPECT_EQ(drawing.ObjectCount(), before);
  const ObjectHandle grown = arc.MakeOffsetArc(-3.5);
  ASSERT_NE(grown, 0);
  const FakeDrawing::Object& o = drawing.At(grown);
  EXPECT_PRED2(SameCloseTo, o.centre, WorldPoint(1, 2));
  EXPECT_EQ(o.radiusX, 6.5);
  EXPECT_EQ(o.radiusY, 0.5);
  EXPECT_EQ(o.start, 20.0);
  EXPECT_EQ(o.sweep, 100.0);
  // Without the host's routine nothing is made either.
  FakeHost bare;
  EXPECT_EQ(MakeArcThrough(bare.Entry(), {10, 0}, {0, 10}, {0, 0}, 10, 10), 0);
}

TEST_F(TArcGeometryTest, MakeArcThroughRunsCounterClockwiseAndSkipsTinyPieces) {
  const struct {
    double from, to;
    bool made;
    double start, sweep;
  } cases[] = {
      {30, 30, false, 0, 0},     {30, 30.05, false, 0, 0}, {30, 30.2, true, 30, 0.2},
      {300, 60, true, 300, 120}, {60, 300, true, 60, 240}, {359.95, 0.01, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.to);
    const size_t before = drawing.ObjectCount();
    const ObjectHandle h =
        MakeArcThrough(cbp, OnCircle(10, c.from), OnCircle(10, c.to), {0, 0}, 10, 10);
    EXPECT_EQ(h != 0, c.made);
    EXPECT_EQ(drawing.ObjectCount(), before + (c.made ? 1 : 0));
    if (h != 0) {
      EXPECT_NEAR(drawing.At(h).start, c.start, 1e-9);
      EXPECT_NEAR(drawing.At(h).sweep, c.sweep, 1e-9);
    }
  }
  // A point a rounding outside the ellipse still has an angle (asin would
  // have none).
  const ObjectHandle h = MakeArcThrough(cbp, {0, 10 * (1 + 1e-15)}, {-10, 0}, {0, 0}, 10, 10);
  ASSERT_NE(h, 0);
  EXPECT_NEAR(drawing.At(h).start, 90, 1e-9);
  EXPECT_NEAR(drawing.At(h).sweep, 90, 1e-9);
}

// A piece SplitAt is to make, as its start and sweep; a sweep of 0: none.
struct Piece {
  double start, sweep;
};

struct SplitCase {
  const char* name;
  double start, sweep; // the arc, as the host has it after construction
  double a, b;         // the cuts, as angles on the circle
  bool result;
  Piece first, second, third;
};

TEST_F(TArcGeometryTest, SplitCases) {
  // clang-format off
  const SplitCase cases[] = {
      // name           start sweep   a    b  result first      second     third
      {"full circle",       0,  360,  90, 200, true, {200, 250}, {90, 110}, {}},
      {"inside",           10,  100,  30,  80, true, {10, 20}, {30, 50}, {80, 30}},
      {"a at start",       10,  100,  10,  80, true, {80, 30}, {10, 70}, {}},
      {"b at end",         10,  100,  30, 110, true, {10, 20}, {30, 80}, {}},
      // Clockwise from 110 to 10: b (80) comes before a (30); the pieces
      // still run counter-clockwise.
      {"cw, inside",      110, -100,  30,  80, true, {10, 20}, {30, 50}, {80, 30}},
      {"cw, b at start",  110, -100,  30, 110, true, {10, 20}, {30, 80}, {}},
      {"cw, a at end",    110, -100,  10,  80, true, {80, 30}, {10, 70}, {}},
      {"minus full turn",   0, -360,  90, 200, true, {0, 90}, {90, 110}, {200, 160}},
      // The middle piece is not made, yet the result counts the third.
      {"cuts together",    10,  100,  50,  50, true, {10, 40}, {}, {50, 60}},
  };
  // clang-format on
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ObjectHandle h = drawing.AddArc({0, 0}, 10, 10, 0, 90);
    TArcGeometry arc(cbp, h);
    arc.SetAngles(c.start, c.sweep);
    ObjectHandle pieces[3] = {0, 0, 0};
    const bool result =
        arc.SplitAt(OnCircle(10, c.a), OnCircle(10, c.b), &pieces[0], &pieces[1], &pieces[2]);
    const Piece* expected[3] = {&c.first, &c.second, &c.third};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(pieces[i] != 0, expected[i]->sweep != 0);
      if (pieces[i] != 0) {
        const FakeDrawing::Object& o = drawing.At(pieces[i]);
        EXPECT_NEAR(std::remainder(o.start - expected[i]->start, 360.0), 0.0, 1e-9);
        EXPECT_NEAR(o.sweep, expected[i]->sweep, 1e-9);
      }
    }
    EXPECT_EQ(result, c.result);
    // The wrapped arc is not changed.
    EXPECT_EQ(drawing.At(h).start, c.start);
    EXPECT_EQ(drawing.At(h).sweep, c.sweep);
  }
}

TEST_F(TArcGeometryTest, SplitAtRefusesFilledOutputsAndHandleZero) {
  TArcGeometry arc(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 90));
  ObjectHandle first = 7, second = 0, third = 0;
  const size_t before = drawing.ObjectCount();
  EXPECT_FALSE(arc.SplitAt(OnCircle(10, 30), OnCircle(10, 60), &first, &second, &third));
  first = 0;
  third = 3;
  EXPECT_FALSE(arc.SplitAt(OnCircle(10, 30), OnCircle(10, 60), &first, &second, &third));
  third = 0;
  const TArcGeometry none(cbp, 0);
  EXPECT_FALSE(none.SplitAt(OnCircle(10, 30), OnCircle(10, 60), &first, &second, &third));
  EXPECT_EQ(drawing.ObjectCount(), before);
}

} // namespace
