// Tests of WorldCube. Its emptiness reports have a budget for the whole
// process, so the test that makes them runs in a fresh process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "FreshProcess.h"
#include "RecordValues.h"
#include "ReportText.h"
#include "kernel/KrCoordTypes.h"

namespace {

using platform::BoxAnswer;
using Values = RecordValues<WorldCube>; // high x, y, z, low x, y, z: memory order

const char kEmptyField[] = "Trying to operate on or access individual fields of an empty cube.";
const char kSomeDimensions[] =
    "If cube is empty in one dimension it should be empty in the other dimensions too";

Values Memory(const WorldCube& c) {
  return ValuesOf(c);
}

// A box as data holds it, without any check.
WorldCube FromData(const Values& values) {
  return FromValues<WorldCube>(values);
}

TEST(WorldCubeTest, EachAxisTakesTheGreaterValueAsHigh) {
  const WorldCube c(WorldPoint3(1, 5, 3), WorldPoint3(4, 2, 3));
  EXPECT_EQ(Memory(c), (Values{4, 5, 3, 1, 2, 3}));
  EXPECT_FALSE(c.IsEmpty(true));

  // Nearly equal values too: the greater is high, so the box holds both
  // points and is never empty.
  const double nearlyOne = 1.0 + 1e-15;
  const WorldCube nearly(WorldPoint3(nearlyOne, 0, 1), WorldPoint3(1, 0, nearlyOne));
  EXPECT_EQ(Memory(nearly), (Values{nearlyOne, 0, nearlyOne, 1, 0, 1}));
  EXPECT_FALSE(nearly.IsEmpty(true));
}

TEST(WorldCubeTest, SetAssignsEveryAxis) {
  WorldCube c(WorldPoint3(0, 0, 0), WorldPoint3(1, 1, 1));
  c.Set(WorldPoint3(9, -1, 7), WorldPoint3(8, 2, 7));
  EXPECT_EQ(Memory(c), (Values{9, 2, 7, 8, -1, 7}));
}

TEST(WorldCubeTest, UniteGrowsToHoldBothAndSkipsEmptyBoxes) {
  DebugHarness harness;
  const WorldCube a(WorldPoint3(0, 0, 0), WorldPoint3(2, 2, 2));
  const WorldCube b(WorldPoint3(1, -1, 3), WorldPoint3(5, 1, 4));
  const WorldCube empty = FromData({0, 0, 0, 1, 1, 1});
  const WorldCube partly = FromData({1, 1, 0, 0, 0, 1}); // empty in z only

  EXPECT_EQ(Memory(a | b), (Values{5, 2, 4, 0, -1, 0}));
  EXPECT_EQ(Memory(b | a), (Values{5, 2, 4, 0, -1, 0}));
  EXPECT_EQ(Memory(a), (Values{2, 2, 2, 0, 0, 0})) << "a union leaves its operands";
  EXPECT_EQ(Memory(a | empty), Memory(a));
  EXPECT_EQ(Memory(a | partly), Memory(a));
  EXPECT_EQ(Memory(empty | a), Memory(a));
  EXPECT_EQ(Memory(partly | b), Memory(b));
  EXPECT_EQ(Memory(empty | partly), Memory(partly)) << "an empty box copies even an empty one";

  WorldCube grown = a;
  grown.Unite(b);
  EXPECT_EQ(Memory(grown), Memory(a | b));
  EXPECT_TRUE(harness.Boxes().Shown().empty()) << "Unite tests emptiness quietly";
}

TEST(WorldCubeTest, CopiesAllValues) {
  const WorldCube c = FromData({1, 2, 3, 4, 5, 6});
  WorldCube copy(c);
  EXPECT_EQ(Memory(copy), Memory(c));
  copy = FromData({6, 5, 4, 3, 2, 1});
  EXPECT_EQ(Memory(copy), (Values{6, 5, 4, 3, 2, 1}));
}

// IsEmpty: four reports in the process, shared by its two messages, made
// with the module's owner (all categories: no name in the title).
TEST(WorldCubeDeathTest, IsEmptyReportsFourTimes) {
  ExpectInFreshProcess([] {
    DebugHarness harness{BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo, BoxAnswer::kNo};
    const WorldCube full(WorldPoint3(0, 0, 0), WorldPoint3(1, 1, 1));
    const WorldCube empty = FromData({0, 0, 0, 1, 1, 1});
    const WorldCube emptyInY = FromData({1, 0, 1, 0, 1, 0});
    EXPECT_FALSE(full.IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());    // one report
    EXPECT_TRUE(emptyInY.IsEmpty()); // two
    EXPECT_TRUE(FromData({1, 1, 0, 0, 0, 1}).IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(FromData({0, 1, 1, 1, 0, 0}).IsEmpty()) << "empty in x only";
    EXPECT_FALSE(full.IsEmpty());

    const auto& shown = harness.Boxes().Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[0].title, "DSTOP");
    EXPECT_EQ(shown[1].text, StopBoxText(kEmptyField));
    EXPECT_EQ(shown[2].text, StopBoxText(kSomeDimensions));
    EXPECT_EQ(shown[3].text, StopBoxText(kEmptyField)) << "the budget ends before the second";
    ASSERT_EQ(harness.Requests().size(), 4u);
    EXPECT_EQ(harness.Requests()[0].owner, "KrCoordTypes");
  });
}

} // namespace
