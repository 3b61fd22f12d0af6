// tests/geometry/IntersectionListTest.cpp
#include "geometry/IntersectionList.h"

#include <gtest/gtest.h>

#include "CloseTo.h"
#include "FakeDrawing.h"

namespace {

// Runs TakeIntersections against a scripted drawing in which one arc and one line meet at three
// given points. Each test bends one answer of the host, such as the reported size or a missing
// routine, before it takes the list. The points must come back as a copy, with no list left open
// in the drawing.
class IntersectionListTest : public testing::Test {
protected:
  void SetUp() override {
    arc = drawing.AddArc({0, 0}, 10, 10, 0, 90);
    line = drawing.AddLine({0, 0}, {1, 1});
    drawing.Script(arc, line, {{1, 2}, {3, 4}, {5, 6}});
  }
  FakeDrawing drawing;
  HostEntry cbp = drawing.Entry();
  ObjectHandle arc = 0;
  ObjectHandle line = 0;
};

TEST_F(IntersectionListTest, CopiesThePointsAndReleasesTheList) {
  const auto hits = TakeIntersections(cbp, arc, line, true);
  ASSERT_TRUE(hits.has_value());
  ASSERT_EQ(hits->size(), 3U);
  EXPECT_PRED2(SameCloseTo, (*hits)[0], WorldPoint(1, 2));
  EXPECT_PRED2(SameCloseTo, (*hits)[2], WorldPoint(5, 6));
  EXPECT_EQ(drawing.OpenLists(), 0U);
}

TEST_F(IntersectionListTest, ReadsNoMoreThanTheReportedSize) {
  // A point takes 16 bytes and only whole points count: 40 bytes give 2, 15 give none. A negative
  // size gives an empty result too.
  const struct {
    int32_t size;
    size_t count;
  } cases[] = {{48, 3}, {40, 2}, {15, 0}, {0, 0}, {-16, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    drawing.ReportSize(c.size);
    const auto hits = TakeIntersections(cbp, arc, line, true);
    ASSERT_TRUE(hits.has_value());
    EXPECT_EQ(hits->size(), c.count);
    EXPECT_EQ(drawing.OpenLists(), 0U);
  }
}

TEST_F(IntersectionListTest, AHostWithoutTheSizeRoutineGivesAnEmptyList) {
  drawing.Host().Serve<383>(nullptr);
  const auto hits = TakeIntersections(cbp, arc, line, false);
  ASSERT_TRUE(hits.has_value());
  EXPECT_TRUE(hits->empty());
  EXPECT_EQ(drawing.OpenLists(), 0U);
}

TEST_F(IntersectionListTest, NoListIsNotAnEmptyList) {
  // Here the optional itself is empty, so a caller can tell it from a list of no points.
  drawing.Host().Serve<221>(nullptr);
  EXPECT_FALSE(TakeIntersections(cbp, arc, line, false).has_value());
}

} // namespace
