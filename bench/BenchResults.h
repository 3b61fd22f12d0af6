// bench/BenchResults.h
//
// What one run of the benchmarks measured on one build: the CPU time per
// iteration of every benchmark, and how the time of every family that
// reports its input size grows with it. A run collects them while it
// reports as usual, and can keep them in a small text file, so that the
// goal table can put the runs of several builds side by side.
//
//   BenchResults results{.build = BenchBuildName()};   // "x86-64" or "i386"
//   BenchResultCollector reporter(results, benchmark::ConsoleReporter::OO_None);
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   results.seconds["DrawEvent/100000"];               // 0.0049
//   results.growth["DrawEvent"];                       // 0.99: time grows as N^0.99
//   WriteBenchResults(results, file);                  // ReadBenchResults reads it back
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct BenchResults {
  std::string build;
  std::map<std::string, double> seconds; // by benchmark name
  std::map<std::string, double> growth;  // the exponent k of N^k, by family name
};

// The name of the build this program was compiled for.
const char* BenchBuildName();

// For the benchmarks that goals compare: several repetitions, of which the
// console shows the statistics (the fastest as "min") and the fastest stands
// for the benchmark, since the noise of a shared machine only ever adds
// time.
//
//   BENCHMARK(DrawEvent)->Range(10, 100000)->Apply(RepeatForGoals);
void RepeatForGoals(benchmark::internal::Benchmark* benchmark);

// Reports on the console as Google Benchmark does (a repeated benchmark by
// its statistics alone), and keeps every result in the given BenchResults:
// a benchmark's time is that of its fastest repetition, under its name
// without "/min_time:S/repeats:N". A family that sets its input size N
// (state.SetComplexityN) for three sizes or more gets the exponent of the
// power law that fits its fastest times best (least squares over log N and
// log time).
class BenchResultCollector : public benchmark::ConsoleReporter {
public:
  BenchResultCollector(BenchResults& results, OutputOptions options)
      : ConsoleReporter(options), fResults(results) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

private:
  BenchResults& fResults;
  // The fastest time of each input size, by family.
  std::map<std::string, std::map<int64_t, double>> fSizes;
};

// One line per result: "build NAME", then "time NAME SECONDS" and
// "growth FAMILY EXPONENT", tab-separated.
void WriteBenchResults(const BenchResults& results, std::ostream& out);

// False, with what was read so far, when a line is not of that form.
bool ReadBenchResults(std::istream& in, BenchResults& results);
