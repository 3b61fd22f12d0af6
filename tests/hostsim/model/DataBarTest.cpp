// Tests of the data display bar: the tool's values as the host formats them
// and the fields the host fills itself.
#include "hostsim/model/DataBar.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "hostsim/model/HostModel.h"

namespace {

// The text of the only field of a bar with one field of the given kind.
struct Bar {
  HostModel model;
  std::string Text(int32_t kind) {
    model.bar.Clear();
    model.bar.Define(1, kind, "F:");
    model.bar.Show();
    return ShownFields(model.bar, model.Geometry()).at(0).text;
  }
};

TEST(DataBar, ToolValuesAreFormattedAsTheirSetterAsked) {
  struct Case {
    bool length;
    double value;
    int16_t code;
    const char* unit;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {false, 5.08, 2, "mm", "5.08"},
      {false, 2.0 / 3.0, 2, "mm", "0.67"},
      {false, 0.125, 0, "mm", "0"},
      {false, 0.1, 42, "mm", "0.1"},
      {false, nan, 2, "mm", "nan"},
      {false, -inf, 2, "mm", "-inf"},
      {true, 30, 0, "mm", "30.00 mm"},
      {true, 12.345, 0, "cm", "12.35 cm"},
      {true, 1e20, 0, "ft", "100000000000000000000.00 ft"},
      {true, inf, 0, "in", "inf in"},
  };
  for (const Case& c : cases) {
    HostModel model;
    model.unit = FindLengthUnit(c.unit);
    model.bar.Define(7, kFieldToolValue, "X:");
    if (c.length) {
      ASSERT_TRUE(model.bar.SetLength(7, c.value));
    } else {
      ASSERT_TRUE(model.bar.SetNumber(7, c.value, c.code));
    }
    model.bar.Show();
    const auto shown = ShownFields(model.bar, model.Geometry());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text) << c.value;
    EXPECT_TRUE(shown[0].value.has_value());
  }
}

TEST(DataBar, AHiddenBarShowsNothingAndAFieldMustExistToBeSet) {
  HostModel model;
  model.bar.Define(2, kFieldToolValue, "\xC6X:");
  EXPECT_TRUE(ShownFields(model.bar, model.Geometry()).empty());
  EXPECT_FALSE(model.bar.SetNumber(3, 1, 2));
  model.bar.Show();
  const auto shown = ShownFields(model.bar, model.Geometry());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].label, "\xE2\x88\x86X:");
  EXPECT_EQ(shown[0].text, "");
  model.bar.Clear();
  EXPECT_FALSE(model.bar.Shown());
}

TEST(DataBar, RedefiningAFieldDropsItsValue) {
  HostModel model;
  model.bar.Define(1, kFieldToolValue, "A:");
  model.bar.SetNumber(1, 4, 2);
  model.bar.Define(1, kFieldToolValue, "B:");
  model.bar.Show();
  const auto shown = ShownFields(model.bar, model.Geometry());
  EXPECT_EQ(shown.at(0).label, "B:");
  EXPECT_FALSE(shown.at(0).value.has_value());
}

TEST(DataBar, HostFieldsFollowTheCursorAndTheLastPlacedPoint) {
  Bar bar;
  bar.model.placed = {WorldPoint3(1, 1, 0), WorldPoint3(10, 20, 5)};
  bar.model.cursor = WorldPoint3(13, 16, 17);
  struct Case {
    int32_t kind;
    const char* text;
  };
  const Case cases[] = {
      {1, "13.00 mm"},      {2, "16.00 mm"},     {3, "3.00 mm"},   {4, "-4.00 mm"},
      {5, "5.00 mm"},       {6, "-53.13\u00B0"}, {34, "13.00 mm"}, {35, "16.00 mm"},
      {36, "17.00 mm"},     {37, "3.00 mm"},     {38, "-4.00 mm"}, {39, "12.00 mm"},
      {41, "143.13\u00B0"}, {66, "13.00 mm"},    {67, "16.00 mm"}, {68, "17.00 mm"},
      {69, "3.00 mm"},      {70, "-4.00 mm"},    {71, "12.00 mm"}, {99, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar.Text(c.kind), c.text) << "kind " << c.kind;
  }
}

TEST(DataBar, SegmentFieldsAreEmptyWithoutAPlacedPoint) {
  Bar bar;
  bar.model.cursor = WorldPoint3(3, 4, 5);
  for (const int32_t kind : {3, 4, 5, 6, 37, 38, 39, 41, 69, 70, 71}) {
    EXPECT_EQ(bar.Text(kind), "") << "kind " << kind;
  }
  EXPECT_EQ(bar.Text(1), "3.00 mm");
}

TEST(DataBar, AzimuthRunsClockwiseFromNorth) {
  Bar bar;
  bar.model.placed = {WorldPoint3(0, 0, 0)};
  const struct {
    double x, y;
    const char* text;
  } cases[] = {{0, 1, "0.00\u00B0"},
               {1, 0, "90.00\u00B0"},
               {0, -1, "180.00\u00B0"},
               {-1, 0, "270.00\u00B0"}};
  for (const auto& c : cases) {
    bar.model.cursor = WorldPoint3(c.x, c.y, 0);
    EXPECT_EQ(bar.Text(41), c.text);
  }
}

// The angle shows in (-180, 180] and the azimuth in [0, 360), also where the
// segment's direction or its text's rounding lands on the edge of the range.
TEST(DataBar, AnglesStayInTheirRangesAtTheEdges) {
  Bar bar;
  bar.model.placed = {WorldPoint3(0, 0, 0)};
  const struct {
    double x, y;
    int32_t kind;
    const char* text;
    double value;
  } cases[] = {
      {-1, -0.0, kFieldSegmentAngle, "180.00\u00B0", 180},
      {-1, -1e-9, kFieldSegmentAngle, "180.00\u00B0", -179.99999994270422},
      {-1, 1e-9, kFieldSegmentAngle, "180.00\u00B0", 179.99999994270422},
      {1, -0.0, kFieldSegmentAngle, "0.00\u00B0", 0},
      {1, -1e-9, kFieldSegmentAngle, "0.00\u00B0", -5.729577951308232e-08},
      {-1e-18, 1, kFieldSegmentAzimuth, "0.00\u00B0", 0},
      {-1e-15, 1, kFieldSegmentAzimuth, "0.00\u00B0", 359.99999999999994},
      {-1e-9, 1, kFieldSegmentAzimuth, "0.00\u00B0", 359.99999994270422},
      {-0.0, 1, kFieldSegmentAzimuth, "0.00\u00B0", 0},
      {-1, 0, kFieldSegmentAzimuth, "270.00\u00B0", 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " to (" << c.x << ", " << c.y << ")");
    bar.model.cursor = WorldPoint3(c.x, c.y, 0);
    EXPECT_EQ(bar.Text(c.kind), c.text);
    const std::optional<double> value = ShownFields(bar.model.bar, bar.model.Geometry()).at(0).host;
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, c.value, 1e-9);
    EXPECT_FALSE(std::signbit(*value) && *value == 0);
  }
}

TEST(DataBar, WorkingPlaneFieldsAreInTheViewsAxes) {
  Bar bar;
  bar.model.SetView(ViewKind::kOblique);
  bar.model.cursor = WorldPoint3(1, 1, 0);
  // Row 0 of the oblique view is (c, c, 0) with c = sqrt(1/2): I = sqrt(2).
  EXPECT_EQ(bar.Text(66), "1.41 mm");
  EXPECT_EQ(bar.Text(67), "0.00 mm");
  EXPECT_EQ(bar.Text(68), "0.00 mm");
}

} // namespace
