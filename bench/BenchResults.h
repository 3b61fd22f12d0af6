// bench/BenchResults.h
//
// What one run of the benchmarks measured on one build: the CPU time per
// iteration of every benchmark and the order fitted to every family with
// complexity. A run collects them while it reports as usual, and can keep
// them in a small text file, so that the goal table can put the runs of
// several builds side by side.
//
//   BenchResults results{.build = BenchBuildName()};   // "x86-64" or "i386"
//   BenchResultCollector reporter(results, benchmark::ConsoleReporter::OO_None);
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   results.seconds["DrawEvent/100000"];               // 0.0049
//   results.growth["DrawEvent"];                       // benchmark::oN
//   WriteBenchResults(results, file);                  // ReadBenchResults reads it back
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

struct BenchResults {
  std::string build;
  std::map<std::string, double> seconds;         // by benchmark name
  std::map<std::string, benchmark::BigO> growth; // by family name
};

// The name of the build this program was compiled for.
const char* BenchBuildName();

// For the benchmarks that goals compare: several repetitions, of which the
// console shows the statistics and the fastest stands for the benchmark
// (the noise of a shared machine only ever adds time).
//
//   BENCHMARK(DrawEvent)->Range(10, 100000)->Apply(RepeatForGoals);
void RepeatForGoals(benchmark::internal::Benchmark* benchmark);

// Reports on the console, as Google Benchmark does by default, and keeps
// every result in the given BenchResults: a benchmark's time is that of its
// fastest repetition, under its name without "/repeats:N". An order is kept only when it was fitted
// to three input sizes or more (a run filtered down to one size fits any).
class BenchResultCollector : public benchmark::ConsoleReporter {
public:
  BenchResultCollector(BenchResults& results, OutputOptions options)
      : ConsoleReporter(options), fResults(results) {}
  void ReportRuns(const std::vector<Run>& runs) override;

private:
  static constexpr size_t kFewestSizesForGrowth = 3;
  BenchResults& fResults;
  std::map<std::string, std::set<std::string>> fSizes; // arguments, by family
};

// One line per result: "build NAME", then "time NAME SECONDS" and
// "growth FAMILY ORDER", tab-separated.
void WriteBenchResults(const BenchResults& results, std::ostream& out);

// False, with what was read so far, when a line is not of that form.
bool ReadBenchResults(std::istream& in, BenchResults& results);

// "1", "lgN", "N", "NlgN", "N^2", "N^3", as Google Benchmark prints them,
// and their rank, lowest first. Only these orders are collected; any other
// (a lambda of the benchmark's own) has rank -1.
const char* BigOName(benchmark::BigO order);
int BigORank(benchmark::BigO order);
