// The cost of a polygon's area, centroid, offset and start rotation through
// hostsim's document, in process, for 10 to 32,767 vertices (the most a
// 16-bit vertex index reaches), against the floor: the same fan area summed
// straight from an array of points. Every vertex the library reads or
// writes is a host call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/TPolyGeometry.h"
#include "hostsim/model/Drawing.h"
#include "hostsim/model/Host.h"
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
// trimming every new edge is tested against all older ones.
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
BENCHMARK_CAPTURE(Offset, trimLoops, true)->RangeMultiplier(8)->Range(10, 4096)->Complexity();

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
