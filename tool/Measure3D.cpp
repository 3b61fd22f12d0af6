// tool/Measure3D.cpp: the 3D measurement of a draw event.
#include <cmath>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "tool/DataBar.h"
#include "tool/Measure.h"
#include "tool/ToolRecord.h"

namespace {

WorldPoint3 PlacedPoint(HostEntry cbp, int32_t index) {
  WorldPoint3 p(0, 0, 0);
  Bn_GetToolPoint3D(cbp, index, &p);
  return p;
}

// Degrees above (+) or below (-) the horizontal, from -90 to 90.
double Elevation(const WorldPoint3& v) {
  if (v.x == 0.0 && v.y == 0.0) {
    return v.z == 0.0 ? 0.0 : (v.z / std::fabs(v.z)) * 90.0;
  }
  return std::atan(v.z / std::sqrt(v.x * v.x + v.y * v.y)) * kRadiansToDegrees;
}

} // namespace

void Measure3D(HostEntry cbp, MemHandle* userData) {
  WorldPoint3 current(0, 0, 0);
  Bn_GetCurrentPoint3D(cbp, &current);
  const int32_t n = Bn_ToolPointCount(cbp);
  if (n < 1) {
    return;
  }

  // Each placed point is fetched once; the sum runs in the order of the
  // points.
  double total = 0.0;
  WorldPoint3 previous = PlacedPoint(cbp, 0);
  for (int32_t i = 1; i < n; ++i) {
    const WorldPoint3 next = PlacedPoint(cbp, i);
    total = total + (next - previous).Length();
    previous = next;
  }
  const WorldPoint3 direction = current - previous; // from p[n-1] to the cursor
  const double seg = direction.Length();
  total = total + seg;

  const ToolRecord* record = RecordOf(userData);
  const bool perimeter = record != nullptr && record->fCalcPerimeter;
  Bn_SetFieldLength(cbp, kLength3DField, seg);
  Bn_SetFieldNumber(cbp, kElevationField, Elevation(direction), 2);
  if (perimeter) {
    Bn_SetFieldLength(cbp, kPerimeter3DField, total);
  }
}
