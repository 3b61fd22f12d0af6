// Tests of the 2D and 3D measurements of a draw event against hostsim: the
// values written into the tool's fields, which fields are written, and what
// the event asks of the host. Expected values are worked out by hand from
// the geometry of each case.
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "ToolHost.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/ToolEntry.h"

namespace {

// One value the tool wrote into a field.
struct Write {
  enum Setter { kNumber, kLength };
  int16_t field;
  double value;
  Setter setter;
};

std::ostream& operator<<(std::ostream& out, const Write& w) {
  return out << "field " << w.field << (w.setter == Write::kNumber ? " number " : " length ")
             << w.value;
}

std::vector<Write> gWrites;

void RecordNumber(Host&, int16_t field, double value, int16_t format) {
  EXPECT_EQ(format, 2) << "field " << field;
  gWrites.push_back({field, value, Write::kNumber});
}

void RecordLength(Host&, int16_t field, const double* length) {
  gWrites.push_back({field, *length, Write::kLength});
}

void PrintsAtTwoInches(Host&, const double*, double* inches) {
  *inches = 2;
}

using Writes = std::vector<Write>;

// Same fields, setters and order; values within a relative 1e-12.
void ExpectWrites(const Writes& actual, const Writes& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].field, expected[i].field) << "write " << i;
    EXPECT_EQ(actual[i].setter, expected[i].setter) << "write " << i;
    EXPECT_NEAR(actual[i].value, expected[i].value,
                1e-12 * std::fmax(1, std::fabs(expected[i].value)))
        << "write " << i << ", field " << expected[i].field;
  }
}

Write Number(int16_t field, double value) {
  return {field, value, Write::kNumber};
}
Write Length(int16_t field, double value) {
  return {field, value, Write::kLength};
}

struct Point3 {
  double x, y, z;
};

class Measure : public ToolHost {
protected:
  void SetUp() override {
    ToolHost::SetUp();
    ServeRoutine<BnSelector::Bn_SetFieldNumber, RecordNumber>(host);
    ServeRoutine<BnSelector::Bn_SetFieldLength, RecordLength>(host);
  }

  // The path placed so far and the cursor.
  void Path(const std::vector<Point3>& placed, Point3 cursor) {
    host.Model().placed.clear();
    for (const Point3& p : placed) {
      Place(p.x, p.y, p.z);
    }
    MoveTo(cursor.x, cursor.y, cursor.z);
  }

  // The writes of one draw event.
  Writes Draw() {
    gWrites.clear();
    EXPECT_EQ(Send(kToolDrawFeedback), 0);
    return gWrites;
  }
};

const std::vector<Point3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};

