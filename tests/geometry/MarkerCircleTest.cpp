// tests/geometry/MarkerCircleTest.cpp
//
// Marker circles and the mark of a segment's hit on a square, against
// hostsim's drawing, with its own segment-box routine and with a scripted one
// that answers what a test gives it.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostsimDocument.h"
#include "geometry/MarkerCircle.h"
#include "host/TSegmentBoxHits.h"
#include "hostsim/model/RoutineThunk.h"

namespace {

using MarkerCircle = HostsimDocument;

// The arc objects of the drawing, in the order made.
std::vector<ArcShape> Arcs(const std::vector<DrawingObject>& objects) {
  std::vector<ArcShape> arcs;
  for (const DrawingObject& object : objects) {
    if (const auto* arc = std::get_if<ArcShape>(&object.shape)) {
      arcs.push_back(*arc);
    }
  }
  return arcs;
}

TEST_F(MarkerCircle, MakesAnUnfilledFullCircleAndRefreshesIt) {
  host.SetTracing(true);
  MakeMarkerCircle(cbp, WorldPoint(10, -5), 2.5);
  // The order matters: the refresh comes last, when the circle is already unfilled.
  EXPECT_EQ(CalledRoutines(),
            (std::vector<std::string>{"Bn_NewArc", "Bn_SetAttribute9", "Bn_RefreshObject"}));
  ASSERT_EQ(Objects().size(), 1u);
  const DrawingObject& circle = Objects()[0];
  EXPECT_EQ(circle.refreshes, 1);
  EXPECT_EQ(circle.attributes.fill, 0);
  const ArcShape& arc = std::get<ArcShape>(circle.shape);
  EXPECT_EQ(arc.centre.x, 10);
  EXPECT_EQ(arc.centre.y, -5);
  EXPECT_EQ(arc.radiusX, 2.5);
  EXPECT_EQ(arc.radiusY, 2.5);
  EXPECT_EQ(arc.startAngle, 0);
  EXPECT_EQ(arc.sweepAngle, 360);
}

TEST_F(MarkerCircle, MakesNothingWithoutARadiusOrAnArc) {
  host.SetTracing(true);
  // NaN and infinity need cases of their own, since a plain test for radius <= 0 is false for both
  // and would let them through.
  for (const double radius : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
    MakeMarkerCircle(cbp, WorldPoint(1, 1), radius);
  }
  // A routine the host lacks would leave a trace entry too, so an empty trace means that the
  // radius is turned down before any call.
  EXPECT_TRUE(CalledRoutines().empty());
  // A host that makes no arc is asked nothing more.
  host.Offer(BnSelector::Bn_NewArc, false);
  MakeMarkerCircle(cbp, WorldPoint(1, 1), 4);
  EXPECT_EQ(CalledRoutines(), std::vector<std::string>{"Bn_NewArc: not offered"});
  EXPECT_TRUE(Objects().empty());
}

// With hostsim's own routine: the square of half side 10 around (0, 0).
TEST_F(MarkerCircle, MarksTheHitNearerToTheSegmentsStart) {
  // The first segment enters the square at x = -10, 10 from its start, and leaves at x = 10, 30
  // from it, so (-10, 0) is marked. Turned round, it gives (10, 0).
  const struct {
    WorldPoint a, b;
    bool hit;
    WorldPoint expected;
  } cases[] = {
      {WorldPoint(-20, 0), WorldPoint(20, 0), true, WorldPoint(-10, 0)},  // through
      {WorldPoint(20, 0), WorldPoint(-20, 0), true, WorldPoint(10, 0)},   // the other way
      {WorldPoint(5, 30), WorldPoint(5, 0), true, WorldPoint(5, 10)},     // into the square
      {WorldPoint(2, 2), WorldPoint(-3, 4), false, WorldPoint(0, 0)},     // inside it
      {WorldPoint(12, -20), WorldPoint(12, 20), false, WorldPoint(0, 0)}, // beside it
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a.x << ", " << k.a.y);
    // Markers of earlier cases stay in the drawing, so each case counts from what it finds.
    const size_t before = Objects().size();
    // No case expects 99, so finding it afterwards shows that a miss leaves `out` alone.
    WorldPoint out(99, 99);
    // The half side is passed as -10 and the square still reaches from -10 to 10: its sign makes
    // no difference.
    EXPECT_EQ(MarkSegmentBoxHit(cbp, WorldPoint(0, 0), -10, k.a, k.b, &out), k.hit);
    if (!k.hit) {
      EXPECT_EQ(out.x, 99);
      EXPECT_EQ(Objects().size(), before);
      continue;
    }
    EXPECT_NEAR(out.x, k.expected.x, 1e-12);
    EXPECT_NEAR(out.y, k.expected.y, 1e-12);
    ASSERT_EQ(Objects().size(), before + 1);
    const ArcShape& marker = std::get<ArcShape>(Objects().back().shape);
    EXPECT_EQ(marker.centre.x, out.x);
    EXPECT_EQ(marker.centre.y, out.y);
    // The radius tells which of the host's two hits was taken, 200 for the first and 500 for the
    // second. The order in which hostsim reports them is left open here.
    EXPECT_TRUE(marker.radiusX == 200 || marker.radiusX == 500) << marker.radiusX;
  }
}

