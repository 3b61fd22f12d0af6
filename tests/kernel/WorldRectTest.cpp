// Tests of WorldRect and WorldQuad. The report budgets last for the whole
// process, so the tests that make budgeted reports run in fresh processes;
// the others make none.
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FreshProcess.h"
#include "RecordValues.h"
#include "ReportText.h"
#include "kernel/KrCoordTypes.h"

namespace {

using platform::BoxAnswer;
using Fields = RecordValues<WorldRect>; // top, left, bottom, right: memory order

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kBig = DBL_MAX;
const Fields kCanonical = {-kBig, kBig, kBig, -kBig};

const char kPartiallyEmpty[] =
    "Invalid partially empty WorldRect specified. Check for uninitialized values.";
const char kEmptyField[] = "Trying to operate on or access individual fields of an empty rect.";
const char kOneDimension[] =
    "If Rect is empty in one dimension it should be empty in the other dimension too";
const char kLegalCondition[] =
    "((left >= -kMaxLegalWorldCoord) && (bottom >= -kMaxLegalWorldCoord) && (top <= "
    "kMaxLegalWorldCoord) && (right <= kMaxLegalWorldCoord))";

Fields Memory(const WorldRect& r) {
  return ValuesOf(r);
}

// A rectangle as the host writes it, without any check.
WorldRect FromData(const Fields& fields) {
  return FromValues<WorldRect>(fields);
}

// Compares bit for bit, so that -0.0, NaNs and DBL_MAX / 10 are told apart.
MATCHER_P(HasFields, expected, "") {
  const Fields actual = Memory(arg);
  for (size_t i = 0; i < 4; ++i) {
    if (std::bit_cast<uint64_t>(actual[i]) != std::bit_cast<uint64_t>(expected[i])) {
      *result_listener << "field " << i << " is " << actual[i];
      return false;
    }
  }
  return true;
}

// The rectangle whose left, top, right and bottom are given in Set's order.
Fields Ltrb(double left, double top, double right, double bottom) {
  return {top, left, bottom, right};
}

TEST(WorldRectTest, DefaultIsTheCanonicalEmptyRectangle) {
  DebugHarness harness;
  const WorldRect r;
  EXPECT_THAT(r, HasFields(kCanonical));
  EXPECT_EQ(Memory(r)[0], -DBL_MAX) << "the first 8 bytes hold -DBL_MAX";
  EXPECT_TRUE(r.IsCanonicalEmpty());
  EXPECT_TRUE(r.IsEmpty(true));
  EXPECT_THAT(kEmptyWorldRect, HasFields(kCanonical));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(WorldRectTest, SetTakesLeftTopRightBottomAndStoresTopLeftBottomRight) {
  DebugHarness harness;
  WorldRect r;
  r.Set(0, 10, 20, 0);
  EXPECT_THAT(r, HasFields(Fields{10, 0, 0, 20}));
  EXPECT_EQ(r.Left(), 0);
  EXPECT_EQ(r.Top(), 10);
  EXPECT_EQ(r.Right(), 20);
  EXPECT_EQ(r.Bottom(), 0);
  EXPECT_EQ(r.Center().x, 10);
  EXPECT_EQ(r.Center().y, 5);
  EXPECT_FALSE(r.IsEmpty());
  EXPECT_THAT(WorldRect(-1, 2, 3, -4), HasFields(Fields{2, -1, -4, 3}));
  // A point and a line are proper rectangles, and the legal limits are legal.
  EXPECT_THAT(WorldRect(5, 5, 5, 5), HasFields(Fields{5, 5, 5, 5}));
  EXPECT_THAT(WorldRect(-1e100, 1e100, 1e100, -1e100),
              HasFields(Fields{1e100, -1e100, -1e100, 1e100}));
  // The canonical empty rectangle passes Set silently.
  r.Set(kBig, -kBig, -kBig, kBig);
  EXPECT_TRUE(r.IsCanonicalEmpty());
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(WorldRectTest, TheReducedEmptyRectangleIsEmptyButNotCanonical) {
  WorldRect r(0, 1, 1, 0);
  r.SetEmpty(true);
  const double tenth = DBL_MAX / 10;
  EXPECT_EQ(tenth, 1.7976931348623158e307);
  EXPECT_THAT(r, HasFields(Fields{-tenth, tenth, tenth, -tenth}));
  EXPECT_TRUE(r.IsEmpty(true));
  EXPECT_FALSE(r.IsCanonicalEmpty());
  r.SetEmpty();
  EXPECT_THAT(r, HasFields(kCanonical));
}

TEST(WorldRectTest, IsCanonicalEmptyComparesEveryFieldExactly) {
  EXPECT_TRUE(FromData(kCanonical).IsCanonicalEmpty());
  for (size_t i = 0; i < 4; ++i) {
    Fields fields = kCanonical;
    fields[i] = std::nextafter(fields[i], 0.0);
    EXPECT_FALSE(FromData(fields).IsCanonicalEmpty()) << "field " << i;
    fields[i] = -kCanonical[i];
    EXPECT_FALSE(FromData(fields).IsCanonicalEmpty()) << "field " << i << " negated";
  }
}

TEST(WorldRectTest, TwoPointsMakeTheSameRectangleWhicheverCornersTheyAre) {
  DebugHarness harness;
  const Fields expected = Ltrb(1, 7, 4, 2);
  const WorldPoint corners[][2] = {
      {{1, 2}, {4, 7}}, {{4, 7}, {1, 2}}, {{1, 7}, {4, 2}}, {{4, 2}, {1, 7}}};
  for (const auto& pair : corners) {
    EXPECT_THAT(WorldRect(pair[0], pair[1]), HasFields(expected))
        << "(" << pair[0].x << ", " << pair[0].y << "), (" << pair[1].x << ", " << pair[1].y << ")";
  }
  EXPECT_THAT(WorldRect(WorldPoint(3, 3), WorldPoint(3, 3)), HasFields(Ltrb(3, 3, 3, 3)));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(WorldRectTest, SetAroundMakesASquareOfTheRadiusMagnitude) {
  WorldRect r;
  r.SetAround(WorldPoint(1, 2), 3);
  EXPECT_THAT(r, HasFields(Ltrb(-2, 5, 4, -1)));
  r.SetAround(WorldPoint(1, 2), -3);
  EXPECT_THAT(r, HasFields(Ltrb(-2, 5, 4, -1)));
  r.SetAround(WorldPoint(1, 2), 0);
  EXPECT_THAT(r, HasFields(Ltrb(1, 2, 1, 2)));
}

TEST(WorldRectTest, IntersectsWhenOverlappingOrTouchingWithinTheTolerance) {
  DebugHarness harness;
  const WorldRect square(0, 10, 10, 0);
  struct Case {
    WorldRect other;
    bool expected;
  };
  // Each side of the square met from outside: exactly, within the relative
  // tolerance 1e-13 * 10, and just beyond it.
  const Case cases[] = {
      {WorldRect(10, 10, 20, 0), true},          {WorldRect(10 + 5e-13, 10, 20, 0), true},
      {WorldRect(10 + 1e-12, 10, 20, 0), false}, {WorldRect(10.001, 10, 20, 0), false},
      {WorldRect(-10, 10, -1e-13, 0), true}, // near 0 the tolerance is absolute
      {WorldRect(-10, 10, -2e-13, 0), false},    {WorldRect(0, 20, 10, 10 + 5e-13), true},
      {WorldRect(0, 20, 10, 10 + 1e-12), false}, {WorldRect(0, -1e-13, 10, -10), true},
      {WorldRect(0, -2e-13, 10, -10), false},    {WorldRect(2, 8, 8, 2), true}, // inside
      {WorldRect(-5, 15, 15, -5), true},                                        // around
      {WorldRect(5, 15, 15, 5), true},                                          // across a corner
      {WorldRect(11, 20, 20, 11), false},        {WorldRect(), false},
      {FromData(Ltrb(5, 0, 6, 20)), false}, // empty in y only, quietly
  };
  for (const Case& c : cases) {
    const Fields f = Memory(c.other);
    SCOPED_TRACE(testing::Message() << "left " << f[1] << ", top " << f[0] << ", right " << f[3]
                                    << ", bottom " << f[2]);
    EXPECT_EQ(square.Intersects(c.other), c.expected);
    EXPECT_EQ(c.other.Intersects(square), c.expected);
  }
  EXPECT_FALSE(WorldRect().Intersects(WorldRect()));
  EXPECT_TRUE(harness.Boxes().Shown().empty()) << "Intersects reports nothing";
}

TEST(WorldRectTest, ContainsPointsOnTheBorderButNoneInAnEmptyRectangle) {
  DebugHarness harness;
  const WorldRect r(0, 10, 20, 0);
  struct Case {
    WorldPoint p;
    bool expected;
  };
  const Case cases[] = {
      {{10, 5}, true},          {{20, 5}, true},         {{0, 5}, true},
      {{10, 10}, true},         {{10, 0}, true},         {{0, 0}, true},
      {{20, 10}, true},         {{20 + 1e-12, 5}, true}, // within 1e-13 * 20
      {{20 + 1e-11, 5}, false}, {{-2e-13, 5}, false},    {{10, 10.001}, false},
      {{10, -0.001}, false},    {{kNaN, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.ContainsPoint(c.p), c.expected) << "(" << c.p.x << ", " << c.p.y << ")";
  }
  EXPECT_FALSE(WorldRect().ContainsPoint(WorldPoint(0, 0)));
  EXPECT_FALSE(FromData(Ltrb(-1, -1, 1, 1)).ContainsPoint(WorldPoint(0, 0)));
  EXPECT_TRUE(harness.Boxes().Shown().empty()) << "ContainsPoint reports nothing";
}

TEST(WorldRectTest, CopiesAllFields) {
  const WorldRect r(1, 4, 3, 2);
  WorldRect copy(r);
  EXPECT_THAT(copy, HasFields(Memory(r)));
  const WorldRect half = FromData(Ltrb(5, 0, 6, 20));
  copy = half;
  EXPECT_THAT(copy, HasFields(Memory(half))) << "a copy keeps even an invalid rectangle";
}

// Set: the legality check reports the coordinates beyond 1e100 three times
// in the process, as an expression-form check of this header, and keeps them.
TEST(WorldRectDeathTest, SetReportsIllegalCoordinatesThreeTimesAndKeepsThem) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kIgnore, BoxAnswer::kIgnore};
    WorldRect r;
    r.Set(0, 2e100, 1, 0);
    EXPECT_THAT(r, HasFields(Ltrb(0, 2e100, 1, 0)));
    r.Set(-2e100, 1, 1, 0);
    r.Set(0, 1, 1, -2e100);
    const WorldRect built(0, 1, 1e101, 0);
    EXPECT_THAT(built, HasFields(Ltrb(0, 1, 1e101, 0))) << "kept after the budget, too";
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& box : shown) {
      EXPECT_THAT(box.text,
                  IsFailedCheck("include/kernel/KrCoordTypes.h", "KrChecks", kLegalCondition));
    }
    ASSERT_EQ(harness.Requests().size(), 3u);
    EXPECT_THAT(harness.Requests()[0].text,
                testing::StartsWith(std::string("DEBUGSTOP ASSERT(") + kLegalCondition +
                                    ") failed!\r  file include/kernel/KrCoordTypes.h && line "));
  });
}

