// Tests of the document's drawing: handles, the order of objects, deletion,
// and the objects the factories make.
#include "hostsim/model/Drawing.h"

#include <gtest/gtest.h>

namespace {

// Exercises a Drawing directly, without a host: how handles are given out and retired, how Next
// walks the objects, and what the factories put into each shape. Loci made here serve as simple
// fillers, told apart by their x. Handles grow with each Add and a deletion leaves a gap, so
// handle order and position in Objects can differ.
DrawingObject Point(double x) {
  return LocusObject(WorldPoint(x, 0));
}

TEST(Drawing, HandlesCountFromOneAndAreNeverUsedTwice) {
  Drawing drawing;
  const ObjectHandle a = drawing.Add(Point(1));
  const ObjectHandle b = drawing.Add(Point(2));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(drawing.Delete(b));
  EXPECT_FALSE(drawing.Delete(b));
  const ObjectHandle c = drawing.Add(Point(3));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(drawing.Find(c)->handle, c);
  EXPECT_EQ(std::get<LocusShape>(drawing.Find(c)->shape).at.x, 3);
  EXPECT_EQ(drawing.Find(b), nullptr);

  EXPECT_EQ(drawing.Status(a), ObjectStatus::kPresent);
  EXPECT_EQ(drawing.Status(b), ObjectStatus::kDeleted);
  // Zero, a negative number, the next handle not yet given out and the view's own handle: none of
  // them ever named an object, so they are unknown rather than deleted.
  for (const ObjectHandle never : {0, -1, 4, kViewObject}) {
    EXPECT_EQ(drawing.Status(never), ObjectStatus::kUnknown) << never;
  }
}

TEST(Drawing, NoObjectGetsTheViewsHandle) {
  Drawing drawing;
  ObjectHandle last = 0;
  // Fills the drawing up to the handle just below the view's, so the next Add has to step over it.
  while (last < kViewObject - 1) {
    last = drawing.Add(Point(0));
  }
  EXPECT_EQ(drawing.Add(Point(0)), kViewObject + 1);
  EXPECT_EQ(drawing.Next(kViewObject - 1), kViewObject + 1);
  EXPECT_EQ(drawing.Status(kViewObject), ObjectStatus::kUnknown);
}

TEST(Drawing, ObjectsFollowInTheOrderMade) {
  Drawing drawing;
  const ObjectHandle a = drawing.Add(Point(1));
  const ObjectHandle b = drawing.Add(Point(2));
  const ObjectHandle c = drawing.Add(Point(3));
  EXPECT_EQ(drawing.Next(a), b);
  EXPECT_EQ(drawing.Next(c), 0);
  drawing.Delete(b);
  EXPECT_EQ(drawing.Next(a), c);
  // A deleted object has no successor, so a walk must fetch the next handle before it deletes the
  // current one.
  EXPECT_EQ(drawing.Next(b), 0);
  ASSERT_EQ(drawing.Objects().size(), 2u);
  EXPECT_EQ(drawing.Objects()[1].handle, c);
}

TEST(Drawing, FactoriesMakeTheirTypes) {
  // The corners come in mixed order and the box sorts them: x 4 and 0 become right and left, y 1
  // and 3 bottom and top.
  const DrawingObject rectangle = RectangleObject(WorldPoint(4, 1), WorldPoint(0, 3));
  EXPECT_EQ(rectangle.type, kRectangleType);
  const auto& box = std::get<BoxShape>(rectangle.shape);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 1);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.top, 3);
  const DrawingObject rounded = RoundedRectangleObject(WorldPoint(0, 0), WorldPoint(4, 2), 5);
  EXPECT_EQ(std::get<BoxShape>(rounded.shape).cornerRadius, 1); // half the shorter side
  EXPECT_EQ(OvalObject(WorldPoint(0, 0), WorldPoint(1, 1)).type, kOvalType);
  EXPECT_EQ(PolylineObject({}, false).type, kPolylineType);
  EXPECT_EQ(PolygonObject({}, false).type, kPolygonType);
  const DrawingObject line = LineObject(WorldPoint(0, 0), WorldPoint(1, 1));
  EXPECT_EQ(line.type, kLineType);
  EXPECT_EQ(line.attributes.weight, 1);
  EXPECT_EQ(line.attributes.fill, 0);
  EXPECT_EQ(TypeName(kRoundedRectangleType), "rounded rectangle");
  EXPECT_EQ(TypeName(77), "type 77");
}

} // namespace