// A scripted Bn_SegmentBoxHits: writes gAnswer and keeps the rectangle.
TSegmentBoxHits gAnswer;
// The scripted routine is a plain function given as a template argument, so it shares these
// globals with the test: gAnswer carries the reply in, gBoxAsked the rectangle out.
WorldRect gBoxAsked;

void ScriptedSegmentBoxHits(Host&, const WorldPoint*, const WorldPoint*, const WorldRect* box,
                            TSegmentBoxHits* hits) {
  gBoxAsked = *box;
  std::memcpy(static_cast<void*>(hits), &gAnswer, sizeof gAnswer);
}

// The points are stored even when their flags are false, so a case can offer a tempting point that
// only its flag rules out.
TSegmentBoxHits Answer(WorldPoint first, bool firstValid, WorldPoint second, bool secondValid) {
  TSegmentBoxHits hits{};
  hits.first = first;
  hits.firstValid = firstValid ? 1 : 0;
  hits.second = second;
  hits.secondValid = secondValid ? 1 : 0;
  return hits;
}

// The segment (0, 0) to (10, 10); a hit counts only within its box.
TEST_F(MarkerCircle, PicksAmongTheHostsHitsByFlagBoxAndDistance) {
  // This replaces the routine in this test's host only; the fixture makes a new host for each
  // test.
  ServeRoutine<BnSelector::Bn_SegmentBoxHits, ScriptedSegmentBoxHits>(host);
  const WorldPoint near(2, 2), far(8, 8), outside(11, 11);
  // Seen from (0, 0), near is about 2.8 away and far about 11.3. A tie gives 500, so the first hit
  // wins only when strictly nearer. In "first only" and "second only" the unflagged point is the
  // nearer one, so flags must count before distance. Where hit is false, the expected point and
  // radius are not looked at.
  const struct {
    const char* name;
    TSegmentBoxHits answer;
    bool hit;
    WorldPoint expected;
    double radius;
  } cases[] = {
      {"first nearer", Answer(near, true, far, true), true, near, 200},
      {"second nearer", Answer(far, true, near, true), true, near, 500},
      {"a tie", Answer(near, true, near, true), true, near, 500},
      {"first only", Answer(far, true, near, false), true, far, 200},
      {"second only", Answer(near, false, far, true), true, far, 500},
      {"first outside", Answer(outside, true, far, true), true, far, 500},
      {"second outside", Answer(far, true, outside, true), true, far, 200},
      {"both outside", Answer(outside, true, WorldPoint(-1, 5), true), false, near, 0},
      {"no flag", Answer(near, false, far, false), false, near, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    gAnswer = k.answer;
    const size_t before = Objects().size();
    WorldPoint out(99, 99);
    EXPECT_EQ(
        MarkSegmentBoxHit(cbp, WorldPoint(5, 6), 3, WorldPoint(0, 0), WorldPoint(10, 10), &out),
        k.hit);
    // Centre (5, 6) and half side 3 give x from 2 to 8 and y from 3 to 9. Top is the larger y, as
    // y grows upwards.
    EXPECT_EQ(gBoxAsked.Left(), 2);
    EXPECT_EQ(gBoxAsked.Top(), 9);
    EXPECT_EQ(gBoxAsked.Right(), 8);
    EXPECT_EQ(gBoxAsked.Bottom(), 3);
    // `before` counts objects of every kind and `made` only arcs; they can be compared because
    // this drawing holds nothing but markers.
    const std::vector<ArcShape> made = Arcs(Objects());
    if (!k.hit) {
      EXPECT_EQ(out.x, 99);
      EXPECT_EQ(made.size(), before);
      continue;
    }
    // Compared exactly, unlike the hits hostsim computes: the chosen point should be passed on as
    // the host gave it.
    EXPECT_EQ(out.x, k.expected.x);
    EXPECT_EQ(out.y, k.expected.y);
    ASSERT_EQ(made.size(), before + 1);
    EXPECT_EQ(made.back().centre.x, k.expected.x);
    EXPECT_EQ(made.back().radiusX, k.radius);
  }
}

// Without the routine the record stays as the library set it: no hit.
TEST_F(MarkerCircle, AHostThatDoesNotAnswerGivesNoHit) {
  host.Offer(BnSelector::Bn_SegmentBoxHits, false);
  WorldPoint out(99, 99);
  EXPECT_FALSE(
      MarkSegmentBoxHit(cbp, WorldPoint(0, 0), 10, WorldPoint(-20, 0), WorldPoint(20, 0), &out));
  EXPECT_EQ(out.x, 99);
  // A null host entry gives the same answer as a host without the routine.
  EXPECT_FALSE(MarkSegmentBoxHit(nullptr, WorldPoint(0, 0), 10, WorldPoint(-20, 0),
                                 WorldPoint(20, 0), &out));
  EXPECT_TRUE(Objects().empty());
}

TEST_F(MarkerCircle, MarksAHitEvenWithoutAPlaceForIt) {
  // This segment ends at the square's centre, so it crosses only the side at x = -10. With no
  // `out` to read, the marker's centre shows which hit was found.
  EXPECT_TRUE(
      MarkSegmentBoxHit(cbp, WorldPoint(0, 0), 10, WorldPoint(-20, 0), WorldPoint(0, 0), nullptr));
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_NEAR(std::get<ArcShape>(Objects()[0].shape).centre.x, -10, 1e-12);
}

} // namespace
