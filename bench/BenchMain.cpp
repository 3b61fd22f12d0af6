// The benchmarks' entry point.
//
//   tapeline_bench [benchmark flags]
//       runs the benchmarks, then prints the goal table of this run; the
//       repetitions of all benchmarks run in random order (unless the flags
//       say --benchmark_enable_random_interleaving=false), so that a figure
//       and its baseline meet the same load of a shared machine;
//   tapeline_bench [benchmark flags] --results=FILE
//       runs them and keeps their results in FILE instead of the table;
//   tapeline_bench --goal-table FILE...
//       prints one goal table over the results that runs on several builds
//       kept in FILE..., and exits with 1 unless every goal holds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGoalTable.h"
#include "BenchResults.h"

namespace {

constexpr std::string_view kResultsFlag = "--results=";

int Usage() {
  std::cerr << "usage: tapeline_bench [benchmark flags] [--results=FILE]\n"
               "       tapeline_bench --goal-table FILE...\n";
  return 2;
}

int GoalTable(int count, char** paths) {
  std::vector<BenchResults> runs;
  for (int i = 0; i < count; ++i) {
    std::ifstream file(paths[i]);
    BenchResults results;
    if (!file || !ReadBenchResults(file, results)) {
      std::cerr << "tapeline_bench: cannot read the results in " << paths[i] << '\n';
      return 2;
    }
    runs.push_back(results);
  }
  return PrintGoalTable(runs, std::cout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  // The default goes first: a flag given on the command line overrides it.
  std::vector<char*> args(argv, argv + argc);
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleaving.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--goal-table") == 0) {
    return GoalTable(argc - 2, argv + 2);
  }
  const char* resultsPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(kResultsFlag)) {
      return Usage();
    }
    resultsPath = argv[i] + kResultsFlag.size();
  }

  BenchResults results{.build = BenchBuildName(), .seconds = {}, .growth = {}};
  BenchResultCollector reporter(results, isatty(STDOUT_FILENO) != 0
                                             ? benchmark::ConsoleReporter::OO_Color
                                             : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (resultsPath == nullptr) {
    PrintGoalTable({results}, std::cout);
    return 0;
  }
  std::ofstream file(resultsPath);
  WriteBenchResults(results, file);
  if (!file.flush()) {
    std::cerr << "tapeline_bench: cannot write " << resultsPath << '\n';
    return 1;
  }
  return 0;
}
