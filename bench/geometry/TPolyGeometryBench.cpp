// The cost of a polygon's area, centroid, offsets and start rotation through
// hostsim's document, in process, for 10 to 32,767 vertices (the most a
// 16-bit vertex index reaches), against the floor: the same fan area summed
// straight from an array of points; and of the trimmed offset of a noisy
// circle against the plain scan it replaces. Every vertex the library reads
// or writes is a host call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/TPolyGeometry.h"
#include "hostsim/model/Drawing.h"
#include "hostsim/model/Host.h"
#include "tests/geometry/ScanTrimmedOffset.h"
#include "tool/TriangleArea.h"

namespace {

// A closed star-shaped outline of n vertices, none repeated.
std::vector<WorldPoint> Outline(int64_t n) {
  std::vector<WorldPoint> points;
  points.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(n);
    const double r = i % 2 == 0 ? 100.0 : 90.0;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

// The spacing of n vertices around a circle of radius 1000.
double Spacing(int64_t n) {
  return 2 * 3.141592653589793 * 1000 / static_cast<double>(n);
}

ObjectHandle AddPolygon(Host& host, const std::vector<WorldPoint>& points) {
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const WorldPoint& p : points) {
    vertices.push_back(Vertex{p, 0, 0.0});
  }
  return host.Model().drawing.Add(PolygonObject(std::move(vertices), true));
}

void Area(benchmark::State& state) {
  Host host;
  const TPolyGeometry poly(host.Entry(), AddPolygon(host, Outline(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(poly.Area());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Area)->RangeMultiplier(8)->Range(10, 32767)->Complexity();

// The floor of Area: the fan summed from an array.
void AreaFromArray(benchmark::State& state) {
  const std::vector<WorldPoint> points = Outline(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      sum += TriangleArea(points[0], points[i], points[i + 1]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(AreaFromArray)->RangeMultiplier(8)->Range(10, 32767)->Complexity();

void Centroid(benchmark::State& state) {
  Host host;
  const TPolyGeometry poly(host.Entry(), AddPolygon(host, Outline(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(poly.Centroid());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Centroid)->RangeMultiplier(8)->Range(10, 32767)->Complexity();

// One offset polygon made (and removed again) per iteration; with loop
// trimming every new edge is tested against the older ones whose boxes meet
// its box.
void Offset(benchmark::State& state, bool trimLoops) {
  Host host;
  TPolyGeometry poly(host.Entry(), AddPolygon(host, Outline(state.range(0))));
  for (auto _ : state) {
    const ObjectHandle offset = poly.MakeOffsetPolygon(2.0, trimLoops);
    host.Model().drawing.Delete(offset);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(Offset, plain, false)->RangeMultiplier(8)->Range(10, 32767)->Complexity();
BENCHMARK_CAPTURE(Offset, trimLoops, true)->RangeMultiplier(8)->Range(10, 32767)->Complexity();

// A closed circle of radius 1000 with n vertices, each moved in or out at
// random by up to 0.3 of their spacing (the same outline every run).
std::vector<WorldPoint> NoisyCircle(int64_t n) {
  std::mt19937_64 random(static_cast<uint64_t>(n));
  std::vector<WorldPoint> points;
  points.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    const double a = 2 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(n);
    const double u = static_cast<double>(random() >> 11) * 0x1.0p-53; // [0, 1)
    const double r = 1000 + (2 * u - 1) * 0.3 * Spacing(n);
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

// The trimmed offset of the noisy circle, 5 spacings inward: alike at every
// size, about one vertex in twelve goes with a loop. The index against the
// plain scan, which tests every older edge through the host.
void TrimmedOffset(benchmark::State& state, bool indexed) {
  Host host;
  TPolyGeometry poly(host.Entry(), AddPolygon(host, NoisyCircle(state.range(0))));
  const double d = 5 * Spacing(state.range(0));
  for (auto _ : state) {
    const ObjectHandle offset =
        indexed ? poly.MakeOffsetPolygon(d, true) : ScanTrimmedOffset(host.Entry(), poly, d);
    host.Model().drawing.Delete(offset);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(TrimmedOffset, indexed, true)->RangeMultiplier(8)->Range(10, 32767)->Complexity();
BENCHMARK_CAPTURE(TrimmedOffset, scan, false)->RangeMultiplier(8)->Range(10, 4096)->Complexity();

// A rotation by k vertices takes ceil((k - 1) / 256) passes over all of
// them: by 256 it is one pass, by half the count it grows with the square.
void RotateStart(benchmark::State& state, bool half) {
  Host host;
  TPolyGeometry poly(host.Entry(), AddPolygon(host, Outline(state.range(0))));
  const auto k = static_cast<int16_t>(half ? state.range(0) / 2 + 1 : 257);
  for (auto _ : state) {
    benchmark::DoNotOptimize(poly.RotateStart(k));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(RotateStart, by256, false)->RangeMultiplier(8)->Range(512, 32767)->Complexity();
BENCHMARK_CAPTURE(RotateStart, byHalf, true)->RangeMultiplier(8)->Range(512, 32767)->Complexity();

} // namespace