// Set: a rectangle inverted in one dimension, in both but not canonically, or
// holding a NaN becomes the canonical empty rectangle, reported while the
// budget lasts; the legality check shares the budget.
TEST(WorldRectDeathTest, SetReplacesPartiallyEmptyRectanglesAndSharesItsBudget) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kIgnore};
    const double tenth = DBL_MAX / 10;
    WorldRect r;
    r.Set(0, 0, 20, 10); // bottom above top only
    EXPECT_THAT(r, HasFields(kCanonical));
    r.Set(5, 1, 1, 5); // inverted in both dimensions
    EXPECT_THAT(r, HasFields(kCanonical));
    r.Set(0, 3e100, 1, 0); // the third report: the legality check
    const struct {
      double left, top, right, bottom;
    } silent[] = {
        {tenth, -tenth, -tenth, tenth}, // the reduced empty rectangle
        {0, kNaN, 1, 0},
        {kNaN, 1, 1, 0},
        {2, 1, 1, 0}, // right of left only
    };
    for (const auto& s : silent) {
      r.Set(0, 1, 1, 0);
      r.Set(s.left, s.top, s.right, s.bottom);
      EXPECT_THAT(r, HasFields(kCanonical)) << "after the budget: " << s.left << ", " << s.top;
    }
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, StopBoxText(kPartiallyEmpty));
    EXPECT_EQ(shown[0].title, "DSTOP from KrChecks");
    EXPECT_EQ(shown[1].text, StopBoxText(kPartiallyEmpty));
    EXPECT_THAT(shown[2].text,
                IsFailedCheck("include/kernel/KrCoordTypes.h", "KrChecks", kLegalCondition));
    EXPECT_THAT(harness.Output().Pieces(),
                testing::IsSupersetOf({std::string("DEBUGSTOP DSTOP"), std::string("KrChecks"),
                                       std::string(kPartiallyEmpty) + "\n"}));
  });
}