// In a millimetre document printed at 1:1 a length of L prints as L / 10 cm,
// or L / 25.4 inches.
TEST_F(Measure, TwoDimensionalPaths) {
  const double root17 = std::sqrt(17.0);
  const double root125 = std::sqrt(125.0);
  struct Case {
    const char* name;
    std::vector<Point3> placed;
    Point3 cursor;
    double areaUnit;
    int16_t pathMode;
    uint8_t metric, perimeter, area;
    Writes writes;
  } const cases[] = {
      // clang-format off
      {"unit square", kSquare, {0, 10, 0}, 1, 2, 1, 1, 1,
       {Number(5, 0), Length(6, 30), Number(7, 100), Number(8, 1)}},
      // Triangles of 50 and 75: the fan's sum, although the outline crosses
      // itself.
      {"self-crossing outline", kSquare, {20, 5, 0}, 1, 2, 1, 1, 1,
       {Number(5, -50), Length(6, 20 + root125), Number(7, 125), Number(8, root125 / 10)}},
      {"area unit 10", kSquare, {0, 10, 0}, 10, 2, 1, 1, 1,
       {Number(5, 0), Length(6, 30), Number(7, 1), Number(8, 1)}},
      {"area unit 0.5", kSquare, {0, 10, 0}, 0.5, 2, 1, 1, 1,
       {Number(5, 0), Length(6, 30), Number(7, 400), Number(8, 1)}},
      {"inches", kSquare, {0, 10, 0}, 1, 2, 0, 1, 1,
       {Number(5, 0), Length(6, 30), Number(7, 100), Number(8, 10 / 25.4)}},
      {"two points", {{0, 0, 0}, {4, 0, 0}}, {4, 3, 0}, 1, 2, 1, 1, 1,
       {Number(5, 0), Length(6, 7), Number(7, 6), Number(8, 0.3)}},
      {"rising right", {{0, 0, 0}}, {4, 1, 0}, 1, 2, 1, 1, 0,
       {Number(5, 25), Length(6, root17), Number(7, root17 / 10)}},
      {"rising left", {{0, 0, 0}}, {-4, 1, 0}, 1, 2, 1, 1, 0,
       {Number(5, 25), Length(6, root17), Number(7, root17 / 10)}},
      {"falling right", {{0, 0, 0}}, {4, -1, 0}, 1, 2, 1, 1, 0,
       {Number(5, -25), Length(6, root17), Number(7, root17 / 10)}},
      {"vertical", {{0, 0, 0}}, {0, 5, 0}, 1, 2, 1, 1, 0,
       {Number(5, 0), Length(6, 5), Number(7, 0.5)}},
      // One point: the area stays 0.
      {"one point with the area on", {{0, 0, 0}}, {3, 4, 0}, 1, 2, 1, 1, 1,
       {Number(5, 400.0 / 3), Length(6, 5), Number(7, 0), Number(8, 0.5)}},
      {"cursor on the last point", {{0, 0, 0}, {10, 0, 0}}, {10, 0, 0}, 1, 2, 1, 1, 1,
       {Number(5, 0), Length(6, 10), Number(7, 0), Number(8, 0)}},
      {"single segment, everything on", {{0, 0, 0}, {10, 0, 0}}, {13, 4, 0}, 1, 1, 1, 1, 1,
       {Number(5, 400.0 / 3), Number(7, 0.5)}},
      {"multi-segment, area without perimeter", kSquare, {0, 10, 0}, 1, 2, 1, 0, 1,
       {Number(5, 0), Number(7, 100), Number(8, 1)}},
      {"multi-segment, nothing on", kSquare, {0, 10, 0}, 1, 2, 1, 0, 0,
       {Number(5, 0), Number(7, 1)}},
      {"path mode 3", kSquare, {0, 10, 0}, 1, 3, 1, 1, 1,
       {Number(5, 0)}},
      // clang-format on
  };

  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Path(k.placed, k.cursor);
    host.Model().areaUnit = AreaUnit{nullptr, k.areaUnit};
    SetRecord(1, k.pathMode, k.metric, k.perimeter, k.area);
    ExpectWrites(Draw(), k.writes);
  }
}

TEST_F(Measure, ThePrintSizeIsTheHostsInchesOrTheirCentimetres) {
  ServeRoutine<BnSelector::Bn_LengthToPageInches, PrintsAtTwoInches>(host);
  Path({{0, 0, 0}}, {7, 0, 0});
  SetRecord(1, 1, 1, 1, 1);
  const Writes metric = Draw();
  ASSERT_EQ(metric.size(), 2u);
  EXPECT_EQ(metric[1].field, 7);
  EXPECT_DOUBLE_EQ(metric[1].value, 5.08);
  Record().fUseMetric = 0;
  const Writes inches = Draw();
  ASSERT_EQ(inches.size(), 2u);
  EXPECT_EQ(inches[1].value, 2);
}

TEST_F(Measure, WithoutAPlacedPointNothingIsWritten) {
  for (const uint8_t planar : {1, 0}) {
    Path({}, {3, 4, 5});
    SetRecord(planar, 2, 1, 1, 1);
    EXPECT_TRUE(Draw().empty()) << "planar " << int(planar);
    host.Offer(BnSelector::Bn_ToolPointCount, false); // the count reads -1
    Place(1, 1, 1);
    EXPECT_TRUE(Draw().empty()) << "planar " << int(planar);
    EXPECT_EQ(CallCount("Bn_GetToolPoint2D") + CallCount("Bn_GetToolPoint3D"), 0);
    host.Offer(BnSelector::Bn_ToolPointCount, true);
  }
}

