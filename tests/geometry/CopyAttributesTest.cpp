// tests/geometry/CopyAttributesTest.cpp
//
// The copy of drawing attributes between objects of hostsim's drawing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostsimDocument.h"
#include "geometry/CopyAttributes.h"
#include "host/BnRoutine.h"

namespace {

using CopyAttributesTest = HostsimDocument;

// Attributes unlike the defaults in every field; flags 0, 2 and 5 set.
Attributes Distinct() {
  Attributes a;
  a.fill = 7;
  a.weight = 3;
  a.pen = 12;
  a.objectClass = 41;
  a.markers = EndMarkers{2, 40, 15, 1, 0};
  a.dash = 2;
  a.flags = {true, false, true, false, false, true};
  return a;
}

// With `markers` false the end markers are held against a default EndMarkers, not against those in
// `expected`, so one Distinct() serves both for sources whose markers are copied and for those
// whose markers are not.
void ExpectSame(const Attributes& actual, const Attributes& expected, bool markers) {
  EXPECT_EQ(actual.fill, expected.fill);
  EXPECT_EQ(actual.weight, expected.weight);
  EXPECT_EQ(actual.pen, expected.pen);
  EXPECT_EQ(actual.objectClass, expected.objectClass);
  const EndMarkers none;
  const EndMarkers& m = markers ? expected.markers : none;
  EXPECT_EQ(actual.markers.style, m.style);
  EXPECT_EQ(actual.markers.length, m.length);
  EXPECT_EQ(actual.markers.width, m.width);
  EXPECT_EQ(actual.markers.atStart, m.atStart);
  EXPECT_EQ(actual.markers.atEnd, m.atEnd);
  EXPECT_EQ(actual.dash, expected.dash);
  EXPECT_EQ(actual.flags, expected.flags);
}

// End markers go only from lines and arcs; everything else from any object.
TEST_F(CopyAttributesTest, CopiesEveryAttributeToTheTarget) {
  // The markers column says whether the target should end up with the source's end markers; for
  // the three shapes with false it should show the default ones.
  const struct {
    const char* name;
    DrawingObject source;
    bool markers;
  } cases[] = {
      {"line", LineObject({0, 0}, {5, 5}), true},
      {"arc", ArcObject({0, 0}, 4, 2, 10, 80), true},
      {"polygon", PolygonObject({{{0, 0}, 0, 0}, {{4, 0}, 0, 0}, {{0, 4}, 0, 0}}, true), false},
      {"rectangle", RectangleObject({0, 0}, {3, 3}), false},
      {"oval", OvalObject({0, 0}, {3, 2}), false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The table is const, so the attributes go on a copy of its object.
    DrawingObject source = k.source;
    source.attributes = Distinct();
    const ObjectHandle from = Add(source);
    const ObjectHandle to = Add(LineObject({1, 1}, {2, 2}));
    CopyAttributes(cbp, from, to);
    ExpectSame(Object(to).attributes, Distinct(), k.markers);
    // The source must come through unchanged. Its markers are compared in full even for a polygon,
    // because the test put them into the object directly.
    ExpectSame(Object(from).attributes, Distinct(), true);
  }
}

// The result is the union of both sets: the source has flags 1 and 4, the target 0 and 3, and
// afterwards 0, 1, 3 and 4 are set. Flags 2 and 5, clear in both, stay clear.
TEST_F(CopyAttributesTest, SetsFlagsButNeverClearsThem) {
  const ObjectHandle from = Add(LineObject({0, 0}, {5, 5}));
  Object(from).attributes.flags = {false, true, false, false, true, false};
  const ObjectHandle to = Add(ArcObject({0, 0}, 4, 4, 0, 90));
  Object(to).attributes.flags = {true, false, false, true, false, false};
  CopyAttributes(cbp, from, to);
  EXPECT_EQ(Object(to).attributes.flags,
            (std::array<bool, 6>{true, true, false, true, true, false}));
}

TEST_F(CopyAttributesTest, DoesNothingWithoutBothObjects) {
  const ObjectHandle object = Add(LineObject({0, 0}, {5, 5}));
  Object(object).attributes = Distinct();
  // Tracing covers all three calls below, so the empty trace shows that a 0 on either side ends
  // the copy before the host is asked anything.
  host.SetTracing(true);
  CopyAttributes(cbp, object, 0);
  CopyAttributes(cbp, 0, object);
  CopyAttributes(cbp, 0, 0);
  EXPECT_TRUE(CalledRoutines().empty());
  ExpectSame(Object(object).attributes, Distinct(), true);
}

// A getter the host lacks gives what a missing routine gives, 0, also where
// the host would write the value by address.
TEST_F(CopyAttributesTest, AMissingGetterCopiesZero) {
  const ObjectHandle from = Add(LineObject({0, 0}, {5, 5}));
  Object(from).attributes = Distinct();
  const ObjectHandle to = Add(LineObject({1, 1}, {2, 2}));
  // The target starts with nonzero values too, so a 0 found in it afterwards was written by the
  // copy and not left from the start.
  Object(to).attributes = Distinct();
  for (const uint32_t selector : {BnSelector::Bn_GetAttribute62, BnSelector::Bn_GetAttribute33,
                                  BnSelector::Bn_GetAttribute1}) {
    host.Offer(selector, false);
  }
  CopyAttributes(cbp, from, to);
  Attributes expected = Distinct();
  expected.objectClass = 0;
  expected.fill = 0;
  // The false asks for default end markers: the target's own, set above, must have been
  // overwritten as well.
  ExpectSame(Object(to).attributes, expected, false);
}

} // namespace