// Setting the reduced empty rectangle, or a NaN, reports it like any other
// partially empty one.
TEST(WorldRectDeathTest, SetReportsTheReducedEmptyRectangleAndNaNs) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
    const double tenth = DBL_MAX / 10;
    WorldRect r;
    r.Set(tenth, -tenth, -tenth, tenth);
    EXPECT_THAT(r, HasFields(kCanonical));
    r.Set(0, 1, kNaN, 0);
    EXPECT_THAT(r, HasFields(kCanonical));
    r.SetAround(WorldPoint(0, 0), kNaN);
    EXPECT_THAT(r, HasFields(kCanonical));
    EXPECT_EQ(harness.Boxes().Shown().size(), 3u);
  });
}

// The rectangle built from two points has a budget of its own, for the same
// two checks; a NaN in either point is partially empty.
TEST(WorldRectDeathTest, TwoPointsHaveTheirOwnBudget) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kIgnore, BoxAnswer::kNo,     BoxAnswer::kNo,
                         BoxAnswer::kIgnore, BoxAnswer::kIgnore, BoxAnswer::kIgnore};
    const WorldRect illegal(WorldPoint(0, 0), WorldPoint(2e100, 1));
    EXPECT_THAT(illegal, HasFields(Ltrb(0, 1, 2e100, 0)));
    EXPECT_THAT(WorldRect(WorldPoint(kNaN, 0), WorldPoint(1, 1)), HasFields(kCanonical));
    EXPECT_THAT(WorldRect(WorldPoint(1, 1), WorldPoint(0, kNaN)), HasFields(kCanonical));
    EXPECT_THAT(WorldRect(WorldPoint(0, 0), WorldPoint(1, kNaN)), HasFields(kCanonical))
        << "silent: the budget is spent";
    // The four-coordinate budget is untouched.
    WorldRect r;
    for (int i = 0; i < 4; ++i) {
      r.Set(0, 1, 1, -2e100);
    }
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_THAT(shown[0].text,
                IsFailedCheck("include/kernel/KrCoordTypes.h", "KrChecks", kLegalCondition));
    EXPECT_EQ(shown[1].text, StopBoxText(kPartiallyEmpty));
    EXPECT_EQ(shown[2].text, StopBoxText(kPartiallyEmpty));
  });
}

