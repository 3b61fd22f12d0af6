// tool/Measure2D.cpp: the 2D measurement of a draw event.
#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "tool/DataBar.h"
#include "tool/Measure.h"
#include "tool/ToolRecord.h"
#include "tool/TriangleArea.h"

namespace {

constexpr double kCmPerInch = 2.54;

WorldPoint PlacedPoint(HostEntry cbp, int32_t index) {
  WorldPoint p(0, 0);
  Bn_GetToolPoint2D(cbp, index, &p);
  return p;
}

// The point with each coordinate divided by the host's area unit, asked for
// each coordinate.
WorldPoint Scaled(HostEntry cbp, const WorldPoint& p) {
  const double x = p.x / Bn_AreaUnitLength(cbp);
  const double y = p.y / Bn_AreaUnitLength(cbp);
  return WorldPoint(x, y);
}

} // namespace

// Flattened: every call in it is inlined, TriangleArea's too when the
// plug-in is linked with link-time optimisation, so that the loop over the
// points calls only the host.
[[gnu::flatten]] void Measure2D(HostEntry cbp, MemHandle* userData) {
  WorldPoint current(0, 0);
  Bn_GetCurrentPoint2D(cbp, &current);
  const int32_t n = Bn_ToolPointCount(cbp);
  if (n < 1) {
    return;
  }
  // The anchor of the area fan; fetched once a point is known to exist.
  const WorldPoint first = PlacedPoint(cbp, 0);

  // One pass over the placed points: each is fetched once and serves both
  // the lengths and the area fan. The sums run in the order of the points.
  double total = 0.0;
  double area = 0.0;
  const bool withArea = n >= 2;
  const WorldPoint anchor = withArea ? Scaled(cbp, first) : WorldPoint(0, 0);
  WorldPoint previous = first;
  for (int32_t i = 1; i < n; ++i) {
    const WorldPoint next = PlacedPoint(cbp, i);
    total = total + (next - previous).Length();
    area = area + TriangleArea(anchor, Scaled(cbp, previous), Scaled(cbp, next));
    previous = next;
  }
  const WorldPoint& last = previous; // p[n-1]
  const double seg = (current - last).Length();
  total = total + seg;
  if (withArea) {
    area = area + TriangleArea(anchor, Scaled(cbp, last), Scaled(cbp, current));
  }

  const double inches = LengthToPageInches(cbp, seg);
  const double cm = inches * kCmPerInch;

  const double dx = current.x - last.x;
  const double dy = current.y - last.y;
  const double slope = dx == 0.0 ? 0.0 : (dy * 100.0) / std::fabs(dx);

  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  const ToolRecord prefs = *record; // no pointer into the block across host calls
  const double printSize = prefs.fUseMetric ? cm : inches;
  constexpr int16_t kNumberFormat = 2;
  Bn_SetFieldNumber(cbp, kSlopeField, slope, kNumberFormat);
  if (prefs.fPathMode == 1) {
    Bn_SetFieldNumber(cbp, kPrintSizeField, printSize, kNumberFormat);
  } else if (prefs.fPathMode == 2) {
    if (prefs.fCalcPerimeter) {
      Bn_SetFieldLength(cbp, kPerimeterField, total);
    }
    if (prefs.fCalcArea) {
      Bn_SetFieldNumber(cbp, kAreaField, area, kNumberFormat);
      Bn_SetFieldNumber(cbp, kPrintSizeBesideAreaField, printSize, kNumberFormat);
    } else {
      Bn_SetFieldNumber(cbp, kPrintSizeField, printSize, kNumberFormat);
    }
  }
}
