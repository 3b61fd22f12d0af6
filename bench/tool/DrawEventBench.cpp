// The cost of one 2D draw event (action 103, multi-segment mode, area and
// perimeter on) for paths of 10 to 100,000 placed points, sent to the
// plug-in built beside this program (the 32-bit one in the i386 build) by a
// minimal host of its own, against the floor: the same arithmetic done
// inline over an array of points, with no host between.
//
// The host is written here by hand from the callback interface, apart from
// the routine table and from hostsim: it loads the plug-in, serves the
// routines of a draw event from an array and keeps the fields the plug-in
// writes, so that the floor can show that it computes the same numbers.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchResults.h"
#include "host/BnHostTypes.h"
#include "host/BnToolProtocol.h"
#include "kernel/KrCoordTypes.h"
#include "tool/ToolRecord.h"

namespace {

std::vector<WorldPoint> gPoints;
const WorldPoint kCursor(3, -2);
constexpr double kAreaUnit = 10.0;

// The last numbers the plug-in wrote into the data bar, by field index.
double gFields[16];

int32_t BN_CDECL PointCount() {
  return static_cast<int32_t>(gPoints.size());
}
uint32_t BN_CDECL ToolPoint(int32_t index, WorldPoint* p) {
  *p = gPoints[static_cast<size_t>(index)];
  return 1;
}
uint32_t BN_CDECL CurrentPoint(WorldPoint* p) {
  *p = kCursor;
  return 1;
}
double BN_CDECL AreaUnit() {
  return kAreaUnit;
}
void BN_CDECL PageInches(const double* length, double* inches) {
  *inches = *length / 100;
}
void BN_CDECL Ignore() {}
void BN_CDECL IgnoreLine(const WorldPoint*, const WorldPoint*) {}
// A 16-bit field index arrives in the low half of its slot.
void BN_CDECL SetNumber(uint32_t field, double value, uint32_t) {
  gFields[(field & 0xFFFFu) % std::size(gFields)] = value;
}
void BN_CDECL SetLength(uint32_t field, const double* value) {
  gFields[(field & 0xFFFFu) % std::size(gFields)] = *value;
}

template <class Routine> HostRoutine Offer(Routine routine) {
  return reinterpret_cast<HostRoutine>(routine);
}

// The routines by selector, as a host's table holds them.
const std::array<HostRoutine, 1024> kRoutines = [] {
  std::array<HostRoutine, 1024> routines{};
  routines[621] = Offer(&PointCount);
  routines[622] = Offer(&ToolPoint);
  routines[623] = Offer(&CurrentPoint);
  routines[698] = Offer(&AreaUnit);
  routines[102] = Offer(&PageInches);
  routines[650] = Offer(&Ignore);
  routines[42] = Offer(&IgnoreLine);
  routines[211] = Offer(&SetNumber);
  routines[214] = Offer(&SetLength);
  return routines;
}();

HostRoutine BN_CDECL Dispatch(uint32_t selector) {
  return selector < kRoutines.size() ? kRoutines[selector] : nullptr;
}

using PluginMain = int32_t(BN_CDECL*)(int32_t action, int32_t message1, int32_t message2,
                                      MemHandle* userData, HostEntry cbp);

// Ends the run: these benchmarks cannot go on, and a family whose every run
// failed would leave Google Benchmark nothing to fit its growth to.
[[noreturn]] void Fail(const char* what, const char* why) {
  std::fprintf(stderr, "tapeline_bench: %s: %s\n", what, why);
  std::exit(1);
}

// The plug-in's main.
PluginMain LoadPlugin() {
  static const PluginMain entry = [] {
    void* library = dlopen(TAPELINE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    void* symbol = library != nullptr ? dlsym(library, "main") : nullptr;
    if (symbol == nullptr) {
      Fail("cannot load the plug-in " TAPELINE_PLUGIN, dlerror());
    }
    return reinterpret_cast<PluginMain>(symbol);
  }();
  return entry;
}

void MakePath(size_t count) {
  gPoints.clear();
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i);
    gPoints.emplace_back(t, (i % 2 == 0) ? t : -t);
  }
}

// The tool's state as its record holds it: 2D, multi-segment, perimeter and
// area on, in a block of the host's.
struct HostRecord {
  ToolRecord record{.fUseMetric = 1,
                    .fCalcPerimeter = 1,
                    .fCalcArea = 1,
                    .fPlanar = 1,
                    .fPlanarOverride = 0,
                    .fHostVersion = 12,
                    .fPathMode = 2,
                    .fCompletedPaths = 0};
  void* block = &record;
  MemHandle handle = &block;
};

// One draw event for the current path.
void SendDrawEvent(PluginMain plugin, HostRecord& record) {
  static const HostDispatcher slot = &Dispatch;
  benchmark::DoNotOptimize(plugin(kToolDrawFeedback, 0, 0, &record.handle, &slot));
}

void DrawEvent(benchmark::State& state) {
  MakePath(static_cast<size_t>(state.range(0)));
  const PluginMain plugin = LoadPlugin();
  HostRecord record;
  for (auto _ : state) {
    SendDrawEvent(plugin, record);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DrawEvent)->RangeMultiplier(10)->Range(10, 100000)->Complexity()->Apply(RepeatForGoals);

// The triangle area of the tool's helper, step for step, so that the floor
// computes it inline (always: the compiler would call it otherwise).
[[gnu::always_inline]] inline double InlineTriangleArea(const WorldPoint& p0, const WorldPoint& p1,
                                                        const WorldPoint& p2) {
  const WorldPoint u = p2 - p1;
  const WorldPoint v = p1 - p0;
  const WorldPoint n = u.Normalized();
  const double offset = u.IsZero() ? 0.0 : Dot(v, WorldPoint(-n.y, n.x));
  const double area = u.Length() * (offset * 0.5);
  const WorldPoint left(-u.y, u.x);
  const bool rightOf = !(Dot(left.Normalized(), v.Normalized()) > 0.0);
  return rightOf ? -area : area;
}

struct FloorResult {
  double total;
  double area;
};

// The lengths and the scaled area fan of the path and the cursor, in the
// tool's order of operations.
FloorResult FloorArithmetic(double s) {
  const WorldPoint anchor = gPoints[0] / s;
  double total = 0;
  double area = 0;
  for (size_t i = 1; i < gPoints.size(); ++i) {
    total = total + (gPoints[i] - gPoints[i - 1]).Length();
    area = area + InlineTriangleArea(anchor, gPoints[i - 1] / s, gPoints[i] / s);
  }
  total = total + (kCursor - gPoints.back()).Length();
  area = area + InlineTriangleArea(anchor, gPoints.back() / s, kCursor / s);
  return {total, area};
}

void DrawEventFloor(benchmark::State& state) {
  MakePath(static_cast<size_t>(state.range(0)));
  // The unit as a value known only at run time, as the host's is.
  const volatile double unit = kAreaUnit;
  const double s = unit;

  // The floor must compute what the plug-in computes, to the bit.
  HostRecord record;
  SendDrawEvent(LoadPlugin(), record);
  const FloorResult expected = FloorArithmetic(s);
  if (expected.total != gFields[6] || expected.area != gFields[7]) {
    Fail("DrawEventFloor", "the floor computes another perimeter or area than the plug-in");
  }

  for (auto _ : state) {
    const FloorResult result = FloorArithmetic(s);
    benchmark::DoNotOptimize(result);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DrawEventFloor)
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Complexity()
    ->Apply(RepeatForGoals);

} // namespace