// IsEmpty: four reports in the process, shared by its two messages; the
// fields of an empty rectangle read 0 before and after.
TEST(WorldRectDeathTest, ReadingAnEmptyRectangleReportsFourTimesAndGivesZero) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
    const WorldRect empty;
    EXPECT_EQ(empty.Left(), 0.0);
    EXPECT_EQ(empty.Top(), 0.0);
    // Empty in x only: both messages, the last two reports.
    const WorldRect half = FromData(Ltrb(5, 10, 4, 0));
    EXPECT_TRUE(half.IsEmpty());
    EXPECT_EQ(harness.Boxes().Shown().size(), 4u);
    // From here on silent, with the same results.
    EXPECT_EQ(empty.Left(), 0.0);
    EXPECT_EQ(empty.Right(), 0.0);
    EXPECT_EQ(empty.Bottom(), 0.0);
    EXPECT_EQ(half.Top(), 0.0);
    EXPECT_EQ(half.Center().x, 0.0);
    EXPECT_EQ(half.Center().y, 0.0);
    EXPECT_TRUE(FromData(Ltrb(0, 0, 1, 1)).IsEmpty());
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[0].title, "DSTOP from KrChecks");
    EXPECT_EQ(shown[1].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[2].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[3].text, StopBoxText(kOneDimension));
  });
}

