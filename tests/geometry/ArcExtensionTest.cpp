// tests/geometry/ArcExtensionTest.cpp
#include <cmath>

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"
#include "OnCircle.h"
#include "geometry/TArcGeometry.h"

namespace {

// A quarter circle of radius 10 from the right to the top, and a vertical
// line through its circle at 120 and 240 degrees.
class ArcExtensionTest : public testing::Test {
protected:
  // Every test ends by checking that the drawing holds no open intersection list, so a path that
  // returns early without releasing its list fails here even when its result is right.
  void TearDown() override { EXPECT_EQ(drawing.OpenLists(), 0U); }

  FakeDrawing drawing;
  HostEntry cbp = drawing.Entry();
  // The arc starts at 0 and sweeps +90, so counter-clockwise growth moves its end at 90 degrees
  // and clockwise growth moves its start at 0.
  ObjectHandle arc = drawing.AddArc({0, 0}, 10, 10, 0, 90);
  ObjectHandle line = drawing.AddLine({-5, -20}, {-5, 20});
  // With x = -5 on radius 10 the cosine is -0.5, which gives 120 and 240 degrees and y of about
  // +8.66 and -8.66; the line runs from y = -20 to 20, so it holds both crossings.
  WorldPoint at120 = WorldPoint(-5, 10 * std::sin(120 * kDegreesToRadians));
  WorldPoint at240 = WorldPoint(-5, -10 * std::sin(120 * kDegreesToRadians));
};

// Candidates are angles relative to the start. One counts only if it lies beyond the end that
// grows in the asked direction, and the nearest such one wins. With sweep 90, going
// counter-clockwise, 30 is already on the arc, so 30 and 200 give 200; 30 and 60 give 0, meaning
// no extension. The last two rows show that a candidate equal to the sweep does not count either.
TEST_F(ArcExtensionTest, PickExtension) {
  TArcGeometry geometry(cbp, arc);
  const struct {
    double sweep, a, b;
    bool ccw;
    double picked;
  } cases[] = {
      {90, 120, 200, true, 120},      {90, 30, 60, true, 0},     {90, 200, 100, true, 100},
      {90, 30, 200, true, 200},       {90, -30, 40, false, -30}, {90, -30, -60, false, -30},
      {90, 10, 50, false, 0},         {-90, -30, 40, true, 40},  {-90, 10, 20, true, 10},
      {-90, -120, -200, false, -120}, {-90, -30, -60, false, 0}, {-90, -30, -200, false, -200},
      {90, 90, 0, true, 0},           {-90, -90, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sweep << ": " << c.a << ", " << c.b << ", " << c.ccw);
    geometry.SetAngles(0, c.sweep);
    // Exact comparison is right here, because every expected value is one of the two inputs
    // unchanged, or 0.
    EXPECT_EQ(geometry.PickExtension(c.a, c.b, c.ccw), c.picked);
  }
}

// The angle is measured from the start, with its sign giving the direction: the hit at 240 degrees
// is reached clockwise from 0 as 240 - 360 = -120.
TEST_F(ArcExtensionTest, ExtendsToTheNearestCrossingEitherWay) {
  TArcGeometry geometry(cbp, arc);
  const double ccw = geometry.ExtensionAngleTo(cbp, line, true);
  EXPECT_PRED2(CloseTo, ccw, 120.0);
  const double cw = geometry.ExtensionAngleTo(cbp, line, false);
  EXPECT_PRED2(CloseTo, cw, -120.0);

  geometry.ExtendBy(ccw);
  EXPECT_PRED2(CloseTo, drawing.At(arc).start, 0.0);
  EXPECT_PRED2(CloseTo, drawing.At(arc).sweep, 120.0);
  EXPECT_PRED2(SameCloseTo, geometry.EndPoint(), at120);

  // A second, unextended arc is needed because the first has already grown to 120 degrees, while
  // cw was measured on the original shape. Growing at the start keeps the end at 90: the start
  // moves to -120 and the sweep becomes 90 + 120 = 210.
  TArcGeometry other(cbp, drawing.AddArc({0, 0}, 10, 10, 0, 90));
  other.ExtendBy(cw);
  EXPECT_PRED2(CloseTo, other.GetStartAngle(), -120.0);
  EXPECT_PRED2(CloseTo, other.GetSweepAngle(), 210.0);
  EXPECT_PRED2(SameCloseTo, other.StartPoint(), at240);
  // The drawing counts redraws for all its objects together, so this is one for each of the two
  // ExtendBy calls.
  EXPECT_EQ(drawing.RefreshCount(), 2);
}

// With a negative sweep the roles swap: a negative angle replaces the sweep, and a positive one
// moves the start. The final 30 gives start 90 + 30 = 120 and sweep -120 - 30 = -150, which leaves
// the end at -30, the same place as 330.
TEST_F(ArcExtensionTest, ExtendByOnNegativeSweeps) {
  TArcGeometry geometry(cbp, arc);
  geometry.SetAngles(90, -90); // clockwise from the top to the right
  geometry.ExtendBy(-120);     // on to 330 degrees
  EXPECT_EQ(geometry.GetStartAngle(), 90.0);
  EXPECT_EQ(geometry.GetSweepAngle(), -120.0);
  geometry.ExtendBy(30); // back past the start, to 120 degrees
  EXPECT_EQ(geometry.GetStartAngle(), 120.0);
  EXPECT_EQ(geometry.GetSweepAngle(), -150.0);
}

// Growing at the start to a point that already lies on the arc would sweep
// more than a turn; the arc stops at a full turn.
TEST_F(ArcExtensionTest, ExtendByNeverSweepsMoreThanATurn) {
  TArcGeometry geometry(cbp, arc);
  geometry.SetAngles(0, 300);
  // The start moves by the full -100, but the sweep of 300 + 100 = 400 is cut to 360, so the end
  // shifts from 300 to 260 degrees.
  geometry.ExtendBy(-100);
  EXPECT_EQ(geometry.GetStartAngle(), -100.0);
  EXPECT_EQ(geometry.GetSweepAngle(), 360.0);
  geometry.SetAngles(0, -300);
  geometry.ExtendBy(100);
  EXPECT_EQ(geometry.GetStartAngle(), 100.0);
  EXPECT_EQ(geometry.GetSweepAngle(), -360.0);
}

// Without a usable hit, the angle is 0 and the point is the arc's current end point, whichever
// direction was asked.
TEST_F(ArcExtensionTest, NothingToMeet) {
  TArcGeometry geometry(cbp, arc);
  EXPECT_EQ(geometry.ExtensionAngleTo(cbp, 0, true), 0.0);
  // A line that misses the circle, and one whose crossings lie off it.
  const ObjectHandle far = drawing.AddLine({-20, 20}, {20, 20});
  EXPECT_EQ(geometry.ExtensionAngleTo(cbp, far, true), 0.0);
  const ObjectHandle shortLine = drawing.AddLine({-5, -1}, {-5, 1});
  // The scripted list makes the host report crossings at y of about 8.66 and -8.66, although this
  // line only spans -1 to 1. The geometry must therefore check each hit against the line itself
  // and not rely on the list.
  drawing.Script(arc, shortLine, {at120, at240});
  EXPECT_EQ(geometry.ExtensionAngleTo(cbp, shortLine, true), 0.0);
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, shortLine, true), geometry.EndPoint());
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, 0, false), geometry.EndPoint());
  // ExtendBy(0) changes nothing but still redraws.
  geometry.ExtendBy(0);
  EXPECT_EQ(drawing.At(arc).start, 0.0);
  EXPECT_EQ(drawing.At(arc).sweep, 90.0);
  // The single redraw comes from ExtendBy(0), so none of the queries above redraws anything.
  EXPECT_EQ(drawing.RefreshCount(), 1);
}