// The area unit is asked for each coordinate scaled, 4n + 2 times with n
// points placed, whether the area is shown or not; each placed point is
// fetched once for the measurement (and point 0 once more for the closing
// line).
TEST_F(Measure, A2DDrawEventAsksForTheAreaUnitPerScaledCoordinate) {
  for (const int n : {0, 1, 2, 3, 10}) {
    std::vector<Point3> placed;
    placed.reserve(n);
    for (int i = 0; i < n; ++i) {
      placed.push_back({double(i), double(i * i), 0});
    }
    Path(placed, {-1, 5, 0});
    for (const uint8_t area : {1, 0}) {
      SetRecord(1, 2, 1, 1, area);
      Draw();
      EXPECT_EQ(CallCount("Bn_AreaUnitLength"), n >= 2 ? 4 * n + 2 : 0) << n << " points";
      EXPECT_EQ(CallCount("Bn_GetToolPoint2D"), n + (area && n >= 2 ? 1 : 0)) << n << " points";
    }
  }
}

TEST_F(Measure, EveryDrawEventFetchesThePointsAfresh) {
  Path(kSquare, {0, 10, 0});
  SetRecord(1, 2, 1, 1, 0);
  ExpectWrites(Draw(), {Number(5, 0), Length(6, 30), Number(7, 1)});
  host.Model().placed[2] = WorldPoint3(10, 20, 0);
  ExpectWrites(Draw(), {Number(5, -100), Length(6, 30 + std::sqrt(200.0)),
                        Number(7, std::sqrt(200.0) / 10)});
  MoveTo(10, 25);
  ExpectWrites(Draw(), {Number(5, 0), Length(6, 35), Number(7, 0.5)});
}

TEST_F(Measure, ThreeDimensionalPaths) {
  // atan(12 / 5) in degrees.
  const double elevation = 67.38013505195957;
  struct Case {
    const char* name;
    std::vector<Point3> placed;
    Point3 cursor;
    int16_t pathMode;
    uint8_t perimeter;
    Writes writes;
  } const cases[] = {
      // clang-format off
      {"one segment", {{0, 0, 0}}, {3, 4, 12}, 2, 1,
       {Length(4, 13), Number(6, elevation), Length(7, 13)}},
      {"downwards", {{1, 1, 1}}, {4, 5, -11}, 2, 1,
       {Length(4, 13), Number(6, -elevation), Length(7, 13)}},
      {"45 degrees", {{0, 0, 0}}, {0, -2, 2}, 2, 1,
       {Length(4, std::sqrt(8.0)), Number(6, 45), Length(7, std::sqrt(8.0))}},
      {"straight up", {{2, 3, 4}}, {2, 3, 9}, 2, 1,
       {Length(4, 5), Number(6, 90), Length(7, 5)}},
      {"straight down", {{2, 3, 4}}, {2, 3, -1}, 2, 1,
       {Length(4, 5), Number(6, -90), Length(7, 5)}},
      {"on the last point", {{2, 3, 4}}, {2, 3, 4}, 2, 1,
       {Length(4, 0), Number(6, 0), Length(7, 0)}},
      {"three points", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 1, 1}, 2, 1,
       {Length(4, 1), Number(6, 90), Length(7, 3)}},
      {"level", {{0, 0, 7}, {0, 6, 7}}, {8, 6, 7}, 2, 1,
       {Length(4, 8), Number(6, 0), Length(7, 14)}},
      {"no perimeter", {{0, 0, 0}}, {3, 4, 12}, 2, 0,
       {Length(4, 13), Number(6, elevation)}},
      // Written in path mode 1 too, where the bar has no field 7.
      {"single segment", {{0, 0, 0}}, {3, 4, 12}, 1, 1,
       {Length(4, 13), Number(6, elevation), Length(7, 13)}},
      // clang-format on
  };

  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Path(k.placed, k.cursor);
    SetRecord(0, k.pathMode, 1, k.perimeter, 1);
    ExpectWrites(Draw(), k.writes);
    EXPECT_EQ(CallCount("Bn_AreaUnitLength"), 0);
  }
}

} // namespace