// The second message needs budget of its own: with one report left, a
// rectangle empty in one dimension gets only the first.
TEST(WorldRectDeathTest, TheOneDimensionMessageNeedsTheBudgetStillAboveZero) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
    const WorldRect half = FromData(Ltrb(0, 0, 1, 1)); // empty in y only
    EXPECT_TRUE(half.IsEmpty());
    EXPECT_FALSE(WorldRect(0, 1, 1, 0).IsEmpty());
    EXPECT_EQ(WorldRect().Center().x, 0.0);
    EXPECT_TRUE(half.IsEmpty());
    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].text, StopBoxText(kOneDimension));
    EXPECT_EQ(shown[2].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[3].text, StopBoxText(kEmptyField));
  });
}

// ---------------------------------------------------------------------------
// WorldQuad and TransformRect

MATCHER_P2(IsPoint, x, y, "") {
  return arg.x == x && arg.y == y;
}

MATCHER_P3(IsNearPoint, x, y, tolerance, "") {
  return std::fabs(arg.x - x) <= tolerance && std::fabs(arg.y - y) <= tolerance;
}

// The bits of the eight coordinates, to tell any change of a quad.
std::array<uint64_t, 8> CornerBits(const WorldQuad& q) {
  std::array<uint64_t, 8> bits;
  for (size_t i = 0; i < 4; ++i) {
    bits[2 * i] = std::bit_cast<uint64_t>(q.corners[i].x);
    bits[2 * i + 1] = std::bit_cast<uint64_t>(q.corners[i].y);
  }
  return bits;
}

WorldTransform Identity() {
  WorldTransform m;
  m.SetToIdentity();
  return m;
}

// A turn by a quarter (x axis to y axis) and a move by (5, 7).
WorldTransform QuarterTurnAndMove() {
  WorldTransform m = Identity();
  m.row0.Set(0, 1, 0);
  m.row1.Set(-1, 0, 0);
  m.row3.Set(5, 7, 0);
  return m;
}