TEST_F(ArcExtensionTest, NearestHitToward) {
  const TArcGeometry geometry(cbp, arc);
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, line, true), at120);
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, line, false), at240);
  // A hit at the end the arc grows from is a whole turn away, never nearest
  // (type 4 is hit everywhere).
  const ObjectHandle everywhere = drawing.AddVertices(4, {}, false);
  // Counter-clockwise from the end at 90, the hit at 200 is 110 degrees away and the start is 270.
  // Clockwise from the start at 0, it is 160 away and the end is 270. So 200 wins both ways.
  drawing.Script(arc, everywhere, {geometry.EndPoint(), geometry.StartPoint(), OnCircle(10, 200)});
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, everywhere, true), OnCircle(10, 200));
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, everywhere, false), OnCircle(10, 200));
}

// The host puts a hit a rounding outside the circle: it is measured at its
// own angle, neither dropped nor taken as the start.
TEST_F(ArcExtensionTest, HitsJustOutsideTheCircleAreAtTheirAngle) {
  const WorldPoint top(0, 10 + 1e-12), left(-10 - 1e-12, 0);
  TArcGeometry lower(cbp, drawing.AddArc({0, 0}, 10, 10, 180, 90)); // 180 to 270
  const ObjectHandle tangent = drawing.AddLine({-20, top.y}, {20, top.y});
  drawing.Script(lower.GetHandle(), tangent, {top});
  EXPECT_PRED2(CloseTo, lower.ExtensionAngleTo(cbp, tangent, true), 270.0);
  EXPECT_PRED2(CloseTo, lower.ExtensionAngleTo(cbp, tangent, false), -90.0);

  // From the end at 90 degrees counter-clockwise: 150 comes before 180.
  const TArcGeometry geometry(cbp, arc);
  const ObjectHandle everywhere = drawing.AddVertices(4, {}, false);
  drawing.Script(arc, everywhere, {left, OnCircle(10, 150)});
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, everywhere, true), OnCircle(10, 150));
  drawing.Script(arc, everywhere, {OnCircle(10, 200), left});
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, everywhere, true), left);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(OnCircle(10, 200), left, true), left);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(left, OnCircle(10, 150), true), OnCircle(10, 150));
}

TEST_F(ArcExtensionTest, ListsAreReleasedWhenTheSizeIsUnknown) {
  // Only the size routine is taken away. The host still hands out a list, which cannot be read
  // without its size but must still be released; TearDown checks that.
  drawing.Host().Serve<383>(nullptr);
  const TArcGeometry geometry(cbp, arc);
  EXPECT_EQ(geometry.ExtensionAngleTo(cbp, line, true), 0.0);
  EXPECT_PRED2(SameCloseTo, geometry.NearestHitToward(cbp, line, true), geometry.EndPoint());
}

TEST_F(ArcExtensionTest, NearerOfTwo) {
  const TArcGeometry geometry(cbp, arc);
  // The points on the circle lie at 180 and 270 degrees, so left is nearer counter-clockwise from
  // 90 and bottom is nearer clockwise from 0, in whichever order they are passed. A point off the
  // circle is passed over, and with both off it the end point is returned.
  const WorldPoint left(-10, 0), bottom(0, -10), outside(20, 0);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(left, bottom, true), left);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(bottom, left, true), left);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(left, bottom, false), bottom);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(outside, bottom, true), bottom);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(left, outside, false), left);
  EXPECT_PRED2(SameCloseTo, geometry.NearerOfTwo(outside, WorldPoint(0, 11), true),
               geometry.EndPoint());
}

} // namespace
