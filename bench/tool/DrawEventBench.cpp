// The cost of one 2D draw event (action 103, multi-segment mode, area on)
// for paths of 10 to 100,000 placed points, against the floor: the same
// arithmetic done directly on an array of points, without host calls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"
#include "tool/ToolEntry.h"
#include "tool/ToolRecord.h"
#include "tool/TriangleArea.h"

namespace {

// A host that serves the routines of a draw event from an array.
std::vector<WorldPoint> gPoints;
const WorldPoint kCursor(3, -2);

int32_t BN_CDECL PointCount() {
  return static_cast<int32_t>(gPoints.size());
}
int8_t BN_CDECL ToolPoint(int32_t index, WorldPoint* p) {
  *p = gPoints[static_cast<size_t>(index)];
  return 1;
}
int8_t BN_CDECL CurrentPoint(WorldPoint* p) {
  *p = kCursor;
  return 1;
}
double BN_CDECL AreaUnit() {
  return 10.0;
}
void BN_CDECL PageInches(const double* length, double* inches) {
  *inches = *length / 100;
}
void BN_CDECL Ignore() {}
void BN_CDECL IgnoreLine(const WorldPoint*, const WorldPoint*) {}
void BN_CDECL IgnoreNumber(int16_t, double, int16_t) {}
void BN_CDECL IgnoreLength(int16_t, const double*) {}

// Routine Selector, checked against the routine table.
template <uint32_t Selector> HostRoutine Offer(typename BnRoutine<Selector>::HostFn routine) {
  return reinterpret_cast<HostRoutine>(routine);
}

HostRoutine BN_CDECL Dispatch(uint32_t selector) {
  switch (selector) {
  case 621:
    return Offer<621>(&PointCount);
  case 622:
    return Offer<622>(&ToolPoint);
  case 623:
    return Offer<623>(&CurrentPoint);
  case 698:
    return Offer<698>(&AreaUnit);
  case 102:
    return Offer<102>(&PageInches);
  case 650:
    return Offer<650>(&Ignore);
  case 42:
    return Offer<42>(&IgnoreLine);
  case 211:
    return Offer<211>(&IgnoreNumber);
  case 214:
    return Offer<214>(&IgnoreLength);
  default:
    return nullptr;
  }
}

void MakePath(size_t count) {
  gPoints.clear();
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i);
    gPoints.emplace_back(t, (i % 2 == 0) ? t : -t);
  }
}

void DrawEvent(benchmark::State& state) {
  MakePath(static_cast<size_t>(state.range(0)));
  const HostDispatcher slot = &Dispatch;
  ToolRecord record{.fUseMetric = 1,
                    .fCalcPerimeter = 1,
                    .fCalcArea = 1,
                    .fPlanar = 1,
                    .fPlanarOverride = 0,
                    .fHostVersion = 12,
                    .fPathMode = 2,
                    .fCompletedPaths = 0};
  void* block = &record;
  MemHandle userData = &block;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ToolMain(kToolDrawFeedback, 0, 0, &userData, &slot));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DrawEvent)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

// The floor: lengths and the scaled area fan straight from the array.
void DirectArithmetic(benchmark::State& state) {
  MakePath(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    const double s = AreaUnit();
    const WorldPoint anchor = gPoints[0] / s;
    double total = 0;
    double area = 0;
    for (size_t i = 1; i < gPoints.size(); ++i) {
      total += (gPoints[i] - gPoints[i - 1]).Length();
      area += TriangleArea(anchor, gPoints[i - 1] / s, gPoints[i] / s);
    }
    total += (kCursor - gPoints.back()).Length();
    area += TriangleArea(anchor, gPoints.back() / s, kCursor / s);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(area);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DirectArithmetic)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

} // namespace