TEST(WorldQuadTest, TransformRectGivesTheCornersInOrder) {
  DebugHarness harness;
  const WorldRect r(1, 4, 3, 2);
  WorldQuad q;
  TransformRect(Identity(), r, q);
  EXPECT_THAT(q.corners[0], IsPoint(1, 4)) << "top-left";
  EXPECT_THAT(q.corners[1], IsPoint(3, 4)) << "top-right";
  EXPECT_THAT(q.corners[2], IsPoint(1, 2)) << "bottom-left";
  EXPECT_THAT(q.corners[3], IsPoint(3, 2)) << "bottom-right";

  // (x, y) goes to (5 - y, 7 + x).
  TransformRect(QuarterTurnAndMove(), r, q);
  EXPECT_THAT(q.corners[0], IsPoint(1, 8));
  EXPECT_THAT(q.corners[1], IsPoint(1, 10));
  EXPECT_THAT(q.corners[2], IsPoint(3, 8));
  EXPECT_THAT(q.corners[3], IsPoint(3, 10));
  EXPECT_THAT(q.Bounds(), HasFields(Ltrb(1, 10, 3, 8)));

  // The z column and row 2 play no part.
  WorldTransform m = QuarterTurnAndMove();
  m.row0.z = 9;
  m.row2.Set(4, 4, 4);
  m.row3.z = 9;
  WorldQuad same;
  TransformRect(m, r, same);
  EXPECT_EQ(CornerBits(same), CornerBits(q));
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

TEST(WorldQuadTest, TransformRectOfAnEmptyRectangleReportsAndLeavesItsOutput) {
  const WorldRect empties[] = {WorldRect(), FromData(Ltrb(0, 0, 1, 1))};
  for (const WorldRect& empty : empties) {
    DebugHarness harness{BoxAnswer::kIgnore};
    WorldQuad q;
    std::memset(&q, 0x5A, sizeof q);
    const auto before = CornerBits(q);
    TransformRect(Identity(), empty, q);
    EXPECT_EQ(CornerBits(q), before);
    ASSERT_EQ(harness.Boxes().Shown().size(), 1u) << "the emptiness test itself is quiet";
    EXPECT_THAT(harness.Boxes().Shown()[0].text,
                IsFailedCheck("Kernel/KrCoordTypes.cpp", "KrCoordTypes", "!c.IsEmpty()"));
  }
}

TEST(WorldQuadTest, TheCornersOfARectangleInATurnedFrame) {
  // The frame turned so that x runs along (0.8, 0.6), y along (-0.6, 0.8);
  // the rectangle is 5 wide and 10 high in it, from (1, 1).
  WorldTransform m = Identity();
  m.row0.Set(0.8, 0.6, 0);
  m.row1.Set(-0.6, 0.8, 0);
  const WorldPoint a(1, 1);
  const WorldPoint b = a + WorldPoint(0.8, 0.6) * 5.0 + WorldPoint(-0.6, 0.8) * 10.0;
  const WorldQuad q(a, b, m);
  EXPECT_THAT(q.corners[0], IsNearPoint(1 - 6.0, 1 + 8.0, 1e-12)) << "top-left: a + 10 along y";
  EXPECT_THAT(q.corners[1], IsPoint(b.x, b.y));
  EXPECT_THAT(q.corners[2], IsPoint(1, 1));
  EXPECT_THAT(q.corners[3], IsNearPoint(1 + 4.0, 1 + 3.0, 1e-12)) << "bottom-right: a + 5 along x";

  const WorldQuad upright(WorldPoint(0, 0), WorldPoint(2, 1), Identity());
  EXPECT_THAT(upright.corners[0], IsPoint(0, 1));
  EXPECT_THAT(upright.corners[1], IsPoint(2, 1));
  EXPECT_THAT(upright.corners[2], IsPoint(0, 0));
  EXPECT_THAT(upright.corners[3], IsPoint(2, 0));
}

TEST(WorldQuadTest, BoundsTakesTheExtremesOfAllFourCornersWithoutChecks) {
  DebugHarness harness;
  WorldQuad q;
  q.corners[0] = WorldPoint(3, -1);
  q.corners[1] = WorldPoint(-2, 4);
  q.corners[2] = WorldPoint(0, 0);
  q.corners[3] = WorldPoint(1, 2);
  EXPECT_THAT(q.Bounds(), HasFields(Ltrb(-2, 4, 3, -1)));
  // Each corner in turn holds both extremes of x and of y.
  for (int extreme = 0; extreme < 4; ++extreme) {
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = WorldPoint(0, 0);
    }
    q.corners[extreme] = WorldPoint(3e100, -3e100); // beyond the legal range: no report
    EXPECT_THAT(q.Bounds(), HasFields(Ltrb(0, 0, 3e100, -3e100))) << "corner " << extreme;
    q.corners[extreme] = WorldPoint(-1, 1);
    EXPECT_THAT(q.Bounds(), HasFields(Ltrb(-1, 1, 0, 0))) << "corner " << extreme;
  }
  EXPECT_TRUE(harness.Boxes().Shown().empty());
}

} // namespace
